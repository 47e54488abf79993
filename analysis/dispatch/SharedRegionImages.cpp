#include "analysis/dispatch/SharedRegionImages.h"

void SharedRegionImages::LendTo(cv::Size size, ImgLocateDryChemistry& dryChemistry, ImageLocation11i& elevenPad,
                                ImageLocationColloidalGold& colloidalGold) {
  colour.create(size, CV_8UC3);
  for (cv::Mat& plane : planes) plane.create(size, CV_8UC1);
  // In the order of an automatic pass: dry chemistry, eleven pad and its colour-blob fallback,
  // colloidal gold. The colloidal-gold run reads the eleven-pad run's region, saturation and
  // mask (opening the mask in place); the colour-blob fallback's mask takes the eleven-pad
  // run's eroded mask, which nothing reads after the contour search.
  dryChemistry.bgrImg = colour;
  dryChemistry.saturationImg = planes[0];
  dryChemistry.binImg = planes[1];
  dryChemistry.turnedImg = planes[2];
  elevenPad.regionImg = colour;
  elevenPad.saturationPlane = planes[0];
  elevenPad.saturationMask = planes[1];
  elevenPad.binImg = planes[2];
  elevenPad.colorDetector.colorMask = planes[2];
  colloidalGold.cropImg = colour;
  colloidalGold.saturationPlane = planes[0];
  colloidalGold.binImg = planes[1];
}
