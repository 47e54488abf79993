// The area and threshold the dry-chemistry marks are sought with when a table shows around the
// strip's card, on small drawn fixtures.
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "analysis/core/CardArea.h"
#include "analysis/drychem/MarkSearchArea.h"

namespace {

cv::Mat saturationOf(const cv::Mat& bgr) {
  cv::Mat hsv, planes[3];
  cv::cvtColor(bgr, hsv, cv::COLOR_BGR2HSV);
  cv::split(hsv, planes);
  return planes[1];
}

const cv::Scalar kPaper(230, 231, 232), kShadedPaper(115, 116, 116), kRedCloth(48, 46, 172), kCream(212, 226, 234),
    kBlueMark(205, 100, 30);
const cv::Rect kCard(30, 20, 240, 80);

}  // namespace

TEST(MarkSearchArea, OtsuLevelOfTheMaskedPixelsAlone) {
  // Paper at 10 and marks at 200 under the mask; around it a table at 120 that would split them.
  cv::Mat plane(60, 100, CV_8UC1, cv::Scalar(120)), mask(plane.size(), CV_8UC1, cv::Scalar(0));
  mask(cv::Rect(20, 10, 60, 40)).setTo(255);
  plane(cv::Rect(20, 10, 60, 40)).setTo(10);
  plane(cv::Rect(30, 20, 10, 10)).setTo(200);
  plane(cv::Rect(60, 20, 10, 10)).setTo(200);
  const double level = OtsuLevelUnder(plane, mask);
  EXPECT_GE(level, 10);
  EXPECT_LT(level, 200);
  cv::Mat unused;
  // The whole plane's level lies below the table, which then counts as marks.
  EXPECT_LT(cv::threshold(plane, unused, 0, 255, cv::THRESH_BINARY | cv::THRESH_OTSU), 120);
}

TEST(MarkSearchArea, TheCardsPaperInAShadowJoinsItsBrightPaper) {
  const struct {
    const char* name;
    cv::Scalar table;
    bool softEdge;
  } cases[] = {{"red cloth", kRedCloth, false},
               {"red cloth, soft shadow edge", kRedCloth, true},
               {"cream table", kCream, false}};
  for (const auto& c : cases) {
    cv::Mat bgr(120, 300, CV_8UC3, c.table);
    bgr(kCard).setTo(kPaper);
    // The card's right half in a shadow, with a mark in it.
    const cv::Rect shaded(kCard.x + kCard.width / 2, kCard.y, kCard.width / 2, kCard.height);
    bgr(shaded).setTo(kShadedPaper);
    // A soft edge: the light falls off over 16 pixels.
    for (int x = -8; c.softEdge && x < 8; ++x)
      bgr(cv::Rect(shaded.x + x, kCard.y, 1, kCard.height)).setTo(kPaper * (1 - (x + 8) / 32.0));
    // A mark on each half: the big one lit, the small one in the shadow.
    bgr(cv::Rect(kCard.x + 30, kCard.y + 30, 50, 20)).setTo(kBlueMark);
    bgr(cv::Rect(shaded.x + 60, kCard.y + 30, 25, 20)).setTo(kBlueMark);
    const cv::Mat saturation = saturationOf(bgr);
    const cv::Mat card = CardArea(bgr, saturation);
    ASSERT_FALSE(card.empty()) << c.name;
    // The bright paper alone stops where the shadow begins.
    ASSERT_LT(cv::countNonZero(card(shaded)), shaded.area() / 20) << c.name;

    const cv::Mat area = CardWithShade(card, bgr, saturation, OtsuLevelUnder(saturation, card));
    // The whole card but its outermost pixels, the mark with it; none of the table.
    const cv::Rect inner(kCard.x + 2, kCard.y + 2, kCard.width - 4, kCard.height - 4);
    EXPECT_EQ(cv::countNonZero(area(inner)), inner.area()) << c.name;
    cv::Mat table = area.clone();
    table(kCard).setTo(0);
    EXPECT_EQ(cv::countNonZero(table), 0) << c.name;
  }
}
