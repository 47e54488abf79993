#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include <cstring>

#include "analysis/jni/PadColours.h"

namespace {

cv::Mat plane(std::initializer_list<std::pair<int, int>> valueCounts) {
  std::vector<uchar> pixels;
  for (auto [value, count] : valueCounts) pixels.insert(pixels.end(), count, static_cast<uchar>(value));
  return cv::Mat(pixels, true).reshape(1, 10);
}

// An RGBA strip image: background grey, 16 x 16 patches of the given colours centred on the
// given points (the blurs must not reach the 10 x 10 samples).
cv::Mat stripImage(const std::vector<std::pair<cv::Point, cv::Vec3b>>& patches) {
  cv::Mat image(40, 100, CV_8UC4, cv::Scalar(128, 128, 128, 255));
  for (const auto& [centre, rgb] : patches)
    image(cv::Rect(centre.x - 8, centre.y - 8, 16, 16)).setTo(cv::Scalar(rgb[0], rgb[1], rgb[2], 255));
  return image;
}

cv::Mat pointMatrix(const std::vector<cv::Point>& points) {
  cv::Mat m(2, 16, CV_32SC1, cv::Scalar(0));
  for (size_t i = 0; i < points.size(); ++i) {
    m.at<int>(0, static_cast<int>(i)) = points[i].x;
    m.at<int>(1, static_cast<int>(i)) = points[i].y;
  }
  return m;
}

// The six values of one uniform RGB colour, as the reading computes them.
std::vector<float> expectedRow(cv::Vec3b rgb) {
  cv::Mat pixel(1, 1, CV_8UC3, cv::Scalar(rgb[0], rgb[1], rgb[2])), hsv, lab;
  cv::cvtColor(pixel, hsv, cv::COLOR_RGB2HSV);
  cv::cvtColor(pixel, lab, cv::COLOR_RGB2Lab);
  const cv::Vec3b h = hsv.at<cv::Vec3b>(0, 0), l = lab.at<cv::Vec3b>(0, 0);
  return {float(h[0]), float(h[1]), float(h[2]), float(l[0]), float(l[1]), float(l[2])};
}

std::vector<float> row(const cv::Mat& output, int r) {
  return std::vector<float>(output.ptr<float>(r), output.ptr<float>(r) + 6);
}

}  // namespace

TEST(PadColours, PredOrdersByCount) {
  EXPECT_TRUE(pred({5, 1}, {2, 3}));
  EXPECT_FALSE(pred({2, 3}, {5, 3}));
  EXPECT_FALSE(pred({2, 4}, {5, 3}));
}

TEST(PadColours, HueModeIsSmoothedWithinTwo) {
  EXPECT_EQ(90, GetHModal(plane({{90, 100}})));
  // Tied counts: the lower hue is the mode, and 12 lies within its window.
  EXPECT_EQ(11, GetHModal(plane({{12, 50}, {10, 50}})));
  // No wrap-around: 179 is not within 2 of 0.
  EXPECT_EQ(0, GetHModal(plane({{0, 50}, {179, 50}})));
  // Mode 20; 21 counts, 23 lies outside, 40 too. (20*40 + 21*10) / 50 = 20.2
  EXPECT_EQ(20, GetHModal(plane({{20, 40}, {21, 10}, {23, 30}, {40, 20}})));
  EXPECT_EQ(21, GetHModal(plane({{20, 40}, {22, 40}, {60, 20}})));
}

TEST(PadColours, WhitebalanceMakesTheReferencePatchGrey) {
  cv::Mat image(20, 30, CV_8UC3, cv::Scalar(200, 100, 100));
  image.at<cv::Vec3b>(0, 29) = cv::Vec3b(30, 60, 90);
  Whitebalance(image, cv::Point(10, 10));
  // Gains 2/3, 4/3, 4/3.
  EXPECT_EQ(cv::Vec3b(133, 133, 133), image.at<cv::Vec3b>(10, 10));
  EXPECT_EQ(cv::Vec3b(20, 80, 120), image.at<cv::Vec3b>(0, 29));

  cv::Mat noRed(20, 20, CV_8UC3, cv::Scalar(0, 90, 150));
  noRed.at<cv::Vec3b>(0, 0) = cv::Vec3b(7, 90, 150);
  Whitebalance(noRed, cv::Point(10, 10));
  // Grey 80: the red channel keeps its values, the others get 80/90 and 80/150.
  EXPECT_EQ(cv::Vec3b(7, 80, 80), noRed.at<cv::Vec3b>(0, 0));
}

TEST(PadColours, ReadsEachPadAgainstAGreyReference) {
  const cv::Vec3b red(200, 40, 40), teal(40, 160, 200), grey(180, 180, 180);
  cv::Mat image = stripImage({{{10, 20}, red}, {{30, 20}, teal}, {{50, 20}, grey}});
  cv::Mat output(4, 6, CV_32FC1, cv::Scalar(-1));
  ReadHsvLabVals(pointMatrix({{10, 20}, {30, 20}, {50, 20}}), image, output);
  EXPECT_EQ(expectedRow(red), row(output, 0));
  EXPECT_EQ(expectedRow(teal), row(output, 1));
  EXPECT_EQ(std::vector<float>(6, -1), row(output, 2));
  EXPECT_EQ(std::vector<float>(6, -1), row(output, 3));
}

TEST(PadColours, TintedReferenceBalancesThePads) {
  // Reference (200, 100, 100): gains 2/3, 4/3, 4/3; the pad (150, 75, 75) turns grey (100).
  const cv::Vec3b pad(150, 75, 75), reference(200, 100, 100);
  cv::Mat image = stripImage({{{20, 20}, pad}, {{60, 20}, reference}});
  cv::Mat output(1, 6, CV_32FC1, cv::Scalar(-1));
  ReadHsvLabVals(pointMatrix({{20, 20}, {60, 20}}), image, output);
  EXPECT_EQ(expectedRow(cv::Vec3b(100, 100, 100)), row(output, 0));
  EXPECT_EQ(0.0f, output.at<float>(0, 1));
}

TEST(PadColours, PointsWithAZeroCoordinateDoNotCount) {
  const cv::Vec3b red(200, 40, 40), grey(180, 180, 180);
  cv::Mat image = stripImage({{{10, 20}, red}, {{50, 20}, grey}});
  cv::Mat points = pointMatrix({{0, 20}, {10, 20}, {30, 0}, {50, 20}});
  cv::Mat output(2, 6, CV_32FC1, cv::Scalar(-1));
  ReadHsvLabVals(points, image, output);
  EXPECT_EQ(expectedRow(red), row(output, 0));
  EXPECT_EQ(std::vector<float>(6, -1), row(output, 1));
}

TEST(PadColours, MatricesTooSmallOrNoPointsAreLeftAlone) {
  const cv::Vec3b grey(180, 180, 180);
  cv::Mat image = stripImage({{{10, 20}, grey}, {{30, 20}, grey}, {{50, 20}, grey}});
  const cv::Mat points = pointMatrix({{10, 20}, {30, 20}, {50, 20}});
  struct Case {
    const char* what;
    cv::Mat points, output;
  };
  const Case cases[] = {
      {"no counted point", pointMatrix({}), cv::Mat(2, 6, CV_32FC1, cv::Scalar(-1))},
      {"one row for two pads", points, cv::Mat(1, 6, CV_32FC1, cv::Scalar(-1))},
      {"five columns", points, cv::Mat(2, 5, CV_32FC1, cv::Scalar(-1))},
      {"ints, not floats", points, cv::Mat(2, 6, CV_32SC1, cv::Scalar(-1))},
      {"15 point columns", points.colRange(0, 15), cv::Mat(2, 6, CV_32FC1, cv::Scalar(-1))},
      {"one point row", points.rowRange(0, 1), cv::Mat(2, 6, CV_32FC1, cv::Scalar(-1))},
      {"float points", cv::Mat(2, 16, CV_32FC1, cv::Scalar(10)), cv::Mat(2, 6, CV_32FC1, cv::Scalar(-1))},
  };
  for (const Case& c : cases) {
    cv::Mat output = c.output.clone();
    ReadHsvLabVals(c.points, image, output);
    EXPECT_EQ(0, cv::norm(output, c.output, cv::NORM_INF)) << c.what;
  }
  cv::Mat output(2, 6, CV_32FC1, cv::Scalar(-1));
  ReadHsvLabVals(points, cv::Mat(), output);
  EXPECT_EQ(-1.0f, output.at<float>(0, 0));
}

TEST(PadColours, ASampleOutsideTheImageStopsTheReading) {
  const cv::Vec3b red(200, 40, 40), grey(180, 180, 180);
  cv::Mat image = stripImage({{{10, 20}, red}, {{50, 20}, grey}});
  cv::Mat output(3, 6, CV_32FC1, cv::Scalar(-1));
  EXPECT_THROW(ReadHsvLabVals(pointMatrix({{10, 20}, {97, 20}, {30, 20}, {50, 20}}), image, output), cv::Exception);
  EXPECT_EQ(expectedRow(red), row(output, 0));
  EXPECT_EQ(std::vector<float>(6, -1), row(output, 1));
  // A two-channel image is refused by the library before anything is written.
  cv::Mat twoChannels(40, 100, CV_8UC2, cv::Scalar(1));
  output.setTo(-1);
  EXPECT_THROW(ReadHsvLabVals(pointMatrix({{10, 20}, {50, 20}}), twoChannels, output), cv::Exception);
  EXPECT_EQ(-1.0f, output.at<float>(0, 0));
}

// The reading over windows around the squares equals the whole-photo reading bit for bit, on
// random photos (noise over blocks, so that the median and box filters change pixels) of small
// sizes where many squares touch the photo's edges, on views into larger photos, with three
// and four channels; squares partly outside make both refuse after the same rows.
TEST(PadColours, WindowedReadingEqualsTheWholePhotoReading) {
  cv::RNG rng(20240611);
  for (int round = 0; round < 400; ++round) {
    // Braces and separate statements: drawn in the same order by every compiler.
    const cv::Size size{rng.uniform(10, 60), rng.uniform(10, 60)};
    const int channels = rng.uniform(0, 4) == 0 ? 3 : 4;
    cv::Mat larger(size.height + 6, size.width + 6, CV_8UC(channels));
    rng.fill(larger, cv::RNG::UNIFORM, 0, 256);
    for (int block = 0; block < 6; ++block) {
      const cv::Point corner{rng.uniform(0, larger.cols), rng.uniform(0, larger.rows)};
      const cv::Size extent{rng.uniform(2, 20), rng.uniform(2, 20)};
      const int c0 = rng.uniform(0, 256), c1 = rng.uniform(0, 256), c2 = rng.uniform(0, 256);
      cv::rectangle(larger, cv::Rect(corner, extent), cv::Scalar(c0, c1, c2, 255), cv::FILLED);
    }
    const cv::Mat photo =
        rng.uniform(0, 2) ? larger(cv::Rect(cv::Point(3, 3), size)) : larger(cv::Rect(cv::Point(), size));
    std::vector<cv::Point> centres;
    const int count = rng.uniform(2, 17);
    const bool someOutside = rng.uniform(0, 8) == 0;
    for (int i = 0; i < count; ++i) {
      // Square corners from the photo's corner to its far edge; now and then one or more past it.
      const int slack = someOutside ? 3 : 0;
      const int x = rng.uniform(5 - slack, size.width - 5 + slack + 1);
      const int y = rng.uniform(5 - slack, size.height - 5 + slack + 1);
      centres.emplace_back(x, y);
      if (centres.back().x == 0 || centres.back().y == 0) centres.back() = cv::Point(5, 5);
    }
    cv::Mat windowed(15, 6, CV_32FC1, cv::Scalar(-1)), whole = windowed.clone();
    bool windowedThrew = false, wholeThrew = false;
    try {
      ReadHsvLabVals(pointMatrix(centres), photo, windowed);
    } catch (const cv::Exception&) {
      windowedThrew = true;
    }
    try {
      ReadHsvLabValsWholePhoto(pointMatrix(centres), photo, whole);
    } catch (const cv::Exception&) {
      wholeThrew = true;
    }
    ASSERT_EQ(wholeThrew, windowedThrew) << "round " << round;
    ASSERT_EQ(0, std::memcmp(whole.data, windowed.data, whole.total() * whole.elemSize())) << "round " << round;
  }
}
