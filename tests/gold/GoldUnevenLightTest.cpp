// The result window under uneven light: what a test line, light falling off and a shadow's edge
// leave in the test side's green and in its green against red, and line candidates where a
// shadow reaches the window's end.
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include <cmath>
#include <functional>
#include <vector>

#include "analysis/gold/LineProfile.h"
#include "analysis/gold/TestSideReading.h"
#include "tools/render/GoldCard.h"

namespace {

const cv::Scalar kWhite(235, 238, 240);
constexpr int kLineWidth = 24, kTestCentre = 60;
using Gain = std::function<double(int)>;

// A test side 160 x 40 with a test line of that share of the ink at kTestCentre (none at 0), lit
// by gain(column), with a phone's read noise.
cv::Mat testSide(double strength, const Gain& gain, int seed) {
  cv::Mat side(40, 160, CV_8UC3, kWhite);
  if (strength > 0)
    DrawGoldLine(side, cv::Rect(kTestCentre - kLineWidth / 2, 0, kLineWidth, side.rows),
                 kWhite + strength * (GoldTestInk() - kWhite), kWhite, 3);
  cv::Mat lit;
  side.convertTo(lit, CV_32FC3);
  for (int x = 0; x < lit.cols; ++x) lit.col(x) *= gain(x);
  cv::Mat noise(lit.size(), CV_32FC3);
  cv::RNG(seed).fill(noise, cv::RNG::NORMAL, 0.0, 1.5);
  lit += noise;
  lit.convertTo(side, CV_8UC3);
  return side;
}

TestSideReading read(const cv::Mat& side) {
  return ReadTestSide(side, cv::Rect(0, 0, side.cols, side.rows), kLineWidth, kTestCentre);
}

const Gain even = [](int) { return 1.0; };

Gain fallingOff(double ratio) {
  return [ratio](int x) { return 1 - (1 - 1 / ratio) * x / 159.0; };
}

// A shadow taking darkness of the light, dark to the left of edge; its soft edge as wide as the
// renderer's at 1920 pixels.
Gain shadowEdge(double darkness, double edge) {
  return [=](int x) { return 1 - darkness / (1 + std::exp((x - edge) / 8.0)); };
}

}  // namespace

TEST(GoldTestSide, LinesAreReadWhateverTheLight) {
  const struct {
    const char* light;
    Gain gain;
    double strength;
    TestSideReading reading;
  } cases[] = {
      {"even light, no line", even, 0, TestSideReading::Blank},
      {"even light, a line of 0.05 of the ink", even, 0.05, TestSideReading::Line},
      {"even light, a line of 0.1", even, 0.1, TestSideReading::Line},
      {"falling off 3:1, no line", fallingOff(3), 0, TestSideReading::Blank},
      {"falling off 3:1, a line of 0.1", fallingOff(3), 0.1, TestSideReading::Line},
      {"a shadow's edge taking 0.6, no line", shadowEdge(0.6, 60), 0, TestSideReading::Blank},
      {"a shadow's edge taking 0.2, no line", shadowEdge(0.2, 100), 0, TestSideReading::Blank},
      // On the edge's slope the line's green dips nowhere: its colour shows it.
      {"a shadow's edge taking 0.6, a line of 0.1 on its slope", shadowEdge(0.6, 60), 0.1, TestSideReading::Line},
      {"a shadow's edge taking 0.4, a line of 0.05 beside it", shadowEdge(0.4, 100), 0.05, TestSideReading::Line},
      // Too faint to call either way.
      {"even light, a line of 0.025", even, 0.025, TestSideReading::Undecided},
  };
  for (const auto& c : cases)
    for (int seed = 1; seed <= 3; ++seed)
      EXPECT_EQ(read(testSide(c.strength, c.gain, seed)), c.reading) << c.light << ", seed " << seed;
}

TEST(GoldTestSide, ColourAloneCountsOnlyUnderUnevenLight) {
  // A JPEG's coarse colour puts dips into green against red where the green has none: under even
  // light the green's own dip decides.
  cv::Mat blotch = testSide(0, even, 1);
  blotch(cv::Rect(50, 0, 20, 40)) += cv::Scalar(0, 0, 12);
  EXPECT_EQ(read(blotch), TestSideReading::Blank);
  // Under a shadow's edge only the colour shows a line.
  cv::Mat shaded = testSide(0, shadowEdge(0.6, 60), 1);
  shaded(cv::Rect(50, 0, 20, 40)) += cv::Scalar(0, 0, 12);
  EXPECT_EQ(read(shaded), TestSideReading::Line);
}

TEST(GoldTestSide, UnderUnevenLightOnlyALineShapedColourDipWhereTheCardPrintsTheLineCounts) {
  // Red added over columns; the side under a shadow's edge, where the colour is read.
  const auto redAdded = [](int from, int width, double red) {
    cv::Mat side = testSide(0, shadowEdge(0.6, 60), 1);
    side(cv::Rect(from, 0, width, side.rows)) += cv::Scalar(0, 0, red);
    return side;
  };
  // The colour bending smoothly, its green against red lowest at the test line and 0.011 higher
  // at the side's near end: a camera's colour under uneven light.
  cv::Mat hollow = testSide(0, shadowEdge(0.6, 60), 1);
  for (int x = 0; x < hollow.cols; ++x) {
    const double t = (x - kTestCentre) / 100.0;
    cv::Mat red;
    cv::extractChannel(hollow.col(x), red, 2);
    red.convertTo(red, CV_8U, 1 - 0.03 * t * t);
    cv::insertChannel(red, hollow.col(x), 2);
  }
  const struct {
    const char* what;
    cv::Mat side;
    TestSideReading reading;
  } cases[] = {
      {"a line's width of red at the test line", redAdded(50, 20, 12), TestSideReading::Line},
      {"the same two line widths further on", redAdded(98, 20, 12), TestSideReading::Blank},
      {"the colour hollow at the test line", hollow, TestSideReading::Blank},
  };
  for (const auto& c : cases) EXPECT_EQ(read(c.side), c.reading) << c.what;
}

TEST(GoldTestSide, TooNarrowASideCannotTell) {
  const cv::Mat side = testSide(0, even, 1);
  EXPECT_EQ(ReadTestSide(side, cv::Rect(0, 0, 3 * kLineWidth - 1, 40), kLineWidth, kTestCentre),
            TestSideReading::Undecided);
  EXPECT_EQ(ReadTestSide(side, cv::Rect(0, 0, 3 * kLineWidth, 40), kLineWidth, kTestCentre), TestSideReading::Blank);
}

TEST(GoldLineCandidates, NearTheWindowsEndOnlyTheColumnsThereJudge) {
  cv::Mat green(40, 200, CV_8UC1, cv::Scalar(238));
  // A shadow over the first 40 columns: the threshold finds its dark side, which reaches the end.
  green.colRange(0, 40).setTo(95);
  EXPECT_FALSE(DarkerThanBothSides(green, cv::Rect(10, 0, 30, 40)));
  EXPECT_FALSE(DarkerThanBothSides(green, cv::Rect(0, 0, 30, 40)));
  // A line 8 columns from the end is darker than the 8 columns beyond it.
  cv::Mat line(40, 200, CV_8UC1, cv::Scalar(238));
  line.colRange(8, 38).setTo(200);
  EXPECT_TRUE(DarkerThanBothSides(line, cv::Rect(8, 0, 30, 40)));
  // The same line touching the end has no side there.
  cv::Mat atEnd(40, 200, CV_8UC1, cv::Scalar(238));
  atEnd.colRange(0, 30).setTo(200);
  EXPECT_FALSE(DarkerThanBothSides(atEnd, cv::Rect(0, 0, 30, 40)));
}

TEST(GoldLineProfile, ALineDipsAtItsWidthWithTheSmoothTrendTakenOut) {
  constexpr int kColumns = 100, kWidth = 10;
  const auto profile = [](const std::function<double(int)>& f) {
    std::vector<double> p(kColumns);
    for (int x = 0; x < kColumns; ++x) p[x] = f(x);
    return p;
  };
  const auto lineAt50 = [](int x) { return std::abs(x - 50) < kWidth / 2 ? -0.02 : 0.0; };
  const struct {
    const char* what;
    std::vector<double> profile;
    double dip;
  } cases[] = {
      {"a line", profile(lineAt50), 0.02},
      {"a ramp", profile([](int x) { return 0.003 * x; }), 0},
      {"a step", profile([](int x) { return x < 50 ? -0.1 : 0.0; }), 0},
      // A broad hollow traps 0.02 between its ends but hardly dips at a line's width.
      {"a broad hollow", profile([](int x) { return 0.02 * (x - 50) * (x - 50) / 2500.0; }), 0.0008},
      {"a line on a vignetting's hump, the hump taken out",
       WithoutSmoothTrend(profile([&](int x) { return lineAt50(x) - 0.1 * (x - 30) * (x - 30) / 4900.0; })), 0.02},
  };
  for (const auto& c : cases) EXPECT_NEAR(DeepestLineDip(c.profile, kWidth, 0, kColumns), c.dip, 0.003) << c.what;
  // Only centres between from and to count.
  EXPECT_EQ(DeepestLineDip(profile(lineAt50), kWidth, 60, kColumns), 0);
}
