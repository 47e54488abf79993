#include "analysis/gold/LineProfile.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>

namespace {

// The lines' threshold finds what lies 4 below its neighbourhood's mean; a shadow's edge traps
// none of that between two brighter sides.
constexpr double LEAST_CANDIDATE_DIP = 2.0;

}  // namespace

std::vector<double> ColumnProfile(const cv::Mat& plane) {
  cv::Mat columns;
  cv::reduce(plane, columns, 0, cv::REDUCE_AVG, CV_64F);
  return std::vector<double>(columns.begin<double>(), columns.end<double>());
}

double DipBetween(const std::vector<double>& profile, size_t from, size_t to) {
  const size_t n = profile.size();
  to = std::min(to, n);
  std::vector<double> highestBefore(n), highestAfter(n);
  for (size_t i = 0; i < n; ++i) highestBefore[i] = std::max(profile[i], i ? highestBefore[i - 1] : profile[i]);
  for (size_t i = n; i-- > 0;) highestAfter[i] = std::max(profile[i], i + 1 < n ? highestAfter[i + 1] : profile[i]);
  double deepest = 0;
  for (size_t i = from; i < to; ++i)
    deepest = std::max(deepest, std::min(highestBefore[i], highestAfter[i]) - profile[i]);
  return deepest;
}

std::vector<double> WithoutSmoothTrend(const std::vector<double>& profile) {
  const int n = static_cast<int>(profile.size());
  if (n < 3) return std::vector<double>(profile.size(), 0.0);
  // Columns mapped to -1..1 keep the normal equations well conditioned.
  cv::Mat powers(n, 3, CV_64F), values(n, 1, CV_64F);
  for (int i = 0; i < n; ++i) {
    const double t = 2.0 * i / (n - 1) - 1;
    powers.at<double>(i, 0) = 1;
    powers.at<double>(i, 1) = t;
    powers.at<double>(i, 2) = t * t;
    values.at<double>(i) = profile[i];
  }
  cv::Mat coefficients;
  cv::solve(powers, values, coefficients, cv::DECOMP_SVD);
  const cv::Mat trend = powers * coefficients;
  std::vector<double> rest(profile.size());
  for (int i = 0; i < n; ++i) rest[i] = profile[i] - trend.at<double>(i);
  return rest;
}

double DeepestLineDip(const std::vector<double>& profile, int lineWidth, size_t from, size_t to) {
  const size_t w = static_cast<size_t>(std::max(1, lineWidth));
  double deepest = 0;
  for (size_t i = std::max(from, w); i < to && i + w < profile.size(); ++i)
    deepest = std::max(deepest, std::min(profile[i - w], profile[i + w]) - profile[i]);
  return deepest;
}

bool DarkerThanBothSides(const cv::Mat& plane, const cv::Rect& candidate) {
  const cv::Rect box = candidate & cv::Rect(0, 0, plane.cols, plane.rows);
  // A shadow's dark side reaching the window's end is darker than the window only on one side:
  // near an end the sides are what the window holds.
  const int before = std::min(box.width, box.x), after = std::min(box.width, plane.cols - box.x - box.width);
  if (box.empty() || before == 0 || after == 0) return false;
  const cv::Rect around(box.x - before, box.y, box.width + before + after, box.height);
  const std::vector<double> profile = ColumnProfile(plane(around));
  return DipBetween(profile, before, before + box.width) >= LEAST_CANDIDATE_DIP;
}
