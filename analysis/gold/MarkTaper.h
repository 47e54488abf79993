// How a colloidal-gold mark narrows along its length. A card held off square shows its nearer end
// larger: across a long mark the width then changes evenly along the mark (a plane's image scales
// linearly along a line of the picture), and carried on to the other mark's place it says how
// wide that mark should look.
#pragma once

#include <opencv2/core.hpp>

// The width of mark across its long axis at the point of that axis nearest to place, over its
// width at its centre, from a straight fit of the widths the mask (8-bit, the mark set) shows
// along the middle of the mark. 1 where the mask shows too little of the mark to tell.
double MarkWidthCarried(const cv::Mat& mask, const cv::RotatedRect& mark, cv::Point2f place);
