// Pads as saturated as the marks show in the marks' mask as blobs of their own. Where they do,
// the row placed from the marks must put a sample on each of them: a row that disagrees with
// the pads the photo shows (a pad joined to a mark the mask could not part moves every pad
// placed from the mark's box) is refused rather than read off its pads.
#pragma once

#include <opencv2/core.hpp>

#include <vector>

// blobs: the mask's contours between the two marks; points: the pads' centres placed on the
// row (through rowStart with slope), pitch their spacing; markGrowth: the pixels the mask grew
// every blob by on each side. True when the square read around one placed point lies inside
// every pad-sized blob on the row, shrunk by that growth (so also when no pad shows).
bool RowAgreesWithPadBlobs(const std::vector<std::vector<cv::Point>>& blobs, const std::vector<cv::Point>& points,
                           cv::Point2d rowStart, double slope, double pitch, int markGrowth, int sampleSide);
