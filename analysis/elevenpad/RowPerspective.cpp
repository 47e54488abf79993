#include "analysis/elevenpad/RowPerspective.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Scales tried, either way: up to a card turned about 20 degrees at the closest framing.
constexpr double MOST_FAR_SCALE = 1.35;
constexpr double SCALE_STEP = 0.0025;
// Another scale must cover the pads this much better than the even row, by this share of the
// contrast between the pads and the white strip, before it is taken.
constexpr double LEAST_GAIN = 0.1;

// Darkness of the row (255 less the smallest channel, as pads of any colour show it) averaged
// over a band of half the pad size, at every column from the first mark's centre to the last
// one's; none over the marks themselves. Prefix sums, so that any window's mean costs two reads.
std::vector<double> rowDarknessSums(const cv::Mat& regionBgr, cv::Point origin, const PadRow& row,
                                    const ContourGf& first, const ContourGf& last) {
  const int length = row.span;
  std::vector<double> sums(static_cast<size_t>(length) + 1, 0.0);
  const int half = std::max(1, row.padSize / 4);
  for (int t = 0; t < length; ++t) {
    const int x = first.centerX + t - origin.x;
    const int y = static_cast<int>(first.centerY + row.slope * t) - origin.y;
    double darkness = 0;
    int n = 0;
    if (x >= 0 && x < regionBgr.cols && first.centerX + t > first.right && first.centerX + t < last.left) {
      for (int v = std::max(0, y - half); v <= std::min(regionBgr.rows - 1, y + half); ++v, ++n) {
        const cv::Vec3b& p = regionBgr.at<cv::Vec3b>(v, x);
        darkness += 255 - std::min({p[0], p[1], p[2]});
      }
    }
    sums[static_cast<size_t>(t) + 1] = sums[static_cast<size_t>(t)] + (n ? darkness / n : 0);
  }
  return sums;
}

}  // namespace

double MeasureFarScale(const cv::Mat& regionBgr, cv::Point origin, const PadRow& row, const ContourGf& first,
                       const ContourGf& last, int padCount) {
  if (row.span <= 0 || row.padSize < 4 || regionBgr.type() != CV_8UC3) return 1.0;
  const std::vector<double> sums = rowDarknessSums(regionBgr, origin, row, first, last);
  const auto windowMean = [&](double centre, int half) {
    const int from = std::clamp(static_cast<int>(centre) - half, 0, row.span);
    const int to = std::clamp(static_cast<int>(centre) + half + 1, 0, row.span);
    return to > from ? (sums[static_cast<size_t>(to)] - sums[static_cast<size_t>(from)]) / (to - from) : 0.0;
  };
  // How well the pads' boxes under a scale cover dark pads, against the strip between them.
  const auto cover = [&](double farScale, double& contrast) {
    PadRow trial = row;
    trial.farScale = farScale;
    double onPads = 0, between = 0;
    for (int i = 1; i <= padCount; ++i) {
      const cv::Rect pad = PadRect(trial, first, i);
      const double centre = pad.x + pad.width * 0.5 - first.centerX;
      onPads += windowMean(centre, row.padSize / 2);
      const double next = centre + (row.pitch + row.markGap) * 0.5;
      between += windowMean(next, row.padSize / 8);
    }
    contrast = (onPads - between) / padCount;
    return onPads / padCount;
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
  if (bestContrast <= 0 || best - even < LEAST_GAIN * bestContrast) return 1.0;
  return bestScale;
}
