#include "analysis/gold/TestSideReading.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "analysis/gold/LineProfile.h"

namespace {

// Dips and light as natural logarithms, shares of the side's own level. A test line of a tenth
// of the ink dips the green by 0.04 or more, a twentieth by 0.02; a blank side, under grain of up
// to 8 at white or a JPEG down to quality 20, by under 0.01.
constexpr double LEAST_LINE_DIP = 0.015, MOST_BLANK_DIP = 0.01;
// Grain and a JPEG vary an evenly lit side by under 0.005; a shadow's edge taking 0.2 of the
// light by 0.2. Where the light varies more, a line on the edge's slope dips nowhere in green,
// but its green against red, which the light scales alike, does, below the colour on both sides
// a line width away once the colour's smooth trend is taken out: a tenth of the ink by 0.03 or
// more, a twentieth by 0.017. A blank side's colour still varies: a shadow's edge, a camera's
// grain and a JPEG's coarse colour leave dips of up to 0.011 at a line's width, most of them
// away from where the card prints the test line. Under even light the colour is not read: a
// JPEG's coarse colour puts false dips of up to 0.04 into it.
constexpr double MOST_EVEN_LIGHT = 0.03;
constexpr double LEAST_COLOUR_DIP = 0.01, MOST_BLANK_COLOUR_DIP = 0.0075;

struct SideProfiles {
  std::vector<double> brightness;  // log of each column's green
  std::vector<double> colour;      // log of each column's green over its red
};

// Each column summed and smoothed over half a line's width: a line is as wide, the grain is not.
SideProfiles profilesOf(const cv::Mat& window, const cv::Rect& side, int lineWidth) {
  cv::Mat sums;
  cv::reduce(window(side), sums, 0, cv::REDUCE_SUM, CV_64F);
  cv::blur(sums, sums, cv::Size(std::max(3, lineWidth / 2), 1), cv::Point(-1, -1), cv::BORDER_REPLICATE);
  SideProfiles p;
  for (int x = 0; x < sums.cols; ++x) {
    const cv::Vec3d& s = sums.at<cv::Vec3d>(0, x);
    // One count more keeps a black column finite.
    p.brightness.push_back(std::log(s[1] + 1));
    p.colour.push_back(std::log((s[1] + 1) / (s[2] + 1)));
  }
  return p;
}

// The columns of the side, as its profile's indices, a test line's centre may lie on.
std::pair<size_t, size_t> centresAllowed(const cv::Rect& side, int lineWidth, int testCentre) {
  const int from = std::clamp(testCentre - lineWidth - side.x, 0, side.width);
  const int to = std::clamp(testCentre + lineWidth + 1 - side.x, from, side.width);
  return {static_cast<size_t>(from), static_cast<size_t>(to)};
}

// How far the colour dips at a line's width between brighter colour on both sides, its trend
// across the side taken out, centred where the test line may lie.
double colourLineDip(const std::vector<double>& colour, int lineWidth, std::pair<size_t, size_t> centres) {
  const std::vector<double> rest = WithoutSmoothTrend(colour);
  return DeepestLineDip(rest, lineWidth, centres.first, centres.second);
}

}  // namespace

TestSideReading ReadTestSide(const cv::Mat& window, const cv::Rect& side, int lineWidth, int testCentre) {
  if (side.width < 3 * std::max(1, lineWidth)) return TestSideReading::Undecided;
  const SideProfiles p = profilesOf(window, side, lineWidth);
  const auto centres = centresAllowed(side, lineWidth, testCentre);
  const double dip = DipBetween(p.brightness, centres.first, centres.second);
  const auto [lowest, highest] = std::minmax_element(p.brightness.begin(), p.brightness.end());
  // What the light varies by across the side, beyond a line's own dip.
  const bool evenLight = *highest - *lowest - dip < MOST_EVEN_LIGHT;
  const double colourDip = evenLight ? 0.0 : colourLineDip(p.colour, lineWidth, centres);
  if (dip >= LEAST_LINE_DIP || colourDip >= LEAST_COLOUR_DIP) return TestSideReading::Line;
  if (dip < MOST_BLANK_DIP && colourDip < MOST_BLANK_COLOUR_DIP) return TestSideReading::Blank;
  return TestSideReading::Undecided;
}
