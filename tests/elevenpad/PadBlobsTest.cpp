// A pad as saturated as the marks: parting it from the mark it joined in the grown mask, and
// the row's agreement with the pads the mask shows.
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "analysis/core/ImageLibCompat.h"
#include "analysis/elevenpad/MarkSeparation.h"
#include "analysis/elevenpad/PadBlobs.h"

namespace {

constexpr int EROSIONS = 1, DILATIONS = 3;

// The one contour of the mask grown as the locator grows it (eroded once, dilated three times).
std::vector<std::vector<cv::Point>> grownContours(const cv::Mat& mask, cv::Point origin) {
  cv::Mat grown;
  cv::erode(mask, grown, cv::Mat(), cv::Point(-1, -1), EROSIONS);
  cv::dilate(grown, grown, cv::Mat(), cv::Point(-1, -1), DILATIONS);
  std::vector<std::vector<cv::Point>> contours;
  compat::findContours(grown, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE, origin);
  return contours;
}

}  // namespace

TEST(MarkSeparation, APadJoinedToAMarkIsPartedFromItOnTheOuterSide) {
  const cv::Point origin(100, 50);
  cv::Mat mask = cv::Mat::zeros(120, 400, CV_8UC1);
  const cv::Rect mark(200, 40, 120, 36), pad(160, 36, 37, 44);  // 3 px apart: joined when grown
  mask(mark).setTo(255);
  mask(pad).setTo(255);
  const auto joined = grownContours(mask, origin);
  ASSERT_EQ(joined.size(), 1u);

  // The mark is the outer piece: on the right of the last mark, on the left of the first.
  const cv::Rect alone = cv::boundingRect(MarkAlone(mask, joined[0], origin, true, EROSIONS, DILATIONS));
  EXPECT_EQ(alone, cv::Rect(mark.x - 2, mark.y - 2, mark.width + 4, mark.height + 4) + origin);
  const cv::Rect padAlone = cv::boundingRect(MarkAlone(mask, joined[0], origin, false, EROSIONS, DILATIONS));
  EXPECT_EQ(padAlone, cv::Rect(pad.x - 2, pad.y - 2, pad.width + 4, pad.height + 4) + origin);

  // A lone mark keeps its contour exactly; a narrow bridge between mark and pad, which the
  // erosion cuts, leaves the parting as it was.
  cv::Mat lone = cv::Mat::zeros(120, 400, CV_8UC1);
  lone(mark).setTo(255);
  const auto single = grownContours(lone, origin);
  EXPECT_EQ(MarkAlone(lone, single[0], origin, true, EROSIONS, DILATIONS), single[0]);
  mask(cv::Rect(197, 55, 3, 2)).setTo(255);
  const auto bridged = grownContours(mask, origin);
  EXPECT_EQ(cv::boundingRect(MarkAlone(mask, bridged[0], origin, true, EROSIONS, DILATIONS)), alone);
}

TEST(PadBlobs, TheRowMustSampleEveryPadTheMaskShowsOnIt) {
  // Three pads 30 px wide at a pitch of 50 on a level row at y = 100; blobs grown by 2 px.
  std::vector<std::vector<cv::Point>> blobs;
  for (int x : {100, 150, 200}) {
    const cv::Rect grown(x - 17, 83, 34, 34);
    blobs.push_back({grown.tl(), {grown.x + grown.width, grown.y}, grown.br(), {grown.x, grown.y + grown.height}});
  }
  const cv::Point2d start(50, 100);
  const struct {
    const char* what;
    std::vector<cv::Point> points;
    bool agrees;
  } cases[] = {
      {"a point on every pad", {{100, 100}, {150, 100}, {200, 100}}, true},
      {"points a little off the centres", {{108, 96}, {143, 104}, {206, 100}}, true},
      {"the row crowded by a fifth of a pitch per pad", {{90, 100}, {130, 100}, {170, 100}}, false},
      {"a square across a pad's edge", {{100, 100}, {150, 100}, {213, 100}}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RowAgreesWithPadBlobs(blobs, c.points, start, 0, 50, 2, 10), c.agrees) << c.what;

  // A pad the mask shows only in part (its lower half at the mask's threshold) cannot tell where
  // on the pad the square falls: it is not held against the row.
  std::vector<std::vector<cv::Point>> half = blobs;
  half.push_back({{233, 100}, {267, 100}, {267, 117}, {233, 117}});
  EXPECT_TRUE(RowAgreesWithPadBlobs(half, {{100, 100}, {150, 100}, {200, 100}}, start, 0, 50, 2, 10));
  half.back() = {{233, 94}, {267, 94}, {267, 117}, {233, 117}};
  EXPECT_FALSE(RowAgreesWithPadBlobs(half, {{100, 100}, {150, 100}, {200, 100}}, start, 0, 50, 2, 10));

  // Blobs off the row, or not of a pad's size, are not pads.
  const std::vector<cv::Point> none;
  std::vector<std::vector<cv::Point>> others = {{{90, 160}, {120, 160}, {120, 190}, {90, 190}},
                                                {{140, 98}, {143, 98}, {143, 101}, {140, 101}}};
  EXPECT_TRUE(RowAgreesWithPadBlobs(others, none, start, 0, 50, 2, 10));
  EXPECT_FALSE(RowAgreesWithPadBlobs(blobs, none, start, 0, 50, 2, 10));
}
