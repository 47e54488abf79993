// What GetColourFeatures returns, without the JVM: the point matrix read as GetHsvLabVals reads
// it, and vectors from the very squares GetHsvLabVals reads.
#include <gtest/gtest.h>

#include <opencv2/core.hpp>

#include <stdexcept>
#include <utility>
#include <vector>

#include "analysis/jni/ColourFeatureRows.h"
#include "analysis/jni/PadColours.h"
#include "calc/FeatureVector.h"

namespace {

using zelmar::Feature;
using zelmar::FEATURE_COUNT;

cv::Mat pointMatrix(const std::vector<std::pair<int, int>>& columns) {
  cv::Mat points = cv::Mat::zeros(2, 16, CV_32SC1);
  for (size_t i = 0; i < columns.size(); ++i) {
    points.at<int>(0, static_cast<int>(i)) = columns[i].first;
    points.at<int>(1, static_cast<int>(i)) = columns[i].second;
  }
  return points;
}

// A strip-like photo with noise, so that modes and means are not trivial: pale yellow pads on
// a slightly warm white.
cv::Mat noisyStrip() {
  cv::Mat rgba(60, 120, CV_8UC4, cv::Scalar(250, 244, 236, 255));
  rgba(cv::Rect(0, 0, 80, 60)).setTo(cv::Scalar(225, 205, 120, 255));
  cv::Mat noise(rgba.size(), CV_8UC4);
  cv::theRNG().state = 29;
  cv::randu(noise, cv::Scalar::all(0), cv::Scalar(12, 12, 12, 0));
  rgba -= noise;
  return rgba;
}

TEST(ColourFeatureRows, PointsCountAsGetHsvLabValsCountsThem) {
  const cv::Mat image = noisyStrip();
  const struct {
    std::vector<std::pair<int, int>> columns;
    size_t pads;
  } cases[] = {
      {{{10, 20}, {30, 20}, {100, 30}}, 2},
      // A column with either coordinate 0 does not count, wherever it lies.
      {{{10, 20}, {0, 20}, {30, 0}, {50, 20}, {100, 30}}, 2},
      {{{10, 20}, {100, 30}}, 1},
  };
  for (const auto& c : cases) {
    const std::vector<double> rows = ColourFeatureRows(pointMatrix(c.columns), image);
    EXPECT_EQ(rows.size(), (c.pads + 1) * FEATURE_COUNT) << c.columns.size() << " columns";
  }
}

TEST(ColourFeatureRows, RefusesWhatItCannotRead) {
  const cv::Mat image = noisyStrip();
  const cv::Mat refused[] = {
      pointMatrix({{100, 30}}),         // the white reference alone: no pad
      pointMatrix({}),                  // no point at all
      cv::Mat::zeros(2, 15, CV_32SC1),  // too few columns
      cv::Mat::zeros(1, 16, CV_32SC1),  // one row
      cv::Mat::zeros(2, 16, CV_32FC1),  // not integers
      cv::Mat(),
      pointMatrix({{10, 20}, {118, 30}}),  // the reference's square leaves the image
      pointMatrix({{-2147483647, 20}, {100, 30}}),
  };
  for (const cv::Mat& points : refused) EXPECT_THROW(ColourFeatureRows(points, image), std::invalid_argument);
  EXPECT_THROW(ColourFeatureRows(pointMatrix({{10, 20}, {100, 30}}), cv::Mat(60, 120, CV_8UC3)), std::invalid_argument);
}

TEST(ColourFeatureRows, ReadsTheSquaresGetHsvLabValsReads) {
  const cv::Mat image = noisyStrip();
  const cv::Mat points = pointMatrix({{10, 20}, {40, 31}, {70, 45}, {100, 30}});
  cv::Mat output = cv::Mat::zeros(3, 6, CV_32FC1);
  ReadHsvLabVals(points, image, output);
  const std::vector<double> rows = ColourFeatureRows(points, image);
  ASSERT_EQ(rows.size(), 4u * FEATURE_COUNT);
  for (int pad = 0; pad < 3; ++pad) {
    SCOPED_TRACE(pad);
    const double* f = &rows[static_cast<size_t>(pad) * FEATURE_COUNT];
    const float* hsvLab = output.ptr<float>(pad);
    // Same squares, same balance, same means: saturation, value and L*a*b* agree to the float.
    EXPECT_EQ(static_cast<float>(f[Feature::SATURATION]), hsvLab[1]);
    EXPECT_EQ(static_cast<float>(f[Feature::VALUE]), hsvLab[2]);
    EXPECT_EQ(static_cast<float>(f[Feature::LIGHTNESS]), hsvLab[3]);
    EXPECT_EQ(static_cast<float>(f[Feature::CIE_A]), hsvLab[4]);
    EXPECT_EQ(static_cast<float>(f[Feature::CIE_B]), hsvLab[5]);
    // The hue mode on the full circle against the half circle's.
    EXPECT_NEAR(f[Feature::HUE], hsvLab[0] * 255.0 / 180.0, 2.5);
    EXPECT_GT(f[Feature::HUE], 30);  // yellow, about 49 degrees: 34 on the full circle, 24 on the half
  }
  // The white reference balanced to grey.
  const double* w = &rows[size_t{3} * FEATURE_COUNT];
  EXPECT_NEAR(w[Feature::BLUE], w[Feature::RED], 1.0);
  EXPECT_NEAR(w[Feature::GREEN], w[Feature::RED], 1.0);
}

}  // namespace
