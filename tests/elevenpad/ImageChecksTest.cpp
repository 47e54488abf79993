// White-balance decision and correction, mark brightness, rotation and the two auxiliary
// measures of the eleven-pad locator.
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "analysis/elevenpad/ImageLocation11i.h"
#include "analysis/elevenpad/ImageRotation.h"

namespace {

// A saturation plane whose most frequent value is modal (60 % of the pixels), the rest spread.
cv::Mat saturationWithMode(int modal) {
  cv::Mat sat(10, 10, CV_8UC1, cv::Scalar(modal));
  for (int i = 0; i < 40; ++i) sat.at<uchar>(i / 10, i % 10) = static_cast<uchar>(i * 6);
  return sat;
}

}  // namespace

TEST(ElevenPadAutoWhiteBalance, NeededWhenTheModalSaturationExceedsSixty) {
  ImageLocation11i loc;
  EXPECT_FALSE(loc.IsNeedAutoWb(saturationWithMode(60), cv::Mat()));
  EXPECT_TRUE(loc.IsNeedAutoWb(saturationWithMode(61), cv::Mat()));
  // 255 lies outside the histogram's range: an all-255 plane counts nothing, modal row 0.
  EXPECT_FALSE(loc.IsNeedAutoWb(cv::Mat(10, 10, CV_8UC1, cv::Scalar(255)), cv::Mat()));
  // A mask restricts the histogram.
  cv::Mat mask(10, 10, CV_8UC1, cv::Scalar(0));
  mask.rowRange(0, 4).setTo(255);
  EXPECT_FALSE(loc.IsNeedAutoWb(saturationWithMode(200), mask));
}

TEST(ElevenPadAutoWhiteBalance, ScalesEachChannelToTheGreyMean) {
  ImageLocation11i loc;
  cv::Mat grey(4, 4, CV_8UC3, cv::Scalar(90, 90, 90));
  grey.at<cv::Vec3b>(1, 1) = cv::Vec3b(10, 10, 10);
  const cv::Mat before = grey.clone();
  loc.AutoWhitebalance(grey);
  EXPECT_EQ(cv::norm(grey, before, cv::NORM_INF), 0);

  // Means 100, 150, 200: gains 1.5, 1, 0.75, in place in the caller's pixels.
  cv::Mat tinted(2, 2, CV_8UC3, cv::Scalar(100, 150, 200));
  cv::Mat view = tinted;
  loc.AutoWhitebalance(view);
  EXPECT_EQ(tinted.at<cv::Vec3b>(0, 0), cv::Vec3b(150, 150, 150));

  // A channel that is 0 everywhere stays 0.
  cv::Mat noBlue(2, 2, CV_8UC3, cv::Scalar(0, 120, 60));
  loc.AutoWhitebalance(noBlue);
  EXPECT_EQ(noBlue.at<cv::Vec3b>(1, 1), cv::Vec3b(0, 60, 60));
}

TEST(ElevenPadMarkBrightness, MayDifferBySixtyAtMost) {
  ImageLocation11i loc;
  cv::Mat a(3, 3, CV_8UC1, cv::Scalar(100));
  cv::Mat b160(3, 3, CV_8UC1, cv::Scalar(160)), b161(3, 3, CV_8UC1, cv::Scalar(161));
  EXPECT_TRUE(loc.IsInIntensityDiffR(a, b160));
  EXPECT_TRUE(loc.IsInIntensityDiffR(b160, a));
  EXPECT_FALSE(loc.IsInIntensityDiffR(a, b161));
}

TEST(ElevenPadRotation, QuarterTurnSwapsTheCanvas) {
  cv::Mat src(300, 200, CV_8UC3, cv::Scalar(10, 20, 30));
  cv::Mat dst;
  RotImg(src, dst, 90, cv::Point(100, 150), cv::Scalar(255, 255, 255));
  EXPECT_EQ(dst.size(), cv::Size(300, 200));

  // Angle 0: the same image on a canvas of the same size.
  cv::Mat marked(40, 60, CV_8UC3, cv::Scalar(0, 0, 0));
  marked.at<cv::Vec3b>(5, 7) = cv::Vec3b(255, 0, 0);
  RotImg(marked, dst, 0, cv::Point(30, 20), cv::Scalar(0, 0, 0));
  EXPECT_EQ(cv::norm(dst, marked, cv::NORM_INF), 0);

  // -270 on a portrait image, in place: landscape; the top row of the source ends at the left,
  // and what the turned image does not cover takes the border colour.
  cv::Mat portrait(40, 20, CV_8UC3, cv::Scalar(0, 0, 200));
  portrait.row(0).setTo(cv::Scalar(0, 200, 0));
  RotImg(portrait, portrait, -270, cv::Point(10, 20), cv::Scalar(255, 255, 255));
  ASSERT_EQ(portrait.size(), cv::Size(40, 20));
  EXPECT_EQ(portrait.at<cv::Vec3b>(10, 0), cv::Vec3b(0, 200, 0));
  EXPECT_EQ(portrait.at<cv::Vec3b>(10, 20), cv::Vec3b(0, 0, 200));
  EXPECT_EQ(portrait.at<cv::Vec3b>(0, 20), cv::Vec3b(255, 255, 255));

  // The member keeps the locator's interface and does the same; an empty source is left alone.
  ImageLocation11i loc;
  cv::Mat empty, untouched(2, 2, CV_8UC1, cv::Scalar(7));
  loc.RotImg(empty, untouched, 90, cv::Point(0, 0), cv::Scalar());
  EXPECT_EQ(untouched.at<uchar>(1, 1), 7);
}

TEST(ElevenPadRotation, MatrixMapsTheCornersOntoTheCanvas) {
  cv::Size canvas;
  const cv::Matx23d m = RotImgMatrix(cv::Size(200, 300), -270, cv::Point(100, 150), canvas);
  EXPECT_EQ(canvas, cv::Size(300, 200));
  // (x, y) goes to (y, 200 - x): the source's top-right corner to the top-left.
  const cv::Vec2d q = m * cv::Vec3d(199, 0, 1);
  EXPECT_NEAR(q[0], 0, 1e-9);
  EXPECT_NEAR(q[1], 1, 1e-9);
}

TEST(ElevenPadSharpness, MeanGradientOfAStepEdge) {
  ImageLocation11i loc;
  EXPECT_EQ(loc.TenegradImageDefinition(cv::Mat(10, 10, CV_8UC1, cv::Scalar(90))), 0.0);
  // A vertical step of 100: the two columns beside it respond with 400, saturated to 255.
  cv::Mat step(10, 10, CV_8UC1, cv::Scalar(0));
  step.colRange(5, 10).setTo(100);
  EXPECT_DOUBLE_EQ(loc.TenegradImageDefinition(step), 2 * 10 * 255 / 100.0);
}

TEST(ElevenPadThreshold, ThirdOfTheMaximumAboveTheModalValue) {
  ImageLocation11i loc;
  cv::Mat img(10, 10, CV_8UC1, cv::Scalar(20));
  img.at<uchar>(3, 3) = 200;
  EXPECT_DOUBLE_EQ(loc.GetThresholdValue(img, cv::Mat()), 0.33 * 200 + 20 + 1.0);
}
