// The values at shares of a plane's pixels under a mask.
#include <gtest/gtest.h>

#include "analysis/core/MaskedHistogram.h"

TEST(MaskedHistogram, CountsOnlyThePixelsUnderTheMaskAndAllForAnEmptyOne) {
  // A row 10, 20, ..., 100; the mask keeps the last four.
  cv::Mat plane(1, 10, CV_8UC1);
  for (int x = 0; x < 10; ++x) plane.at<uchar>(0, x) = static_cast<uchar>(10 * (x + 1));
  cv::Mat mask(1, 10, CV_8UC1, cv::Scalar(0));
  mask.colRange(6, 10).setTo(255);
  const MaskedHistogram masked(plane, mask), whole(plane, cv::Mat());
  EXPECT_EQ(4, masked.Total());
  EXPECT_EQ(10, whole.Total());
  // The pixel at a rank of the sorted ones: rank 0 the least, a fraction counts as the rank below.
  const struct {
    double rank;
    int maskedValue, wholeValue;
  } cases[] = {{0, 70, 10}, {1.5, 80, 20}, {3, 100, 40}, {9, 255, 100}, {10, 255, 255}};
  for (const auto& c : cases) {
    EXPECT_EQ(c.maskedValue, masked.ValueAbove(c.rank)) << c.rank;
    EXPECT_EQ(c.wholeValue, whole.ValueAbove(c.rank)) << c.rank;
  }
  // Nothing under the mask: no value is reached.
  EXPECT_EQ(255, MaskedHistogram(plane, cv::Mat(1, 10, CV_8UC1, cv::Scalar(0))).ValueAbove(0));
}
