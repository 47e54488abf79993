/*
 * Pins the compat wrappers to the results of the older OpenCV where the installed library differs.
 * The rectangle tests compare compat::minAreaRect both with the library's answer, converted to the
 * old angle convention, and with hand-worked values. The others check contour finding, exception
 * text, image reading flags and colour conversion, each on a tiny input with known results.
 */
#include <gtest/gtest.h>

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

#include "analysis/core/ImageLibCompat.h"

namespace {

// 4.6's rectangle in 3.0's angle convention, for hulls of three or more points.
cv::RotatedRect libraryRectIn30Convention(const std::vector<cv::Point>& points) {
  // Both conventions describe the same rectangle. From 90 to -90 is a half turn, which keeps the
  // sides; any other angle above 0 goes back a quarter turn, which exchanges them. So 60 x 20 at
  // 30 degrees becomes 20 x 60 at -60.
  cv::RotatedRect r = cv::minAreaRect(points);
  if (r.angle == 90.f) return {r.center, r.size, -90.f};
  if (r.angle == 0.f) return r;
  return {r.center, cv::Size2f(r.size.height, r.size.width), r.angle - 90.f};
}

std::vector<cv::Point2f> sortedCorners(const cv::RotatedRect& r) {
  cv::Point2f c[4];
  r.points(c);
  std::vector<cv::Point2f> v(c, c + 4);
  // Comparing x in hundredths keeps rounding noise from deciding the order: 10.001 and 10.002 both
  // round to 1000, so y decides.
  std::sort(v.begin(), v.end(), [](const cv::Point2f& a, const cv::Point2f& b) {
    return std::lround(a.x * 100) != std::lround(b.x * 100) ? a.x < b.x : a.y < b.y;
  });
  return v;
}

// Looks for a counterpart to each corner of a anywhere in b, since the two rectangles may start at
// different corners. The tolerance applies to x and y separately.
bool sameCorners(const cv::RotatedRect& a, const cv::RotatedRect& b, float tolerance) {
  std::vector<cv::Point2f> ca = sortedCorners(a), cb = sortedCorners(b);
  for (const cv::Point2f& p : ca) {
    bool matched = std::any_of(cb.begin(), cb.end(), [&](const cv::Point2f& q) {
      return std::abs(p.x - q.x) <= tolerance && std::abs(p.y - q.y) <= tolerance;
    });
    if (!matched) return false;
  }
  return true;
}

}  // namespace

TEST(MinAreaRect, AgreesWithLibraryOnRandomPointSets) {
  // The fixed seed makes each run draw the same sets, so a trial number in a failure message can
  // be reproduced.
  cv::RNG rng(20261215);
  int compared = 0, sameRectangle = 0;
  for (int trial = 0; trial < 4000; ++trial) {
    const int n = rng.uniform(3, 40);
    const int spread = rng.uniform(5, 400);
    std::vector<cv::Point> points;
    for (int i = 0; i < n; ++i) {
      // One draw per statement, so that every compiler makes the same points (y first, as before).
      const int y = rng.uniform(0, spread / 2 + 3);
      points.emplace_back(rng.uniform(0, spread), y);
    }
    std::vector<cv::Point> hull;
    cv::convexHull(points, hull);
    // Hulls without area are left out, because the conversion above holds only for three or more
    // hull points. Such inputs have their own cases in HandWorkedCases.
    if (hull.size() < 3 || cv::contourArea(hull) < 1.0) continue;
    ++compared;

    const cv::RotatedRect ours = compat::minAreaRect(points);
    const cv::RotatedRect theirs = libraryRectIn30Convention(points);
    const float area = ours.size.area();
    // The smallest area is unique even when the rectangle is not, so it must agree in every trial,
    // within a thousandth of itself.
    ASSERT_NEAR(area, theirs.size.area(), 1e-3 * area + 1e-3) << "trial " << trial;
    ASSERT_GE(ours.angle, -90.f) << "trial " << trial;
    ASSERT_LT(ours.angle, 0.5f) << "trial " << trial;  // -0 for some axis-aligned boxes
    // The tolerance grows with the coordinates: a spread of 400 allows 0.04 + 0.001 pixels.
    if (sameCorners(ours, theirs, 1e-2f * spread / 100 + 1e-3f)) ++sameRectangle;
  }
  // Makes sure the skipped hulls have not emptied the comparison.
  ASSERT_GT(compared, 3500);
  // Only boxes with two candidates of equal area may come out as the other one.
  EXPECT_GE(sameRectangle, compared * 99 / 100);
}

TEST(MinAreaRect, HandWorkedCases) {
  struct Case {
    const char* name;
    std::vector<cv::Point> points;
    cv::Point2f centre;
    cv::Size2f size;
    float angle;
  };
  // Points without area give a segment: the width is its length, the height 0, and the angle its
  // own direction, which may therefore be positive. From (0, 0) to (10, 5) that is sqrt(125) =
  // 11.18 at atan(5 / 10) = 26.57 degrees. Real rectangles stay at -90 or above and below 0.
  const Case cases[] = {
      {"one point", {{3, 4}}, {3, 4}, {0, 0}, 0},
      {"two points level", {{0, 0}, {10, 0}}, {5, 0}, {10, 0}, 0},
      {"two points vertical", {{0, 0}, {0, 10}}, {0, 5}, {10, 0}, 90},
      {"two points rising", {{0, 0}, {10, 5}}, {5, 2.5f}, {11.1803398f, 0}, 26.5650512f},
      {"collinear", {{0, 0}, {5, 5}, {10, 10}}, {5, 5}, {14.1421356f, 0}, 45},
      // An axis-aligned box comes out as -90 with the sides exchanged, as 3.0 gave it here.
      {"axis aligned", {{0, 0}, {20, 0}, {20, 10}, {0, 10}}, {10, 5}, {10, 20}, -90},
      {"square", {{0, 0}, {8, 0}, {8, 8}, {0, 8}}, {4, 4}, {8, 8}, -90},
      {"tilted 45", {{10, 0}, {20, 10}, {10, 20}, {0, 10}}, {10, 10}, {14.1421356f, 14.1421356f}, -45},
  };
  for (const Case& c : cases) {
    const cv::RotatedRect r = compat::minAreaRect(c.points);
    EXPECT_NEAR(r.center.x, c.centre.x, 1e-4) << c.name;
    EXPECT_NEAR(r.center.y, c.centre.y, 1e-4) << c.name;
    EXPECT_NEAR(r.size.width, c.size.width, 1e-4) << c.name;
    EXPECT_NEAR(r.size.height, c.size.height, 1e-4) << c.name;
    EXPECT_NEAR(r.angle, c.angle, 1e-4) << c.name;
  }
}

TEST(MinAreaRect, TiltedBothWaysGiveAnglesInTheOldRange) {
  for (double degrees : {-30.0, -10.0, 10.0, 30.0}) {
    const cv::RotatedRect drawn(cv::Point2f(100, 80), cv::Size2f(60, 20), static_cast<float>(degrees));
    cv::Point2f corners[4];
    drawn.points(corners);
    std::vector<cv::Point2f> points(corners, corners + 4);
    const cv::RotatedRect r = compat::minAreaRect(points);
    EXPECT_GE(r.angle, -90.f);
    EXPECT_LT(r.angle, 0.f);
    EXPECT_NEAR(r.size.area(), 1200.f, 0.5f);
    EXPECT_NEAR(r.center.x, 100.f, 1e-3);
    EXPECT_NEAR(r.center.y, 80.f, 1e-3);
    // The same rectangle: either the drawn angle with the sides kept, or turned a quarter.
    const double expected = degrees < 0 ? degrees : degrees - 90;
    EXPECT_NEAR(r.angle, expected, 1e-3) << degrees;
    // The expected width: drawn at -30 it stays 60, while drawn at 10 the angle becomes -80 and
    // the width is the short side, 20.
    const float longSideFirst = degrees < 0 ? 60.f : 20.f;
    EXPECT_NEAR(r.size.width, longSideFirst, 1e-3) << degrees;
  }
}

TEST(FindContours, ClearsTheFrameAsBefore) {
  cv::Mat white(6, 8, CV_8UC1, cv::Scalar(255));
  std::vector<std::vector<cv::Point>> contours;
  compat::findContours(white, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);
  ASSERT_EQ(contours.size(), 1u);
  const cv::Rect box = cv::boundingRect(contours[0]);
  // The outermost pixels are set to zero before the search, so an all-white 8 x 6 image leaves a 6
  // x 4 block starting at (1, 1).
  EXPECT_EQ(box, cv::Rect(1, 1, 6, 4));
  EXPECT_EQ(white.at<uchar>(0, 3), 0);  // changed in place
  EXPECT_EQ(white.at<uchar>(2, 3), 255);
}

TEST(FindContours, OffsetIsAdded) {
  cv::Mat image(20, 20, CV_8UC1, cv::Scalar(0));
  cv::rectangle(image, cv::Rect(5, 6, 4, 3), cv::Scalar(255), cv::FILLED);
  std::vector<std::vector<cv::Point>> contours;
  std::vector<cv::Vec4i> hierarchy;
  compat::findContours(image, contours, hierarchy, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE, cv::Point(100, 200));
  ASSERT_EQ(contours.size(), 1u);
  EXPECT_EQ(cv::boundingRect(contours[0]), cv::Rect(105, 206, 4, 3));
  // Next, previous, child and parent are all -1, as the contour is the only one.
  EXPECT_EQ(hierarchy[0], cv::Vec4i(-1, -1, -1, -1));
}

TEST(Describe, WritesTheOldExceptionText) {
  try {
    cv::Mat m(2, 2, CV_8UC1);
    cv::Mat outside = m(cv::Rect(1, 1, 5, 5));
    (void)outside;
    FAIL() << "the library accepted a region outside the matrix";
  } catch (const cv::Exception& e) {
    const std::string text = compat::describe(e);
    // rfind limited to position 0 tests that the text starts with this prefix.
    EXPECT_EQ(text.rfind(e.file + ":" + std::to_string(e.line) + ": error: (-215) ", 0), 0u) << text;
    EXPECT_NE(text.find(" in function " + e.func + "\n"), std::string::npos) << text;
    // The library's own 4.x message starts with its name and version, which the old text did not
    // have.
    EXPECT_EQ(text.find("OpenCV("), std::string::npos) << text;
  }
  const cv::Exception noFunction(-5, "bad argument", "", "f.cpp", 12);
  EXPECT_EQ(compat::describe(noFunction), "f.cpp:12: error: (-5) bad argument\n");
}

TEST(ImreadFlags, IgnoresTheOrientationTagUnlessUnchanged) {
  EXPECT_EQ(compat::imreadFlags(cv::IMREAD_COLOR), cv::IMREAD_COLOR | cv::IMREAD_IGNORE_ORIENTATION);
  EXPECT_EQ(compat::imreadFlags(cv::IMREAD_GRAYSCALE), cv::IMREAD_GRAYSCALE | cv::IMREAD_IGNORE_ORIENTATION);
  // IMREAD_UNCHANGED is -1 with all bits set, so adding the orientation flag would not alter it.
  EXPECT_EQ(compat::imreadFlags(cv::IMREAD_UNCHANGED), cv::IMREAD_UNCHANGED);
}

TEST(PremultipliedToStraight, WrapsInvalidPixelsAsBefore) {
  cv::Mat src(1, 3, CV_8UC4);
  src.at<cv::Vec4b>(0, 0) = cv::Vec4b(50, 100, 0, 100);  // valid
  src.at<cv::Vec4b>(0, 1) = cv::Vec4b(200, 10, 0, 100);  // colour above alpha
  src.at<cv::Vec4b>(0, 2) = cv::Vec4b(7, 8, 9, 0);       // transparent
  cv::Mat dst;
  compat::premultipliedToStraight(src, dst);
  // Each colour is (c * 255 + alpha / 2) / alpha in whole numbers, cut to its low byte: (50 * 255
  // + 50) / 100 = 128. Alpha 0 gives zeros, as there is nothing to divide by.
  EXPECT_EQ(dst.at<cv::Vec4b>(0, 0), cv::Vec4b(128, 255, 0, 100));
  EXPECT_EQ(dst.at<cv::Vec4b>(0, 1), cv::Vec4b(254, 26, 0, 100));  // (200*255+50)/100 = 510 -> 254
  EXPECT_EQ(dst.at<cv::Vec4b>(0, 2), cv::Vec4b(0, 0, 0, 0));
}

TEST(CvtColor, ChannelCodesTakeOnlyColourSources) {
  cv::Mat rgb(2, 2, CV_8UC3, cv::Scalar(1, 2, 3)), out;
  compat::cvtColor(rgb, out, cv::COLOR_RGBA2BGRA);
  // The code names four channels but the source has three: the colours are exchanged and the alpha
  // is filled with 255.
  EXPECT_EQ(out.at<cv::Vec4b>(1, 1), cv::Vec4b(3, 2, 1, 255));
  cv::Mat grey(2, 2, CV_8UC1, cv::Scalar(9));
  for (int code : {cv::COLOR_BGR2BGRA, cv::COLOR_BGRA2BGR, cv::COLOR_RGBA2BGRA})
    EXPECT_THROW(compat::cvtColor(grey, out, code), cv::Exception) << code;
  compat::cvtColor(grey, out, cv::COLOR_GRAY2BGR);  // other codes as the library has them
  EXPECT_EQ(out.channels(), 3);
}
