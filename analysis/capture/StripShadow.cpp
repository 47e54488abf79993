#include "analysis/capture/StripShadow.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

#include "analysis/capture/Percentile.h"

namespace {

constexpr int SEGMENTS = 6;
// The band reaches this many largest-mark sizes to either side of the axis.
constexpr double BAND_HALF_WIDTH = 1.0;
// The paper's level of a segment: its bright pixels, above pads and print.
constexpr double PAPER_SHARE = 0.9;
constexpr int MIN_SEGMENT_PIXELS = 20;
// A gold card's test patch is a line's width, about a fiftieth of the marks' span, and a mark's
// height across; the band reaches a mark's height to either side so that a line leaves paper
// in every window.
constexpr double PATCH_SHARE_OF_SPAN = 0.02;
constexpr double MIN_PATCH_PIXELS = 2;

// Where a box lies along the axis, from the marks' centre.
std::pair<double, double> alongAxis(const cv::Rect& box, const MarkEvidence& marks) {
  double lo = 1e9, hi = -1e9;
  for (const cv::Point2d corner :
       {cv::Point2d(box.x, box.y), cv::Point2d(box.x + box.width, box.y), cv::Point2d(box.x, box.y + box.height),
        cv::Point2d(box.x + box.width, box.y + box.height)}) {
    const double t = (corner - marks.centre).dot(marks.direction);
    lo = std::min(lo, t);
    hi = std::max(hi, t);
  }
  return {lo, hi};
}

}  // namespace

std::vector<double> StripShadow::levels(const cv::Mat& value, const MarkEvidence& marks, double from, double to,
                                        int count, double near, double far) {
  const cv::Point2d along = marks.direction, across(-along.y, along.x);
  const double step = (to - from) / count;
  const cv::Rect inside(0, 0, value.cols, value.rows);
  std::vector<double> result;
  for (int i = 0; i < count; ++i) {
    const cv::Point2d start = marks.centre + (from + i * step) * along, end = start + step * along;
    const std::vector<cv::Point2d> corners = {start + near * across, end + near * across, end + far * across,
                                              start + far * across};
    std::vector<cv::Point> polygon;
    polygon.reserve(corners.size());
    for (const cv::Point2d& p : corners) polygon.emplace_back(cvRound(p.x), cvRound(p.y));
    const cv::Rect box = cv::boundingRect(polygon) & inside;
    result.push_back(-1);
    if (box.area() < MIN_SEGMENT_PIXELS) continue;
    cv::Mat mask = cv::Mat::zeros(box.size(), CV_8U);
    for (cv::Point& p : polygon) p -= box.tl();
    cv::fillConvexPoly(mask, polygon, cv::Scalar(255));
    if (cv::countNonZero(mask) >= MIN_SEGMENT_PIXELS) result.back() = Percentile(value(box), mask, PAPER_SHARE);
  }
  return result;
}

double StripShadow::Depth(const cv::Mat& value, const MarkEvidence& marks) {
  if (marks.boxes.empty() || marks.to <= marks.from) return 0;
  const double half = std::max(2.0, BAND_HALF_WIDTH * marks.largest);
  double darkest = 255, brightest = 0;
  for (double level : levels(value, marks, marks.from, marks.to, SEGMENTS, -half, half)) {
    if (level < 0) continue;
    darkest = std::min(darkest, level);
    brightest = std::max(brightest, level);
  }
  return brightest > 0 ? 1 - darkest / brightest : 0;
}

double StripShadow::PatchStep(const cv::Mat& value, const MarkEvidence& marks) {
  if (marks.boxes.size() < 2) return 0;
  // The gap between the first and the last mark along the axis.
  std::pair<double, double> first{1e9, 1e9}, last{-1e9, -1e9};
  for (const cv::Rect& box : marks.boxes) {
    const auto extent = alongAxis(box, marks);
    if (extent.first < first.first) first = extent;
    if (extent.second > last.second) last = extent;
  }
  const double patch = std::max(MIN_PATCH_PIXELS, PATCH_SHARE_OF_SPAN * marks.span);
  const double gapFrom = first.second, gapTo = last.first;
  const int count = static_cast<int>(std::floor((gapTo - gapFrom) / patch));
  if (count < 2) return 0;
  const cv::Rect& biggest = marks.boxes[0];
  const double height = std::max(2.0, static_cast<double>(std::min(biggest.width, biggest.height)));
  const double to = gapFrom + count * patch;
  const std::vector<double> low = levels(value, marks, gapFrom, to, count, -height, 0);
  const std::vector<double> high = levels(value, marks, gapFrom, to, count, 0, height);
  double steepest = 0;
  for (int i = 0; i < count; ++i) {
    if (low[i] < 0 || high[i] < 0) continue;
    const double across = high[i] - low[i];
    double along = 0;
    if (i > 0 && low[i - 1] >= 0 && high[i - 1] >= 0) along = (low[i] + high[i] - low[i - 1] - high[i - 1]) / 2;
    steepest = std::max(steepest, std::hypot(along, across));
  }
  return steepest;
}
