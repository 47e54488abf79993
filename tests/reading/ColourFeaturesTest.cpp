// Colour feature vectors read from uniform squares, checked against values worked out by hand
// from the colour formulas (sRGB with its gamma, D65 white) in the encodings libZelmar grades.
#include <gtest/gtest.h>

#include <opencv2/core.hpp>

#include <climits>
#include <stdexcept>
#include <vector>

#include "analysis/reading/ColourFeatures.h"

namespace {

// Pad colour on the left half, reference colour on the right half of a 60 x 30 RGBA image.
cv::Mat twoColours(const cv::Vec3b& padBgr, const cv::Vec3b& referenceBgr) {
  cv::Mat rgba(30, 60, CV_8UC4);
  rgba.colRange(0, 30).setTo(cv::Scalar(padBgr[2], padBgr[1], padBgr[0], 255));
  rgba.colRange(30, 60).setTo(cv::Scalar(referenceBgr[2], referenceBgr[1], referenceBgr[0], 255));
  return rgba;
}

const cv::Point PAD(10, 15), REFERENCE(45, 15);

void expectFeatures(const ColourFeatureVector& actual, const ColourFeatureVector& expected) {
  const char* names[] = {"B", "G", "R", "H", "S", "V", "L", "a", "b", "u", "v"};
  // The library's 8-bit conversions round in fixed point: one step either way.
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1.0) << names[i];
}

struct HandCase {
  cv::Vec3b bgr;
  ColourFeatureVector expected;  // B, G, R, H (full circle 0-255), S, V, L*255/100, a+128, b+128, u, v
};

// Worked out from the formulas: hue = degrees * 256 / 360 (the library's full circle has 256
// steps, 0-255); u = (u* + 134) * 255 / 354,
// v = (v* + 140) * 255 / 262.
const HandCase HAND_CASES[] = {
    {{40, 120, 200}, {40, 120, 200, 21.33, 204, 200, 147.68, 153.30, 182.08, 143.35, 185.22}},
    {{200, 80, 40}, {200, 80, 40, 160, 204, 200, 98.11, 158.28, 61.79, 85.76, 42.86}},
    {{60, 180, 60}, {60, 180, 60, 85.33, 170, 180, 165.51, 71.62, 177.80, 59.09, 201.56}},
    {{0, 0, 255}, {0, 0, 255, 0, 255, 255, 135.76, 208.09, 195.20, 222.55, 173.02}},
    // 346 degrees: the top of the full circle, not 173 as on the half-circle scale.
    {{60, 0, 255}, {60, 0, 255, 245.96, 255, 255, 136.66, 209.05, 170.93, 216.70, 161.31}},
};

TEST(ColourFeatures, UniformPadAgainstAGreyReferenceReadsItsHandWorkedValues) {
  const ColourFeatureVector grey200 = {200, 200, 200, 0, 0, 200, 205.54, 128, 128, 96.45, 136.29};
  for (const HandCase& c : HAND_CASES) {
    SCOPED_TRACE(cv::format("BGR %d,%d,%d", c.bgr[0], c.bgr[1], c.bgr[2]));
    const StripFeatures f = ReadColourFeatures(twoColours(c.bgr, {200, 200, 200}), {PAD}, REFERENCE);
    ASSERT_EQ(f.pads.size(), 1u);
    expectFeatures(f.pads[0], c.expected);
    expectFeatures(f.whiteReference, grey200);
  }
}

TEST(ColourFeatures, PadIsBalancedAgainstATintedReference) {
  // Reference means B 200, G 100, R 100: grey 133.3, gains 2/3, 4/3, 4/3, so a pad of 150 in
  // every channel reads as 100, 200, 200 and the reference as grey 133.
  const StripFeatures f = ReadColourFeatures(twoColours({150, 150, 150}, {200, 100, 100}), {PAD}, REFERENCE);
  expectFeatures(f.pads[0], {100, 200, 200, 42.67, 127.5, 200, 200.83, 114.32, 177.47, 99.76, 198.24});
  expectFeatures(f.whiteReference, {133, 133, 133, 0, 0, 133, 141.62, 128, 128, 96.47, 136.28});
}

TEST(ColourFeatures, EveryPadInPointOrder) {
  cv::Mat rgba = twoColours({200, 200, 200}, {200, 200, 200});
  // A red stripe on the right of the pad half, beyond the filters' reach from the grey pad's square.
  rgba(cv::Rect(16, 0, 14, 30)).setTo(cv::Scalar(200, 80, 40, 255));
  const StripFeatures f = ReadColourFeatures(rgba, {{23, 15}, {7, 15}}, REFERENCE);
  ASSERT_EQ(f.pads.size(), 2u);
  EXPECT_NEAR(f.pads[0][zelmar::Feature::RED], 200, 1e-9);
  EXPECT_NEAR(f.pads[0][zelmar::Feature::BLUE], 40, 1e-9);
  EXPECT_NEAR(f.pads[1][zelmar::Feature::RED], 200, 1e-9);
  EXPECT_NEAR(f.pads[1][zelmar::Feature::BLUE], 200, 1e-9);
}

TEST(ColourFeatures, RefusesSquaresNotInsideTheImageAndImagesNotRgba) {
  const cv::Mat rgba = twoColours({40, 120, 200}, {200, 200, 200});
  // The 10 x 10 square around (x, y) spans x - 5 ... x + 4: centres 5 ... 55 across, 5 ... 25 down.
  const cv::Point inside[] = {{5, 5}, {55, 25}, {5, 25}, {55, 5}};
  for (const cv::Point& p : inside) EXPECT_NO_THROW(ReadColourFeatures(rgba, {p}, REFERENCE)) << p;
  const cv::Point outside[] = {{4, 15}, {10, 4},  {56, 15},      {10, 26},
                               {0, 0},  {-3, 15}, {INT_MAX, 15}, {INT_MIN, INT_MIN}};
  for (const cv::Point& p : outside) {
    EXPECT_THROW(ReadColourFeatures(rgba, {p}, REFERENCE), std::invalid_argument) << "pad " << p;
    EXPECT_THROW(ReadColourFeatures(rgba, {PAD}, p), std::invalid_argument) << "reference " << p;
  }
  EXPECT_THROW(ReadColourFeatures(cv::Mat(30, 60, CV_8UC3, cv::Scalar::all(200)), {PAD}, REFERENCE),
               std::invalid_argument);
  EXPECT_THROW(ReadColourFeatures(cv::Mat(30, 60, CV_16UC4, cv::Scalar::all(200)), {PAD}, REFERENCE),
               std::invalid_argument);
  EXPECT_THROW(ReadColourFeatures(cv::Mat(), {PAD}, REFERENCE), std::invalid_argument);
}

}  // namespace
