// How wide a mark looks across the row of marks it lies on, measured across that row's own
// direction: a box upright around a turned mark would add the turn of the mark's length.
#pragma once

#include <opencv2/core.hpp>

#include <vector>

// The unit normal of a box's longer side: across the row that a mark printed along it lies on.
cv::Point2d RowNormal(const cv::RotatedRect& box);

// Pixel rows a contour spans across a row of this normal, counted as a box's rows are counted:
// for a level row (normal straight down) the height of the contour's upright box.
double RowsAcross(const std::vector<cv::Point>& contour, const cv::Point2d& normal);
