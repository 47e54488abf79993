// How a mark's width changes along it, carried to another place on its axis.
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include <cmath>
#include <vector>

#include "analysis/gold/MarkTaper.h"

namespace {

// A mask holding one mark `length` long, `leftWidth` wide at its left end and `rightWidth` at its
// right, centred at (450, 250) and turned by `degrees`.
cv::Mat taperedMark(double length, double leftWidth, double rightWidth, double degrees) {
  cv::Mat mask(500, 900, CV_8UC1, cv::Scalar(0));
  const double t = degrees * CV_PI / 180;
  const cv::Point2d centre(450, 250), along(std::cos(t), std::sin(t)), across(-std::sin(t), std::cos(t));
  const auto at = [&](double u, double v) {
    const cv::Point2d p = centre + u * along + v * across;
    return cv::Point(cvRound(p.x), cvRound(p.y));
  };
  const double h = length / 2;
  const std::vector<cv::Point> corners = {at(-h, -leftWidth / 2), at(h, -rightWidth / 2), at(h, rightWidth / 2),
                                          at(-h, leftWidth / 2)};
  cv::fillConvexPoly(mask, corners, cv::Scalar(255));
  return mask;
}

cv::Point2f onAxis(double distance, double degrees) {
  const double t = degrees * CV_PI / 180;
  return {static_cast<float>(450 + distance * std::cos(t)), static_cast<float>(250 + distance * std::sin(t))};
}

}  // namespace

TEST(GoldMarkTaper, WidthCarriedAlongTheMarksOwnNarrowing) {
  // Widths 44 and 52 at the ends of a 240-long mark: 48 at its centre, 36 at 360 to the left,
  // 60 at 360 to the right. A rectangle stays as wide everywhere.
  const struct {
    double left, right, degrees, distance, carried;
  } cases[] = {{44, 52, 0, -360, 0.75},  {44, 52, 0, 360, 1.25}, {44, 52, 8, -360, 0.75},
               {52, 44, -8, -360, 1.25}, {48, 48, 0, -360, 1.0}, {48, 48, 10, 360, 1.0}};
  for (const auto& c : cases) {
    const cv::RotatedRect mark(cv::Point2f(450, 250), cv::Size2f(240, 48), static_cast<float>(c.degrees));
    const cv::Mat mask = taperedMark(240, c.left, c.right, c.degrees);
    EXPECT_NEAR(MarkWidthCarried(mask, mark, onAxis(c.distance, c.degrees)), c.carried, 0.02)
        << c.left << " to " << c.right << " at " << c.degrees << " degrees";
  }
  // An upright rectangle (angle -90: its width across) reads the same as a lying one.
  const cv::RotatedRect upright(cv::Point2f(450, 250), cv::Size2f(48, 240), -90);
  EXPECT_NEAR(MarkWidthCarried(taperedMark(240, 44, 52, 0), upright, onAxis(-360, 0)), 0.75, 0.02);
}

TEST(GoldMarkTaper, TooLittleMarkToTellCarriesNothing) {
  const cv::RotatedRect mark(cv::Point2f(450, 250), cv::Size2f(240, 48), 0);
  // No mask, no mark in it, or a mark too short to measure along.
  EXPECT_EQ(MarkWidthCarried(cv::Mat(), mark, onAxis(-360, 0)), 1.0);
  EXPECT_EQ(MarkWidthCarried(cv::Mat(500, 900, CV_8UC1, cv::Scalar(0)), mark, onAxis(-360, 0)), 1.0);
  const cv::RotatedRect stub(cv::Point2f(450, 250), cv::Size2f(8, 6), 0);
  EXPECT_EQ(MarkWidthCarried(taperedMark(8, 6, 3, 0), stub, onAxis(-360, 0)), 1.0);
}
