// What GetColourFeatures returns, without the JVM: the colour feature vectors of the pads and
// the white reference (analysis/reading/ColourFeatures.h) as one row of doubles.
#pragma once

#include <opencv2/core.hpp>

#include <vector>

// `points` as GetHsvLabVals takes them: 2 x 16 32-bit ints, x in row 0 and y in row 1, the pad
// centres first and the white reference last (a column counts when both are non-zero).
// `image`: 8-bit RGBA. Returns eleven values per pad in point order, then the white
// reference's eleven. Throws std::invalid_argument for a point matrix of another shape or with
// fewer than two counted points, and as ReadColourFeatures (an image that is not 8-bit RGBA, a
// square that does not lie inside it).
std::vector<double> ColourFeatureRows(const cv::Mat& points, const cv::Mat& image);
