/*
 * Flattens the colour features of a strip into one row, pads first and white reference last. The
 * point matrix is checked before its columns are read.
 */
#include "analysis/jni/ColourFeatureRows.h"

#include <stdexcept>

#include "analysis/jni/PadColours.h"
#include "analysis/reading/ColourFeatures.h"

std::vector<double> ColourFeatureRows(const cv::Mat& points, const cv::Mat& image) {
  if (!PointMatrixFits(points)) throw std::invalid_argument("the point matrix must be 2 x 16 32-bit integers");
  std::vector<cv::Point> pads = CountedPoints(points);
  if (pads.size() < 2) throw std::invalid_argument("the point matrix needs a pad and the white reference");
  const cv::Point whiteReference = pads.back();
  // The reference must not be read as a pad: 3 counted points leave 2 pads, giving 33 values.
  pads.pop_back();
  const StripFeatures features = ReadColourFeatures(image, pads, whiteReference);
  std::vector<double> rows;
  for (const ColourFeatureVector& pad : features.pads) rows.insert(rows.end(), pad.begin(), pad.end());
  rows.insert(rows.end(), features.whiteReference.begin(), features.whiteReference.end());
  return rows;
}
