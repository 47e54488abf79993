// The card's own area in a region that also shows the table around it: the largest bright,
// unsaturated part of the region with what lies inside it (the marks and pads printed on the
// card). A wooden table or a coloured cloth is as saturated as a card's marks; a locator that
// keeps to this area finds the marks on the card, not on the table.
#pragma once

#include <opencv2/core.hpp>

// A mask of the card's area (255 inside) over a blue-green-red region and its saturation
// plane; empty when no such part covers a fifth of the region or the planes do not match.
cv::Mat CardArea(const cv::Mat& bgr, const cv::Mat& saturation);

// The card's area, only when a saturated table shows around the card: parts of the region's
// mask of its most saturated pixels that lie off the card's area cover at least a tenth of a
// frame along the region's edges (a mark cut by the region's edge covers far less). Empty
// otherwise; the card's area is not sought when the frame holds too little of the mask.
cv::Mat CardAreaBesideTable(const cv::Mat& bgr, const cv::Mat& saturation, const cv::Mat& saturatedMask);
