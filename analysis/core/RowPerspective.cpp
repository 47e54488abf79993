#include "analysis/core/RowPerspective.h"

#include <algorithm>

namespace {

// Scales tried, either way: beyond a card turned 20 degrees at the closest framing.
constexpr double MOST_FAR_SCALE = 1.35;
constexpr double SCALE_STEP = 0.0025;
// Another scale must cover the pads better than the even row by this share of the contrast
// between the pads and the strip between them before it is taken.
constexpr double LEAST_GAIN = 0.1;
// The least relative depth at which a point is still mapped.
constexpr double MIN_DEPTH = 0.25;
// Pads darker than the strip by less than this (of 255) show no perspective to read.
constexpr double LEAST_CONTRAST = 4;

// How much darker each column of the row is than the white strip around it: 255 less the
// smallest channel (as pads of any colour show it), averaged over a band of half the pad size,
// taken relative to the brightest such column within a pad pitch, so that light falling off or a
// shadow along the strip weighs nothing; none over the marks themselves. Prefix sums, so that
// any window's mean costs two reads.
std::vector<double> rowDarknessSums(const cv::Mat& bgr, const MarkedRow& row) {
  const size_t length = static_cast<size_t>(row.span);
  std::vector<double> brightness(length, -1.0);
  const int half = std::max(1, row.padSize / 4);
  for (int t = row.clearFrom + 1; t < std::min(row.clearTo, row.span); ++t) {
    const int x = static_cast<int>(row.firstCentre.x) + t;
    const int y = static_cast<int>(row.firstCentre.y + row.slope * t);
    if (t < 0 || x < 0 || x >= bgr.cols) continue;
    double sum = 0;
    int n = 0;
    for (int v = std::max(0, y - half); v <= std::min(bgr.rows - 1, y + half); ++v, ++n) {
      const cv::Vec3b& p = bgr.at<cv::Vec3b>(v, x);
      sum += std::min({p[0], p[1], p[2]});
    }
    if (n) brightness[static_cast<size_t>(t)] = sum / n;
  }
  const int reach = std::max(1, static_cast<int>(row.padPitch));
  std::vector<double> sums(length + 1, 0.0);
  for (size_t t = 0; t < length; ++t) {
    double darkness = 0;
    if (brightness[t] >= 0) {
      double white = brightness[t];
      const size_t from = t > static_cast<size_t>(reach) ? t - reach : 0;
      for (size_t w = from; w < std::min(length, t + reach + 1); ++w) white = std::max(white, brightness[w]);
      if (white > 0) darkness = 255 * (1 - brightness[t] / white);
    }
    sums[t + 1] = sums[t] + darkness;
  }
  return sums;
}

}  // namespace

double PerspectiveAlong(double t, int span, double farScale) {
  if (farScale == 1.0 || span <= 0) return t;
  const double u = t / span;
  const double depth = (1 - u) * farScale + u;
  // Far past the marks the map runs out (the point would lie behind the camera): no such point
  // is a pad's or the white sample's on a card the far scales tried can show.
  if (depth < MIN_DEPTH) return t;
  return span * u / depth;
}

double MeasureFarScale(const cv::Mat& bgr, const MarkedRow& row, const std::vector<double>& evenCentres) {
  if (row.span <= 0 || row.padSize < 4 || bgr.type() != CV_8UC3 || evenCentres.empty()) return 1.0;
  const std::vector<double> sums = rowDarknessSums(bgr, row);
  const auto windowMean = [&](double centre, int half) {
    const int from = std::clamp(static_cast<int>(centre) - half, 0, row.span);
    const int to = std::clamp(static_cast<int>(centre) + half + 1, 0, row.span);
    return to > from ? (sums[static_cast<size_t>(to)] - sums[static_cast<size_t>(from)]) / (to - from) : 0.0;
  };
  const double pads = static_cast<double>(evenCentres.size());
  // How dark the pads' windows under a scale are, and how much darker than the strip after them.
  const auto cover = [&](double farScale, double& contrast) {
    double onPads = 0, between = 0;
    for (double even : evenCentres) {
      const double centre = PerspectiveAlong(even, row.span, farScale);
      onPads += windowMean(centre, row.padSize / 2);
      between += windowMean(centre + row.padPitch * 0.5, row.padSize / 8);
    }
    contrast = (onPads - between) / pads;
    return onPads / pads;
  };
  double contrast = 0, bestContrast = 0;
  const double even = cover(1.0, bestContrast);
  double best = even, bestScale = 1.0;
  for (double k = 1 / MOST_FAR_SCALE; k <= MOST_FAR_SCALE; k += SCALE_STEP) {
    const double c = cover(k, contrast);
    if (c > best) {
      best = c;
      bestScale = k;
      bestContrast = contrast;
    }
  }
  if (bestContrast < LEAST_CONTRAST || best - even < LEAST_GAIN * bestContrast) return 1.0;
  return bestScale;
}
