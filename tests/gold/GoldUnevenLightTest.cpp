// The result window under uneven light: line candidates where a shadow reaches the window's end.
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "analysis/gold/LineProfile.h"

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
