// Mark finding, colour reading and the distance check of the dry-chemistry locator, on small
// drawn fixtures.
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include <cmath>
#include <limits>

#include "analysis/drychem/ImgLocateDryChemistry.h"
#include "analysis/drychem/MarkRows.h"

namespace {

using Loc = ImgLocateDryChemistry;

ContourGfExtend shares(double r, double g, double b) {
  ContourGfExtend record;
  record.redRatio = r;
  record.greenRatio = g;
  record.blueRatio = b;
  return record;
}

const cv::Scalar kGreen(50, 170, 40), kRed(50, 40, 210), kBlue(205, 100, 30);

struct Mark {
  cv::Rect box;
  cv::Scalar colour;
};

// A pale card with saturated marks, turned in the photo by degrees about its centre; sets the
// locator's colour image and returns saturation.
cv::Mat drawFixture(Loc& loc, const std::vector<Mark>& marks, cv::Size size = {400, 200}, double degrees = 0) {
  const cv::Scalar card(235, 238, 240);
  loc.bgrImg = cv::Mat(size, CV_8UC3, card);
  for (const Mark& m : marks) loc.bgrImg(m.box).setTo(m.colour);
  if (degrees != 0)
    cv::warpAffine(loc.bgrImg, loc.bgrImg, cv::getRotationMatrix2D({size.width / 2.0f, size.height / 2.0f}, degrees, 1),
                   size, cv::INTER_LINEAR, cv::BORDER_CONSTANT, card);
  cv::Mat hsv;
  cv::cvtColor(loc.bgrImg, hsv, cv::COLOR_BGR2HSV);
  cv::Mat planes[3];
  cv::split(hsv, planes);
  return planes[1];
}

}  // namespace

TEST(DryChemistryColour, LargestShareOrTheGreenTieRule) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    double r, g, b;
    int colour;
  } cases[] = {
      {0.2, 0.6, 0.2, Loc::LOCATOR_GREEN},
      {0.6, 0.2, 0.2, Loc::LOCATOR_RED},
      {0.1, 0.3, 0.6, Loc::LOCATOR_BLUE},
      // Green and blue tie: green when red is low and blue is present.
      {0.2, 0.4, 0.4, Loc::LOCATOR_GREEN},
      {0.3, 0.35, 0.35, Loc::LOCATOR_NONE},
      {0.224, 0.388, 0.388, Loc::LOCATOR_GREEN},
      {0.226, 0.387, 0.387, Loc::LOCATOR_NONE},
      // Other ties never read as a colour.
      {0.4, 0.4, 0.2, Loc::LOCATOR_NONE},
      {0.4, 0.2, 0.4, Loc::LOCATOR_NONE},
      {1 / 3.0, 1 / 3.0, 1 / 3.0, Loc::LOCATOR_NONE},
      // A black patch gives no shares at all.
      {nan, nan, nan, Loc::LOCATOR_NONE},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Loc::readLocatorColor(shares(c.r, c.g, c.b)), c.colour) << c.r << " " << c.g << " " << c.b;
}

TEST(DryChemistryMarks, FindsThePairAndItsPaperConfiguration) {
  const struct {
    cv::Scalar colour;
    int expected;
    int pads;
  } kinds[] = {{kGreen, 1, 15}, {kRed, 2, 14}, {kBlue, 3, 4}};
  for (const auto& k : kinds) {
    Loc loc;
    cv::Mat sat = drawFixture(loc, {{{40, 80, 60, 30}, k.colour}, {{300, 80, 18, 30}, k.colour}});
    double slope = -1;
    EXPECT_EQ(loc.analyseLocatorColor(sat, slope), k.expected);
    EXPECT_EQ(loc.paperColor, k.expected);
    ASSERT_NE(loc.curConfig, nullptr);
    EXPECT_EQ(loc.curConfig->id, k.expected);
    EXPECT_EQ(loc.curConfig->padCount, k.pads);
    EXPECT_NEAR(slope, 0, 1e-3);
    // Left is the big mark, right the small one, measured on the pixel centres.
    EXPECT_NEAR(loc.leftRot.center.x, 69.5, 0.01);
    EXPECT_NEAR(loc.leftRot.center.y, 94.5, 0.01);
    EXPECT_NEAR(loc.rightRot.center.x, 308.5, 0.01);
    EXPECT_EQ(loc.leftMark.second->area, 59 * 29);
    EXPECT_EQ(loc.rightMark.second->area, 17 * 29);
    // The 3.0 angle convention.
    EXPECT_GE(loc.leftRot.angle, -90);
    EXPECT_LT(loc.leftRot.angle, 0);
  }
}

TEST(DryChemistryMarks, RejectsInvalidPairs) {
  const struct {
    const char* name;
    std::vector<Mark> marks;
  } cases[] = {
      {"one mark", {{{40, 80, 60, 30}, kGreen}}},
      // 12 x 20 is 240 pixels against 1800: below 0.22 of the big mark.
      {"small mark too small", {{{40, 80, 60, 30}, kGreen}, {{300, 85, 12, 20}, kGreen}}},
      // A mark's box inside the region's outer 3 % (12 of 400 pixels) on the left or right.
      {"mark at the left edge", {{{8, 80, 60, 30}, kGreen}, {{300, 80, 18, 30}, kGreen}}},
      {"mark at the right edge", {{{40, 80, 60, 30}, kGreen}, {{372, 80, 18, 30}, kGreen}}},
      {"mixed colours", {{{40, 80, 60, 30}, kGreen}, {{300, 80, 18, 30}, kRed}}},
      {"square marks", {{{40, 80, 30, 30}, kGreen}, {{300, 80, 30, 30}, kGreen}}},
      {"thin marks", {{{40, 80, 90, 30}, kGreen}, {{300, 80, 90, 30}, kGreen}}},
      // An L, filling three quarters of its rectangle.
      {"L-shaped mark",
       {{{40, 80, 60, 30}, kGreen}, {{300, 80, 40, 30}, kGreen}, {{320, 80, 20, 15}, {235, 238, 240}}}},
  };
  for (const auto& c : cases) {
    Loc loc;
    cv::Mat sat = drawFixture(loc, c.marks);
    double slope = 0;
    EXPECT_EQ(loc.analyseLocatorColor(sat, slope), 0) << c.name;
  }
}

// Turned toward the camera, the far mark looks smaller both ways: its area counts with the
// square of the marks' widths across taken out, as far as a card turned about 20 degrees goes.
TEST(DryChemistryMarks, AFarMarkSmallerBothWaysIsStillTheNearOnesPair) {
  const struct {
    const char* name;
    cv::Rect far;
    int colour;
  } cases[] = {
      // 15 x 26 is 390 pixels against 1800: under 0.22 of it, but 26 of 30 across.
      {"far mark 0.87 of the near one", {300, 82, 15, 26}, Loc::LOCATOR_GREEN},
      // 14 x 24 is 336: 24 of 30 across, as a strip turned 15 degrees shows it.
      {"far mark 0.8 of the near one", {300, 83, 14, 24}, Loc::LOCATOR_GREEN},
      // 13 x 22 is 286: 22 of 30 across is beyond any hand-held turn.
      {"far mark 0.73 of the near one", {300, 84, 13, 22}, Loc::LOCATOR_NONE},
  };
  // Level, and turned in the photo as far as the marks' slope limit lets a strip be: the widths
  // are compared across the strip, where the turn adds nothing to them.
  for (const auto& c : cases)
    for (double degrees : {0.0, 8.0, -8.0}) {
      Loc loc;
      cv::Mat sat = drawFixture(loc, {{{40, 80, 60, 30}, kGreen}, {c.far, kGreen}}, {400, 200}, degrees);
      double slope = 0;
      EXPECT_EQ(loc.analyseLocatorColor(sat, slope), c.colour) << c.name << ", turned " << degrees;
    }
}

// A strip turned toward the camera brings its far mark near the region's edge, and shortens a
// mark along the strip: the blue strip's small mark, 1.2 times as long as wide, looks nearly
// square.
TEST(DryChemistryMarks, TurnedStripsMarksAreKept) {
  const struct {
    const char* name;
    cv::Rect left, right;
    cv::Scalar colour;
    int found;
  } cases[] = {
      {"big mark 16 pixels from the left edge", {16, 80, 60, 30}, {300, 80, 18, 30}, kGreen, Loc::LOCATOR_GREEN},
      {"small mark 13 pixels from the right edge", {40, 80, 60, 30}, {369, 80, 18, 30}, kGreen, Loc::LOCATOR_GREEN},
      // Measured between pixel centres: 31 by 29, sides 0.935.
      {"blue small mark 32 x 30", {40, 80, 72, 30}, {300, 80, 32, 30}, kBlue, Loc::LOCATOR_BLUE},
      // 30 by 29: 0.967, as square as a pad.
      {"blue small mark 31 x 30", {40, 80, 72, 30}, {300, 80, 31, 30}, kBlue, Loc::LOCATOR_NONE},
  };
  for (const auto& c : cases) {
    Loc loc;
    cv::Mat sat = drawFixture(loc, {{c.left, c.colour}, {c.right, c.colour}});
    double slope = 0;
    EXPECT_EQ(loc.analyseLocatorColor(sat, slope), c.found) << c.name;
  }
}

TEST(DryChemistryMarkRows, AcrossTheLongerSideOfTheBox) {
  // A 60 x 30 rectangle's outline, level and turned.
  const struct {
    double degrees;
    double rows;  // across the row, counted as a box's rows
  } cases[] = {{0, 30}, {8, 30}, {-8, 30}, {30, 30}, {90, 30}};
  for (const auto& c : cases) {
    const cv::RotatedRect printed({200, 100}, {59, 29}, static_cast<float>(c.degrees));
    cv::Point2f corners[4];
    printed.points(corners);
    std::vector<cv::Point> outline;
    for (const cv::Point2f& p : corners) outline.emplace_back(cvRound(p.x), cvRound(p.y));
    const cv::Point2d normal = RowNormal(printed);
    const double radians = c.degrees * CV_PI / 180;
    EXPECT_NEAR(normal.x, -std::sin(radians), 1e-9) << c.degrees;
    EXPECT_NEAR(normal.y, std::cos(radians), 1e-9) << c.degrees;
    // The same box with its sides named the other way round.
    const cv::Point2d swapped = RowNormal({printed.center, {29, 59}, static_cast<float>(c.degrees - 90)});
    EXPECT_NEAR(std::abs(normal.dot(swapped)), 1, 1e-9) << c.degrees;
    EXPECT_NEAR(RowsAcross(outline, normal), c.rows, 1) << c.degrees;
  }
  // Level, in either form the contour search gives an upright box: exactly the box's height.
  const std::vector<cv::Point> level{{10, 20}, {69, 20}, {69, 49}, {10, 49}};
  EXPECT_EQ(RowsAcross(level, RowNormal({{39.5f, 34.5f}, {29, 59}, -90})), 30);
  EXPECT_EQ(RowsAcross(level, RowNormal({{39.5f, 34.5f}, {59, 29}, -0.0f})), 30);
}

TEST(DryChemistryMarks, OnlyTheOuterMarksAreCompared) {
  Loc loc;
  cv::Mat sat = drawFixture(loc, {{{40, 80, 60, 30}, kGreen}, {{170, 80, 30, 50}, kRed}, {{300, 80, 18, 30}, kGreen}});
  double slope = 0;
  EXPECT_EQ(loc.analyseLocatorColor(sat, slope), Loc::LOCATOR_GREEN);
  EXPECT_NEAR(loc.leftRot.center.x, 69.5, 0.01);
  EXPECT_NEAR(loc.rightRot.center.x, 308.5, 0.01);

  // Outer marks red, the middle one green: red.
  Loc other;
  sat = drawFixture(other, {{{40, 80, 60, 30}, kRed}, {{170, 80, 30, 50}, kGreen}, {{300, 80, 18, 30}, kRed}});
  EXPECT_EQ(other.analyseLocatorColor(sat, slope), Loc::LOCATOR_RED);
}

TEST(DryChemistryMarks, SteepLineFailsWithTheSlopeSet) {
  Loc loc;
  // 70 pixels up over 240: slope about 0.29.
  cv::Mat sat = drawFixture(loc, {{{40, 120, 60, 30}, kGreen}, {{300, 50, 18, 30}, kGreen}});
  double slope = 0;
  EXPECT_EQ(loc.analyseLocatorColor(sat, slope), 0);
  EXPECT_NEAR(slope, 70.0 / 239.0, 0.01);

  // 40 over 240 (0.17) still passes.
  Loc gentle;
  sat = drawFixture(gentle, {{{40, 120, 60, 30}, kGreen}, {{300, 80, 18, 30}, kGreen}});
  EXPECT_EQ(gentle.analyseLocatorColor(sat, slope), Loc::LOCATOR_GREEN);
  EXPECT_NEAR(slope, 40.0 / 239.0, 0.01);
}

TEST(DryChemistryMarks, RecordsAreReleasedAfterEachRun) {
  Loc loc;
  cv::Mat sat = drawFixture(loc, {{{40, 80, 60, 30}, kGreen}, {{300, 80, 18, 30}, kGreen}});
  double slope = 0;
  ASSERT_EQ(loc.analyseLocatorColor(sat, slope), Loc::LOCATOR_GREEN);
  EXPECT_EQ(loc.contoursGf.size(), 2u);
  // A second search replaces the records rather than adding to them.
  ASSERT_EQ(loc.analyseLocatorColor(sat, slope), Loc::LOCATOR_GREEN);
  EXPECT_EQ(loc.contoursGf.size(), 2u);
  Loc::releaseContoursGf(loc.contoursGf, 7);
  EXPECT_TRUE(loc.contoursGf.empty());
}

TEST(DryChemistryDistance, CentresLieMarkDistanceMarkSizesApart) {
  Loc loc;
  loc.curConfig = loc.paperConfigs.at(Loc::LOCATOR_GREEN);
  // Shorter sides 30 and 18: the mark size is 30, so 621 +- 120 pixels.
  loc.leftRot = cv::RotatedRect({100, 50}, {30, 60}, -90);
  const struct {
    float dx, dy;
    bool ok;
  } cases[] = {{621, 0, true},
               {741, 0, true},
               {742, 0, false},
               {501, 0, true},
               {500, 0, false},
               // Along a slope: 720 x 100 is 726.9 pixels.
               {720, 100, true},
               {720, -230, false}};
  for (const auto& c : cases) {
    loc.rightRot = cv::RotatedRect({100 + c.dx, 50 + c.dy}, {18, 30}, -90);
    EXPECT_EQ(loc.verifyDistance(), c.ok) << c.dx << ", " << c.dy;
  }
  // The larger of the two shorter sides counts: 35 makes it 724.5 +- 140.
  loc.rightRot = cv::RotatedRect({100 + 864, 50}, {35, 40}, -90);
  EXPECT_TRUE(loc.verifyDistance());
  loc.rightRot = cv::RotatedRect({100 + 865, 50}, {35, 40}, -90);
  EXPECT_FALSE(loc.verifyDistance());
}
