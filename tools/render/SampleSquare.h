// The criterion for a correctly located pad: the square of pixels GetHsvLabVals reads around a
// reported point lies inside the area printed for it.
#pragma once

#include <opencv2/core.hpp>

#include <vector>

// Whether the 10 x 10 square GetHsvLabVals reads around a reported point (region coordinates;
// the region turned by 180 degrees when turnedRegion) lies inside an area of the photo.
bool SampleSquareInside(cv::Point point, const cv::Rect& roi, bool turnedRegion, const std::vector<cv::Point2d>& area);
