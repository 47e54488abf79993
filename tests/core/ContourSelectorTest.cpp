/*
 * Checks how contours become feature records, how records are picked by a range of one feature,
 * and how they are sorted by one. The measuring tests run CalContoursGf on boxes over plain
 * images, so the expected figures can be worked out by hand. The selecting and sorting tests fill
 * in records directly and need no image.
 */
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

#include "analysis/core/Comparer.h"
#include "analysis/core/ContourSelector.h"

namespace {

std::vector<cv::Point> box(int x, int y, int w, int h) { return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}; }

// Frees the records that CalContoursGf put in the list. The contour pointers are borrowed from the
// caller's vector and are not deleted.
struct Records {
  ContourGfList list;
  ~Records() {
    for (ContourGfPair& p : list) delete p.second;
  }
};

}  // namespace

TEST(ContourSelector, MeasuresGeometryAndColour) {
  cv::Mat image(100, 120, CV_8UC3, cv::Scalar(0, 0, 0));
  image(cv::Rect(30, 20, 40, 10)).setTo(cv::Scalar(20, 60, 120));  // blue, green, red
  std::vector<std::vector<cv::Point>> contours = {box(10, 10, 40, 20)};
  Records out;
  ContourSelector selector;
  selector.CalContoursGf(image, contours, out.list);
  ASSERT_EQ(out.list.size(), 1u);
  const ContourGfExtend& r = *out.list[0].second;
  EXPECT_EQ(out.list[0].first, &contours[0]);
  EXPECT_EQ(r.area, 800);
  EXPECT_EQ(r.perimeter, 120);
  EXPECT_EQ(r.centerX, 30);  // rotated-rectangle centre (30, 20)
  EXPECT_EQ(r.centerY, 20);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 10);
  // The bounding box counts pixels at both ends: x runs from 10 to 50, so the width is 41 and
  // right, one past the end, is 51. The area and side ratio use the plain 40 by 20.
  EXPECT_EQ(r.right, 51);
  EXPECT_EQ(r.bottom, 31);
  EXPECT_EQ(r.width, 41);
  EXPECT_EQ(r.height, 21);
  EXPECT_DOUBLE_EQ(r.sideRatio, 20.0 / 40.0);
  EXPECT_DOUBLE_EQ(r.fillRatio, 800.0 / 800.0);
  // The patch at (30, 20) lies wholly on the coloured block.
  EXPECT_EQ(r.brightness, 66);
  // The shares are taken of the channel sum, 20 + 60 + 120 = 200.
  EXPECT_DOUBLE_EQ(r.redRatio, 120.0 / 200.0);
  EXPECT_DOUBLE_EQ(r.greenRatio, 60.0 / 200.0);
  EXPECT_DOUBLE_EQ(r.blueRatio, 20.0 / 200.0);
  EXPECT_EQ(r.index, 0);
}

TEST(ContourSelector, RejectsSmallAndEdgeContours) {
  cv::Mat image(100, 100, CV_8UC3, cv::Scalar(50, 50, 50));
  std::vector<std::vector<cv::Point>> contours = {
      box(10, 10, 4, 30),   // short side 4: rejected
      box(10, 10, 5, 5),    // exactly 5 x 5: accepted
      box(82, 10, 28, 10),  // centre x 96: 96 + 5 >= 100
      box(10, 82, 10, 28),  // centre y 96
      box(50, 50, 20, 20),  // accepted
  };
  Records out;
  ContourSelector().CalContoursGf(image, contours, out.list);
  ASSERT_EQ(out.list.size(), 2u);
  // The index is the position in the input, so rejected contours leave gaps: the two kept records
  // carry 1 and 4.
  EXPECT_EQ(out.list[0].second->index, 1);
  EXPECT_EQ(out.list[1].second->index, 4);

  // No contours add nothing, and the two records from the first call stay.
  std::vector<std::vector<cv::Point>> none;
  ContourSelector().CalContoursGf(image, none, out.list);
  EXPECT_EQ(out.list.size(), 2u);
}

TEST(ContourSelector, SelectsByInclusiveRange) {
  ContourGfExtend a, b, c;
  a.area = 999;
  b.area = 1000;
  c.area = 1001;
  c.sideRatio = std::nan("");
  // The records live on the stack and the lists only point to them, so a Records holder, which
  // deletes, must not be used here. The contour pointers may be null because selection reads
  // features only.
  ContourGfList in = {{nullptr, &a}, {nullptr, &b}, {nullptr, &c}};
  ContourSelector selector;

  ContourGfList exact;
  selector.SelectContour(in, exact, 1000, 1000, GF_AREA);
  ASSERT_EQ(exact.size(), 1u);
  EXPECT_EQ(exact[0].second, &b);

  ContourGfList unknownFlag;  // an unknown feature reads as 0.0
  selector.SelectContour(in, unknownFlag, -1, 1, static_cast<GF_FLAG>(16));
  EXPECT_EQ(unknownFlag.size(), 3u);
  ContourGfList nothing;
  selector.SelectContour(in, nothing, 1, 2, static_cast<GF_FLAG>(16));
  EXPECT_TRUE(nothing.empty());

  ContourGfList ratios;  // a non-number is never selected
  // Both comparisons with NaN are false, so even this huge range leaves out c.
  selector.SelectContour(in, ratios, -1e300, 1e300, GF_SIDE_RATIO);
  EXPECT_EQ(ratios.size(), 2u);

  ContourGfList appended = {{nullptr, &c}};  // out is not cleared first
  selector.SelectContour(in, appended, 999, 1000, GF_AREA);
  // The entry already there, plus areas 999 and 1000; 1001 is out of range.
  EXPECT_EQ(appended.size(), 3u);
}

TEST(Comparer, OrdersByOneFeature) {
  ContourGfExtend small, mid, big;
  small.area = 10, small.centerX = 300;
  mid.area = 20, mid.centerX = 100;
  big.area = 30, big.centerX = 200;
  ContourGfList list = {{nullptr, &mid}, {nullptr, &small}, {nullptr, &big}};
  // True sorts from the largest down, false from the smallest up.
  std::sort(list.begin(), list.end(), Comparer<GF_AREA, true>());
  EXPECT_EQ(list[0].second, &big);
  EXPECT_EQ(list[2].second, &small);
  std::sort(list.begin(), list.end(), Comparer<GF_CENTER_X, false>());
  EXPECT_EQ(list[0].second, &mid);
  EXPECT_EQ(list[2].second, &small);
  // std::sort needs a strict order: an element must not come before itself.
  const ContourGfPair same{nullptr, &big};
  EXPECT_FALSE((Comparer<GF_AREA, true>()(same, same)));
}
