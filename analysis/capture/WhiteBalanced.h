// The image with each channel scaled so that its bright end (the card's paper) reaches the
// same level: the colours of the marks as under neutral light of a standard exposure.
#pragma once

#include <opencv2/core.hpp>

cv::Mat WhiteBalanced(const cv::Mat& bgr);
