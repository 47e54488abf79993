// The large mark in its own columns: its thickness along its length, the proportions that tell
// a mark from one that took in the last pad, and the cut at the paper printed between the two.
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include <cmath>

#include "analysis/core/ImageLibCompat.h"
#include "analysis/elevenpad/MarkColumns.h"
#include "analysis/elevenpad/MarkSeparation.h"
#include "analysis/elevenpad/PadGeometry.h"

namespace {

// The outline of what is set in mask (its largest piece).
std::vector<cv::Point> outline(const cv::Mat& mask) {
  cv::Mat copy = mask.clone();
  std::vector<std::vector<cv::Point>> contours;
  compat::findContours(copy, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);
  return *std::max_element(contours.begin(), contours.end(),
                           [](const auto& a, const auto& b) { return cv::contourArea(a) < cv::contourArea(b); });
}

// The large mark (212 x 66 as printed, here 120 x 37) with the last pad 45 x 45 beside its
// left end, 3 px apart, centred on the mark's row; both taken as the grown mask joins them.
const cv::Rect MARK(200, 40, 120, 37), PAD(152, 36, 45, 45);

cv::Mat maskOf(std::initializer_list<cv::Rect> parts) {
  cv::Mat mask = cv::Mat::zeros(120, 360, CV_8UC1);
  for (const cv::Rect& r : parts) mask(r).setTo(255);
  return mask;
}

cv::Mat joinedMask() { return maskOf({MARK, PAD, cv::Rect(PAD.br().x, MARK.y, MARK.x - PAD.br().x, MARK.height)}); }

// The saturation a photo shows there: mark, pad and the paper between them.
cv::Mat saturationWithGap(double pad, double gap) {
  cv::Mat sat(120, 360, CV_8UC1, cv::Scalar(8));
  sat(MARK).setTo(220);
  sat(PAD).setTo(pad);
  sat(cv::Rect(PAD.br().x, PAD.y, MARK.x - PAD.br().x, PAD.height)).setTo(gap);
  return sat;
}

}  // namespace

TEST(ElevenPadMarkColumns, ThicknessAlongTheMarkAndItsParts) {
  const std::vector<cv::Point> joined = outline(joinedMask());
  const MarkColumns columns(joined);
  ASSERT_EQ(columns.Count(), MARK.br().x - PAD.x);
  EXPECT_EQ(columns.Thickness(0), PAD.height);
  EXPECT_EQ(columns.Thickness(columns.Count() - 1), MARK.height);
  // The pad, taller than the mark, leaves the outer end's thickness the mark's own.
  EXPECT_EQ(columns.EndThickness(true, 1.0 / 3), MARK.height);
  EXPECT_EQ(columns.EndThickness(false, 0.2), PAD.height);

  // Across, the outer end spans the mark's rows, below the taller pad's top.
  const MarkColumns::Band band = columns.EndBand(true, 1.0 / 3);
  EXPECT_DOUBLE_EQ(band.from, MARK.y - PAD.y);
  EXPECT_DOUBLE_EQ(band.to, MARK.br().y - 1 - PAD.y);

  // Each column's mean of a plane placed anywhere in the contour's coordinates, over a band.
  const cv::Mat sat = saturationWithGap(120, 10);
  sat(cv::Rect(PAD.x, PAD.y, PAD.width, 3)).setTo(250);  // the pad's top, above the mark's rows
  const std::vector<double> means = columns.Means(sat(cv::Rect(100, 0, 260, 120)), cv::Point(100, 0), band);
  ASSERT_EQ(means.size(), static_cast<size_t>(columns.Count()));
  EXPECT_DOUBLE_EQ(means.front(), 120);
  EXPECT_DOUBLE_EQ(means[PAD.width + 1], 10);
  EXPECT_DOUBLE_EQ(means.back(), 220);
  const MarkColumns::Band all{0, 1000};
  EXPECT_DOUBLE_EQ(columns.Means(sat, cv::Point(0, 0), all).front(), (3 * 250 + 42 * 120) / 45.0);
  EXPECT_DOUBLE_EQ(columns.Means(sat(cv::Rect(0, 0, 160, 120)), cv::Point(0, 0), all).back(), -1);

  // The columns beyond one, either way.
  const int gap = PAD.width + 1;
  EXPECT_EQ(cv::boundingRect(columns.PartBeyond(gap, true)),
            cv::Rect(PAD.x + gap + 1, MARK.y, MARK.br().x - PAD.x - gap - 1, MARK.height));
  EXPECT_EQ(cv::boundingRect(columns.PartBeyond(PAD.width, false)), PAD);
}

TEST(ElevenPadMarkColumns, ATurnedMarksColumnsRunAlongItsOwnLength) {
  // A 150 x 40 bar turned 8 degrees: as many columns as it is long, each as thick as it is high.
  cv::Mat mask = cv::Mat::zeros(200, 260, CV_8UC1);
  const cv::RotatedRect bar(cv::Point2f(130, 100), cv::Size2f(150, 40), 8);
  cv::Point2f corners[4];
  bar.points(corners);
  std::vector<cv::Point> polygon;
  for (const cv::Point2f& c : corners) polygon.emplace_back(cvRound(c.x), cvRound(c.y));
  cv::fillConvexPoly(mask, polygon, cv::Scalar(255));
  const MarkColumns columns(outline(mask));
  EXPECT_NEAR(columns.Count(), 151, 2);
  EXPECT_NEAR(columns.Thickness(columns.Count() / 2), 41, 2);
  EXPECT_NEAR(columns.EndThickness(false, 1.0 / 3), 41, 2);
}

TEST(ElevenPadMarkProportions, AJoinedPadMakesTheLargeMarkTooLongForItsOuterEnd) {
  const int growth = 0;
  const MarkColumns alone(outline(maskOf({MARK})));
  const std::vector<cv::Point> joined = outline(joinedMask());
  EXPECT_NEAR(LargeMarkAspect(alone, true, growth), 120.0 / 37, 1e-9);
  EXPECT_FALSE(TakesInPad(alone, true, growth));
  EXPECT_NEAR(LargeMarkAspect(MarkColumns(joined), true, growth), 168.0 / 37, 1e-9);
  EXPECT_TRUE(TakesInPad(MarkColumns(joined), true, growth));
  // Seen from the pad's end the thickness is the pad's: the outer end must be the mark's.
  EXPECT_FALSE(TakesInPad(MarkColumns(joined), false, growth));

  // The joined box (1.18 of the printed 3.21) would pass for a mark; its outer end does not.
  const std::vector<cv::Point> small = {{10, 10}, {69, 10}, {69, 27}, {10, 27}};
  EXPECT_LT(MarkAspect(joined, growth), 1.2 * 212 / 66);
  EXPECT_FALSE(MarksInProportion(small, joined, true, growth));
  EXPECT_TRUE(MarksInProportion(small, outline(maskOf({MARK})), true, growth));

  // Where the mark alone may end, from its outer end: its printed length within the leeway.
  const MarkEnds ends = LargeMarkEnds(MarkColumns(joined), true, growth);
  EXPECT_NEAR(ends.nearest, 0.84 * 37 * 212 / 66, 1e-9);
  EXPECT_NEAR(ends.farthest, 1.2 * 37 * 212 / 66, 1e-9);
}

TEST(ElevenPadMarkCut, TheLargeMarkIsCutWhereThePaperBeforeThePadShows) {
  const std::vector<cv::Point> joined = outline(joinedMask());
  const struct {
    const char* what;
    double pad, gap;
    bool cut;
  } cases[] = {
      {"paper between pad and mark", 120, 10, true},
      {"blurred: a tenth less saturated than the pad", 120, 107, true},
      {"too little less saturated than the pad", 120, 110, false},
      {"a pad as saturated as the mark", 220, 150, true},
      {"no paper between them", 120, 120, false},
  };
  for (const auto& c : cases) {
    const cv::Mat sat = saturationWithGap(c.pad, c.gap);
    const std::vector<cv::Point> cut = MarkCutFromPad(sat, joined, cv::Point(0, 0), true, 0);
    EXPECT_EQ(!cut.empty(), c.cut) << c.what;
    if (c.cut) {
      EXPECT_EQ(cv::boundingRect(cut), MARK) << c.what;
    }
  }

  // Upside down the mark is the first one, its outer end on the left, in the photo's coordinates.
  cv::Mat turnedMask, turnedSat;
  cv::flip(joinedMask(), turnedMask, -1);
  cv::flip(saturationWithGap(120, 10), turnedSat, -1);
  const cv::Point origin(500, 300);
  std::vector<cv::Point> turned = outline(turnedMask);
  for (cv::Point& p : turned) p += origin;
  const cv::Rect turnedMark(360 - MARK.br().x, 120 - MARK.br().y, MARK.width, MARK.height);
  EXPECT_EQ(cv::boundingRect(MarkCutFromPad(turnedSat, turned, origin, false, 0)), turnedMark + origin);
}
