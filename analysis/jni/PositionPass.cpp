#include "analysis/jni/PositionPass.h"

#include <opencv2/imgproc.hpp>

#include "analysis/core/ImageLibCompat.h"

PositionPassResult RunPositionPass(ImageLocation& dispatcher, const cv::Mat& rgbaPhoto, const cv::Rect& roi,
                                   int paperType, bool draw) {
  PositionPassResult pass;
  pass.colour = cv::Scalar::all(0);
  cv::Mat work;
  compat::cvtColor(rgbaPhoto, work, cv::COLOR_RGBA2BGRA);
  pass.located = dispatcher.LocationProc(work, roi, draw, static_cast<ImageLocation::PaperType>(paperType),
                                         pass.colour, pass.points, pass.region);
  // The same swap of channels 0 and 2 turns the picture back; an empty result (a type the
  // dispatcher does not accept) makes it fail.
  compat::cvtColor(pass.located, pass.located, cv::COLOR_RGBA2BGRA);
  return pass;
}
