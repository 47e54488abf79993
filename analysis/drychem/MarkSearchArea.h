// Where a strip's marks are sought when a table shows around its card: the card's whole paper,
// lit or in shadow, and the threshold of its own pixels.
#pragma once

#include <opencv2/core.hpp>

// Otsu's level of the pixels of an 8-bit plane under a mask (255 inside).
double OtsuLevelUnder(const cv::Mat& plane, const cv::Mat& mask);

// The card's area (CardArea's mask of its bright paper, over the blue-green-red region and its
// saturation) with the card's paper in shadow that adjoins it, and what lies inside: paper
// darker than the lit paper but as little saturated, nearer the lit paper's saturation than
// markLevel, the level of the marks on it. A table that is lit as brightly, or more
// saturated, bounds it.
cv::Mat CardWithShade(const cv::Mat& card, const cv::Mat& bgr, const cv::Mat& saturation, double markLevel);
