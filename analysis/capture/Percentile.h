// Order statistics of 8-bit planes and of measured values.
#pragma once

#include <opencv2/core.hpp>

#include <vector>

// The smallest value at or below which the given share of the plane's pixels lie (only the
// pixels of mask when it is not empty).
double Percentile(const cv::Mat& plane, const cv::Mat& mask, double share);

// The middle value (the upper of the two middle ones for an even count); 0 for none.
double Median(std::vector<double> values);
