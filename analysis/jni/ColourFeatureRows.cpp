#include "analysis/jni/ColourFeatureRows.h"

#include <stdexcept>

#include "analysis/jni/PadColours.h"
#include "analysis/reading/ColourFeatures.h"

namespace {

struct StripPoints {
  std::vector<cv::Point> pads;
  cv::Point whiteReference;
};

StripPoints stripPoints(const cv::Mat& points) {
  if (!PointMatrixFits(points)) throw std::invalid_argument("the point matrix must be 2 x 16 32-bit integers");
  StripPoints strip{CountedPoints(points), {}};
  if (strip.pads.size() < 2) throw std::invalid_argument("the point matrix needs a pad and the white reference");
  strip.whiteReference = strip.pads.back();
  strip.pads.pop_back();
  return strip;
}

}  // namespace

std::vector<double> ColourFeatureRows(const cv::Mat& points, const cv::Mat& image) {
  const StripPoints strip = stripPoints(points);
  const StripFeatures features = ReadColourFeatures(image, strip.pads, strip.whiteReference);
  std::vector<double> rows;
  for (const ColourFeatureVector& pad : features.pads) rows.insert(rows.end(), pad.begin(), pad.end());
  rows.insert(rows.end(), features.whiteReference.begin(), features.whiteReference.end());
  return rows;
}

CorrectedFeatures CorrectedFeaturesOfPoints(const cv::Mat& points, const cv::Mat& image, PaperType paperType,
                                            WhiteChoice choice) {
  const StripPoints strip = stripPoints(points);
  return ReadCorrectedColourFeatures(image, strip.pads, strip.whiteReference, paperType, choice);
}
