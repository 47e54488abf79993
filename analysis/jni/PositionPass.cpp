#include "analysis/jni/PositionPass.h"

#include <opencv2/imgproc.hpp>

#include "analysis/core/ImageLibCompat.h"

PositionPassResult LocatePosition(ImageLocation& dispatcher, const cv::Mat& rgbaPhoto, const cv::Rect& roi,
                                  int paperType, bool draw) {
  // Kept from pass to pass: a photo of the size of the last one is converted into the same
  // memory instead of fresh pages. Besides the pass, only the colloidal-gold locator holds it,
  // and it takes it anew at the start of each of its runs.
  thread_local cv::Mat work;
  PositionPassResult pass;
  pass.colour = cv::Scalar::all(0);
  compat::cvtColor(rgbaPhoto, work, cv::COLOR_RGBA2BGRA);
  pass.located = dispatcher.LocationProc(work, roi, draw, static_cast<ImageLocation::PaperType>(paperType),
                                         pass.colour, pass.points, pass.region);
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
