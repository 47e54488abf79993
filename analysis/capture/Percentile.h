// Order statistics of 8-bit planes.
#pragma once

#include <opencv2/core.hpp>

// The smallest value at or below which the given share of the plane's pixels lie (only the
// pixels of mask when it is not empty).
double Percentile(const cv::Mat& plane, const cv::Mat& mask, double share);
