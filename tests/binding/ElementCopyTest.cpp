/*
 * Tests the helpers that move elements between a matrix and a plain buffer: the check of the start
 * position and depth, the raw byte copy, and the conversions from and to double. The matrices are
 * tiny, so the starts and lengths used fall on or just past their ends.
 */
#include <gtest/gtest.h>

#include "binding/ElementCopy.h"

using binding::CopyDirection;

// In a 2 x 3 matrix (1, 2) is the last valid start, and matching one of the listed depths is
// enough. The cube has an accepted depth but three dimensions, so a row and a column cannot
// address it.
TEST(ElementCopy, StartAndDepthChecks) {
  cv::Mat m(2, 3, CV_8UC1);
  EXPECT_TRUE(binding::acceptsElementCopy(&m, 1, 2, {CV_8U, CV_8S}));
  EXPECT_FALSE(binding::acceptsElementCopy(&m, 2, 0, {CV_8U, CV_8S}));
  EXPECT_FALSE(binding::acceptsElementCopy(&m, 0, 3, {CV_8U, CV_8S}));
  EXPECT_FALSE(binding::acceptsElementCopy(&m, -1, 0, {CV_8U, CV_8S}));
  EXPECT_FALSE(binding::acceptsElementCopy(&m, 0, 0, {CV_16U, CV_16S}));
  EXPECT_FALSE(binding::acceptsElementCopy(nullptr, 0, 0, {CV_8U}));
  int sizes[3] = {2, 2, 2};
  cv::Mat cube(3, sizes, CV_8UC1);
  EXPECT_FALSE(binding::acceptsElementCopy(&cube, 0, 0, {CV_8U}));
}

// Each element takes 3 * 2 = 6 bytes. From (1, 0) two elements remain, 12 bytes; from (0, 1) three
// remain, so 18 of the 40 bytes offered are copied.
TEST(ElementCopy, MultiChannelBytesAreClippedToTheMatrix) {
  cv::Mat m(2, 2, CV_16UC3, cv::Scalar(0));
  EXPECT_EQ(2u * 6, binding::bytesFrom(m, 1, 0));
  std::vector<uint16_t> in(20, 9);
  EXPECT_EQ(18u, binding::copyElements(m, 0, 1, in.data(), in.size() * 2, CopyDirection::IntoMatrix));
  EXPECT_EQ(cv::Vec3w(0, 0, 0), m.at<cv::Vec3w>(0, 0));
  EXPECT_EQ(cv::Vec3w(9, 9, 9), m.at<cv::Vec3w>(1, 1));
}

// Values are rounded first and then clamped to the depth's range: 127.5 would round to 128 and is
// stored as 127. Halves go to the even neighbour, so 2.5 becomes 2. A negative count writes
// nothing and returns 0.
TEST(ElementCopy, PutDoublesSaturatesPerDepth) {
  cv::Mat s8(1, 2, CV_8SC1), i32(1, 1, CV_32SC1), f64(1, 1, CV_64FC1);
  const double values[] = {-300.0, 127.5};
  EXPECT_EQ(2, binding::putDoubles(s8, 0, 0, values, 2));
  EXPECT_EQ(-128, s8.at<schar>(0, 0));
  EXPECT_EQ(127, s8.at<schar>(0, 1));
  const double big[] = {3e10, -3e10, 2.5};
  binding::putDoubles(i32, 0, 0, big, 1);
  EXPECT_EQ(INT32_MAX, i32.at<int>(0, 0));
  binding::putDoubles(i32, 0, 0, big + 1, 1);
  EXPECT_EQ(INT32_MIN, i32.at<int>(0, 0));
  binding::putDoubles(i32, 0, 0, big + 2, 1);
  EXPECT_EQ(2, i32.at<int>(0, 0));
  binding::putDoubles(f64, 0, 0, values + 1, 1);
  EXPECT_EQ(127.5, f64.at<double>(0, 0));
  EXPECT_EQ(0, binding::putDoubles(f64, 0, 0, values, -3));
}

TEST(ElementCopy, ElementsReadAsDoubles) {
  cv::Mat m(1, 1, CV_16SC2);
  m.at<cv::Vec2s>(0, 0) = cv::Vec2s(-5, 300);
  // The output needs one double for each channel, here two.
  double out[2];
  binding::elementAsDoubles(m, 0, 0, out);
  EXPECT_EQ(-5.0, out[0]);
  EXPECT_EQ(300.0, out[1]);
}
