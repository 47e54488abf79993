#include "analysis/jni/PositionPass.h"

#include <opencv2/imgproc.hpp>

#include "analysis/core/ImageLibCompat.h"

PositionPassResult LocatePosition(ImageLocation& dispatcher, const cv::Mat& rgbaPhoto, const cv::Rect& roi,
                                  int paperType, bool draw) {
  // The dispatcher keeps its working image from pass to pass. Besides the pass, only its
  // colloidal-gold locator holds it, and that takes it anew at the start of each of its runs.
  PositionPassResult pass;
  pass.colour = cv::Scalar::all(0);
  compat::cvtColor(rgbaPhoto, dispatcher.workImg, cv::COLOR_RGBA2BGRA);
  pass.located = dispatcher.LocationProc(dispatcher.workImg, roi, draw, static_cast<PaperType>(paperType), pass.colour,
                                         pass.points, pass.region);
  return pass;
}

void WriteLocated(const cv::Mat& located, cv::Mat& destination) {
  // The same swap of channels 0 and 2 turns the picture back, in one pass with the copy.
  compat::cvtColor(located, destination, cv::COLOR_RGBA2BGRA);
}

PositionPassResult RunPositionPass(ImageLocation& dispatcher, const cv::Mat& rgbaPhoto, const cv::Rect& roi,
                                   int paperType, bool draw) {
  PositionPassResult pass = LocatePosition(dispatcher, rgbaPhoto, roi, paperType, draw);
  cv::Mat own;
  WriteLocated(pass.located, own);
  pass.located = own;
  return pass;
}
