// One location pass as GetPosition runs it, without the JVM: the desktop tool and the natives
// share it.
#pragma once

#include <opencv2/core.hpp>

#include <vector>

#include "analysis/dispatch/ImageLocation.h"

struct PositionPassResult {
  cv::Mat located;  // annotated picture; see the two functions below for its order
  cv::Mat region;   // located region, blue-green-red-alpha (not converted back)
  std::vector<cv::Point> points;
  cv::Scalar colour;  // blue, green, red of the white reference; [3] the result code
};

// Runs one pass of dispatcher on a red-green-blue-alpha photo and leaves the located picture
// in the working order (blue-green-red-alpha), in the dispatcher's memory: it is valid until
// the dispatcher's next pass. Throws the image library's
// exceptions (a region outside the photo, a source that is not 4-channel).
PositionPassResult LocatePosition(ImageLocation& dispatcher, const cv::Mat& rgbaPhoto, const cv::Rect& roi,
                                  int paperType, bool draw);

// Writes a located picture of LocatePosition into destination in the photo's order (red and
// blue swapped back), reallocating destination only when its size or type differs. Throws
// when the pass left no picture (a type the dispatcher does not accept); destination is then
// untouched.
void WriteLocated(const cv::Mat& located, cv::Mat& destination);

// Both: a pass whose located picture is red-green-blue-alpha in memory of its own.
PositionPassResult RunPositionPass(ImageLocation& dispatcher, const cv::Mat& rgbaPhoto, const cv::Rect& roi,
                                   int paperType, bool draw);
