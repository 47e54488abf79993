#include "analysis/jni/PositionPass.h"

#include <opencv2/imgproc.hpp>

#include <utility>

#include "analysis/core/ImageLibCompat.h"

namespace {

// Exchanges red and blue of a 4-channel picture where they are: the library's in-place
// conversion goes through a full copy of the picture.
void swapRedBlueInPlace(cv::Mat& picture) {
  for (int y = 0; y < picture.rows; ++y) {
    cv::Vec4b* pixel = picture.ptr<cv::Vec4b>(y);
    for (int x = 0; x < picture.cols; ++x) std::swap(pixel[x][0], pixel[x][2]);
  }
}

}  // namespace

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
  if (pass.located.type() == CV_8UC4)
    swapRedBlueInPlace(pass.located);
  else
    compat::cvtColor(pass.located, pass.located, cv::COLOR_RGBA2BGRA);
  return pass;
}
