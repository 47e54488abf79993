#include <gtest/gtest.h>

#include <cstdlib>

#include "analysis/elevenpad/ImageLocation11i.h"
#include "analysis/elevenpad/PadGeometry.h"

namespace {

ContourGf markAt(int left, int right, int centerX, int centerY) {
  ContourGf gf;
  gf.left = left;
  gf.right = right;
  gf.centerX = centerX;
  gf.centerY = centerY;
  return gf;
}

PadRow rowBetween(int dx, int dy) {
  return MeasurePadRow(markAt(0, 10, 0, 0), markAt(dx - 10, dx + 10, dx, dy), 20, 0.3, ImageLocation11i::COUNT, 0);
}

}  // namespace

TEST(ElevenPadPadRow, MarksMustBeLevelWithinTenDegrees) {
  const double limit = ImageLocation11i::ATAN10;
  EXPECT_TRUE(IsLevel(rowBetween(10000, 1763), limit));  // 0.1763
  EXPECT_TRUE(IsLevel(rowBetween(10000, -1763), limit));
  EXPECT_FALSE(IsLevel(rowBetween(100000, 17633), limit));  // exactly tan 10 fails
  EXPECT_FALSE(IsLevel(rowBetween(100000, -17633), limit));
  EXPECT_FALSE(IsLevel(rowBetween(0, 50), limit));  // one above the other
  EXPECT_FALSE(IsLevel(rowBetween(0, 0), limit));   // same centre: no slope at all
}

TEST(ElevenPadPadRow, PitchKeepsItsFractionSoTheFarPadsDoNotDrift) {
  // First mark 40 wide ending at 50, last mark starting at 1050: gap 1000; the gap before each
  // pad is (int)(0.3 * 40) = 12, so the pitch is (1000 - 13 * 12) / 12 = 70.33.
  const ContourGf first = markAt(10, 50, 30, 100), last = markAt(1050, 1090, 1070, 152);
  const PadRow row = MeasurePadRow(first, last, 40, 0.3, 12, 0);
  EXPECT_EQ(row.markGap, 12);
  EXPECT_DOUBLE_EQ(row.pitch, 844.0 / 12);
  EXPECT_DOUBLE_EQ(row.slope, 52.0 / 1040.0);
  EXPECT_EQ(row.padSize, 29);  // (int)(70.33 * 0.425)
  EXPECT_EQ(PadCircleRadius(row), 17);

  // Pad i at t = i * 82.33: only the final coordinates are truncated. A whole-pixel pitch (82)
  // would put pad 12 four pixels short.
  EXPECT_EQ(PadRect(row, first, 1), cv::Rect(99, 89, 29, 29));      // t 82.33
  EXPECT_EQ(PadRect(row, first, 3), cv::Rect(263, 97, 29, 29));     // t 247
  EXPECT_EQ(PadRect(row, first, 12), cv::Rect(1004, 134, 29, 29));  // t 988
}

TEST(ElevenPadPadRow, MeasuresBetweenTheMarksAsPrinted) {
  // The mask grew each mark by 2 pixels a side: printed, the first mark is 36 wide and the
  // gap 1004, so the gap before a pad is (int)(0.3 * 36) = 10 and the pitch (1004 - 130) / 12.
  const ContourGf first = markAt(10, 50, 30, 100), last = markAt(1050, 1090, 1070, 100);
  const PadRow row = MeasurePadRow(first, last, 40, 0.3, 12, 2);
  EXPECT_EQ(row.markGap, 10);
  EXPECT_DOUBLE_EQ(row.pitch, 874.0 / 12);
  EXPECT_EQ(PadRect(row, first, 12).x, static_cast<int>(12 * (874.0 / 12 + 10) - 0.45 * 30 + 30));
}

TEST(ElevenPadPadRow, WholePixelPitchesPlaceThePadsAsBefore) {
  // Gap 996 - 13 * 12 = 840 = 12 * 70: the division is exact, every pad on whole pixels.
  const ContourGf first = markAt(10, 50, 30, 100);
  const PadRow row = MeasurePadRow(first, markAt(1046, 1086, 1066, 100), 40, 0.3, 12, 0);
  EXPECT_DOUBLE_EQ(row.pitch, 70);
  for (int i = 1; i <= 12; ++i) EXPECT_EQ(PadRect(row, first, i).x, static_cast<int>(i * 82 - 0.45 * 29 + 30)) << i;
}

TEST(ElevenPadPadRow, TooNarrowAGapGivesNegativePads) {
  const PadRow row = MeasurePadRow(markAt(0, 40, 20, 50), markAt(100, 140, 120, 50), 40, 0.3, 12, 0);
  EXPECT_LT(row.pitch, 0);
  EXPECT_LT(PadRect(row, markAt(0, 40, 20, 50), 1).width, 0);
}

TEST(ElevenPadWhitePatch, RightOfTheLargeMarkMustBeTallEnoughAndFit) {
  const cv::Rect roi(100, 50, 600, 300);
  cv::Rect patch;
  // Mark (500, 150, 50, 15): patch from 560, width (int)(20 + 560) - 560 = 20, y (int)(3 + 150)
  // - 50, height (int)(10.5) = 10.
  ASSERT_TRUE(WhitePatchRightOf(cv::Rect(500, 150, 50, 15), roi, 600, patch));
  EXPECT_EQ(patch, cv::Rect(460, 103, 20, 10));
  EXPECT_FALSE(WhitePatchRightOf(cv::Rect(500, 150, 50, 14), roi, 600, patch));  // (int)9.8 = 9
  // Ends exactly at the region's edge, then one column beyond it.
  EXPECT_TRUE(WhitePatchRightOf(cv::Rect(500, 150, 50, 15), roi, 480, patch));
  EXPECT_FALSE(WhitePatchRightOf(cv::Rect(500, 150, 50, 15), roi, 479, patch));
}

TEST(ElevenPadWhitePatch, LeftOfTheLargeMarkMustStartInsideTheRegion) {
  const cv::Rect roi(100, 50, 600, 300);
  cv::Rect patch;
  // Width 25, x = 150 - 10 - 25 - 100 = 15.
  ASSERT_TRUE(WhitePatchLeftOf(cv::Rect(150, 150, 50, 15), roi, patch));
  EXPECT_EQ(patch, cv::Rect(15, 103, 25, 10));
  EXPECT_FALSE(WhitePatchLeftOf(cv::Rect(150, 150, 50, 14), roi, patch));
  EXPECT_TRUE(WhitePatchLeftOf(cv::Rect(136, 150, 50, 15), roi, patch));   // starts at column 1
  EXPECT_FALSE(WhitePatchLeftOf(cv::Rect(135, 150, 50, 15), roi, patch));  // would start at column 0
}

TEST(ElevenPadWhitePatch, TurnedRegionMirrorsRectangles) {
  const cv::Rect roi(100, 50, 600, 300);
  EXPECT_EQ(MirrorIntoTurnedRegion(cv::Rect(100, 50, 10, 20), roi), cv::Rect(590, 280, 10, 20));
  EXPECT_EQ(MirrorIntoTurnedRegion(cv::Rect(400, 200, 30, 40), roi), cv::Rect(270, 110, 30, 40));
}

TEST(ElevenPadPadRow, PerspectiveCrowdsThePadsTowardsTheFarEnd) {
  // Marks 1040 apart; the middle of the row (t 520) lies at 1040 / (1 + k) from the first.
  const ContourGf first = markAt(10, 50, 30, 100), last = markAt(1050, 1090, 1070, 100);
  PadRow row = MeasurePadRow(first, last, 40, 0.3, 12, 0);
  ASSERT_EQ(row.span, 1040);
  const int even6 = PadRect(row, first, 6).x;
  const struct {
    double farScale;
    bool padsMoveTowardsFirst;
  } cases[] = {{1.2, true}, {1 / 1.2, false}};
  for (const auto& c : cases) {
    row.farScale = c.farScale;
    // Pad 6 at t 494: u 0.475, so t' = 1040 u / ((1 - u) k + u).
    const double u = 494.0 / 1040;
    const double t = 1040 * u / ((1 - u) * c.farScale + u);
    EXPECT_EQ(PadRect(row, first, 6).x, static_cast<int>(t - 0.45 * row.padSize + first.centerX)) << c.farScale;
    EXPECT_EQ(PadRect(row, first, 6).x < even6, c.padsMoveTowardsFirst) << c.farScale;
    // The ends stay with the marks: pad 1 moves least.
    EXPECT_LT(std::abs(PadRect(row, first, 1).x - (first.centerX + 82 - 13)),
              std::abs(PadRect(row, first, 6).x - even6));
  }
}
