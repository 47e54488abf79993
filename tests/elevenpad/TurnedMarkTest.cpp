// The mark-colour slices taken along a mark's own turn: exactly the box's slices for an unturned
// mark, only the mark's own pixels for a turned one.
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include <cmath>

#include "analysis/core/ImageLibCompat.h"
#include "analysis/elevenpad/TurnedMark.h"

namespace {

constexpr uchar LEFT_HUE = 110, RIGHT_HUE = 60;

// A mark of two halves (hues LEFT_HUE, RIGHT_HUE) on a background of hue 0, turned about its
// centre; its contour as the mask shows it.
struct DrawnMark {
  cv::Mat hue;
  std::vector<cv::Point> contour;
};

DrawnMark drawTurned(double degrees, cv::Size2f size) {
  DrawnMark m;
  m.hue = cv::Mat(160, 240, CV_8UC1, cv::Scalar(0));
  const cv::Point2d centre(120, 80);
  const double a = degrees * CV_PI / 180;
  const cv::Point2d along(std::cos(a), std::sin(a)), across(-std::sin(a), std::cos(a));
  const auto corner = [&](double u, double v) {
    const cv::Point2d p = centre + u * along + v * across;
    return cv::Point(cvRound(p.x), cvRound(p.y));
  };
  const double w = size.width / 2, h = size.height / 2;
  const std::vector<std::vector<cv::Point>> halves = {{corner(-w, -h), corner(0, -h), corner(0, h), corner(-w, h)},
                                                      {corner(0, -h), corner(w, -h), corner(w, h), corner(0, h)}};
  cv::fillPoly(m.hue, std::vector<std::vector<cv::Point>>{halves[0]}, cv::Scalar(LEFT_HUE));
  cv::fillPoly(m.hue, std::vector<std::vector<cv::Point>>{halves[1]}, cv::Scalar(RIGHT_HUE));
  cv::Mat mask = m.hue > 0;
  std::vector<std::vector<cv::Point>> contours;
  compat::findContours(mask, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);
  m.contour = contours.at(0);
  return m;
}

double share(const cv::Mat& hues, uchar hue) {
  return hues.empty() ? 0 : static_cast<double>(cv::countNonZero(hues == hue)) / static_cast<double>(hues.total());
}

}  // namespace

TEST(ElevenPadTurnedMark, AnUnturnedMarksSlicesAreItsBoxsSlices) {
  cv::Mat hue(60, 120, CV_8UC1);
  cv::randu(hue, 0, 256);
  const std::vector<cv::Point> contour = {{30, 20}, {89, 20}, {89, 39}, {30, 39}};
  const cv::Rect box = cv::boundingRect(contour);
  const TurnedMark mark(contour, cv::Point(0, 0));
  EXPECT_EQ(mark.Reach() & box, box);
  // The slices of the location procedure: from and width as fractions, truncated on the box.
  const double slices[][2] = {{0, 0.275}, {0.725, 0.275}, {0, 0.225}, {0.75, 0.25}, {0.71, 0.29000000000000004}};
  for (const auto& s : slices) {
    const cv::Rect slice(box.x + static_cast<int>(box.width * s[0]), box.y, static_cast<int>(box.width * s[1]),
                         box.height);
    const cv::Mat want = hue(slice).clone().reshape(1, 1);
    const cv::Mat got = mark.SliceHues(hue, cv::Point(0, 0), s[0], s[1]);
    ASSERT_EQ(got.size(), want.size()) << s[0];
    EXPECT_EQ(cv::norm(got, want, cv::NORM_INF), 0) << s[0];
  }
  // The hues of a plane cut from a larger one: its origin places it.
  const cv::Rect part(10, 5, 100, 50);
  const cv::Mat got = mark.SliceHues(hue(part), part.tl(), 0, 0.275);
  EXPECT_EQ(cv::norm(got, hue(cv::Rect(30, 20, 16, 20)).clone().reshape(1, 1), cv::NORM_INF), 0);
}

// The box of a turned mark takes in background at its corners and the far half's end in its
// first and last columns; the mark's own slices hold its own colours (but for the pixels its
// drawn edges cut).
TEST(ElevenPadTurnedMark, ATurnedMarksSlicesHoldItsOwnColours) {
  for (const double degrees : {-10.0, -6.0, 6.0, 10.0}) {
    const DrawnMark m = drawTurned(degrees, cv::Size2f(90, 30));
    const TurnedMark mark(m.contour, cv::Point(0, 0));
    const cv::Rect reach = mark.Reach(), box = cv::boundingRect(m.contour);
    EXPECT_EQ(reach & box, box) << degrees;
    const cv::Mat first = mark.SliceHues(m.hue(reach), reach.tl(), 0, 0.275);
    EXPECT_GE(share(first, LEFT_HUE), 0.93) << degrees;
    EXPECT_GE(share(mark.SliceHues(m.hue(reach), reach.tl(), 0.725, 0.275), RIGHT_HUE), 0.93) << degrees;
    // About as many pixels as the unturned mark's slice holds (24 x 30).
    EXPECT_NEAR(static_cast<double>(first.total()), 24 * 30, 0.15 * 24 * 30) << degrees;
    const cv::Mat boxSlice = m.hue(cv::Rect(box.x, box.y, static_cast<int>(box.width * 0.275), box.height));
    EXPECT_LT(share(boxSlice, LEFT_HUE), 0.8) << degrees;
  }
  // The contour found in an image whose origin lies elsewhere.
  const DrawnMark m = drawTurned(8, cv::Size2f(90, 30));
  std::vector<cv::Point> shifted;
  for (const cv::Point& p : m.contour) shifted.push_back(p + cv::Point(500, 300));
  const TurnedMark mark(shifted, cv::Point(-500, -300));
  EXPECT_GE(share(mark.SliceHues(m.hue, cv::Point(0, 0), 0, 0.275), LEFT_HUE), 0.93);
}
