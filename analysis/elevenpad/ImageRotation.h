// Turning an image about a point onto a canvas just large enough to hold it.
#pragma once

#include <opencv2/core.hpp>

// The affine map of RotImg for a source of the given size: the rotation about center by angle
// degrees (counter-clockwise positive), shifted so that the turned image sits in the middle of
// the canvas, whose size is written into canvas.
cv::Matx23d RotImgMatrix(const cv::Size& source, double angle, const cv::Point& center, cv::Size& canvas);

// Turns src by angle degrees about center into dst (which may be src); corners the turned
// image does not cover take the border colour. An empty source is left alone.
void RotImg(const cv::Mat& src, cv::Mat& dst, double angle, const cv::Point& center, const cv::Scalar& border);
