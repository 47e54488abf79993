// What the colour-feature natives return, without the JVM: GetColourFeatures' vectors of the
// pads and the white reference (analysis/reading/ColourFeatures.h) as one row of doubles, and
// GetCorrectedColourFeatures' corrected ones (analysis/reading/CorrectedColourFeatures.h).
#pragma once

#include <opencv2/core.hpp>

#include <vector>

#include "analysis/core/StripVocabulary.h"
#include "analysis/reading/CorrectedColourFeatures.h"

// `points` as GetHsvLabVals takes them: 2 x 16 32-bit ints, x in row 0 and y in row 1, the pad
// centres first and the white reference last (a column counts when both are non-zero).
// `image`: 8-bit RGBA. Returns eleven values per pad in point order, then the white
// reference's eleven. Throws std::invalid_argument for a point matrix of another shape or with
// fewer than two counted points, and as ReadColourFeatures (an image that is not 8-bit RGBA, a
// square that does not lie inside it).
std::vector<double> ColourFeatureRows(const cv::Mat& points, const cv::Mat& image);

// The corrected vectors of the same points, each pad against the white `choice` names; throws
// std::invalid_argument as ColourFeatureRows and as ReadCorrectedColourFeatures.
CorrectedFeatures CorrectedFeaturesOfPoints(const cv::Mat& points, const cv::Mat& image, PaperType paperType,
                                            WhiteChoice choice);
