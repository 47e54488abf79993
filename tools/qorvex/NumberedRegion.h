// The located region as the report shows it, every pad numbered.
#pragma once

#include <opencv2/core.hpp>

#include <vector>

// The part of the blue-green-red-alpha region around the points (region coordinates), as
// blue-green-red, with every point marked and numbered as the pad table counts them and the
// white reference (the last point) as W; the whole region when there are no points.
cv::Mat NumberedRegion(const cv::Mat& regionBgra, const std::vector<cv::Point>& points);
