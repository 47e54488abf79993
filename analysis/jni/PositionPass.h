// One location pass as GetPosition runs it, without the JVM: the desktop tool and the natives
// share it.
#pragma once

#include <opencv2/core.hpp>

#include <vector>

#include "analysis/core/ImageLocation.h"

struct PositionPassResult {
  cv::Mat located;               // annotated picture, red-green-blue-alpha
  cv::Mat region;                // located region, blue-green-red-alpha (not converted back)
  std::vector<cv::Point> points;
  cv::Scalar colour;             // blue, green, red of the white reference; [3] the result code
};

// Runs one pass of dispatcher on a red-green-blue-alpha photo. Throws the image library's
// exceptions (a region outside the photo, a source that is not 4-channel, a type the
// dispatcher does not accept).
PositionPassResult RunPositionPass(ImageLocation& dispatcher, const cv::Mat& rgbaPhoto, const cv::Rect& roi,
                                   int paperType, bool draw);
