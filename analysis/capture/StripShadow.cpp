#include "analysis/capture/StripShadow.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <vector>

#include "analysis/capture/Percentile.h"

namespace {

constexpr int SEGMENTS = 6;
// The band reaches this many largest-mark sizes to either side of the axis.
constexpr double BAND_HALF_WIDTH = 1.0;
// The paper's level of a segment: its bright pixels, above pads and print.
constexpr double PAPER_SHARE = 0.9;
constexpr int MIN_SEGMENT_PIXELS = 20;

}  // namespace

double StripShadow::Depth(const cv::Mat& value, const MarkEvidence& marks) {
  if (marks.boxes.empty() || marks.to <= marks.from) return 0;
  const cv::Point2d along = marks.direction, across(-along.y, along.x);
  const double half = std::max(2.0, BAND_HALF_WIDTH * marks.largest);
  const double step = (marks.to - marks.from) / SEGMENTS;
  const cv::Rect inside(0, 0, value.cols, value.rows);
  double darkest = 255, brightest = 0;
  for (int i = 0; i < SEGMENTS; ++i) {
    const cv::Point2d start = marks.centre + (marks.from + i * step) * along, end = start + step * along;
    const std::vector<cv::Point2d> corners = {start - half * across, end - half * across, end + half * across,
                                              start + half * across};
    std::vector<cv::Point> polygon;
    polygon.reserve(corners.size());
    for (const cv::Point2d& p : corners) polygon.emplace_back(cvRound(p.x), cvRound(p.y));
    const cv::Rect box = cv::boundingRect(polygon) & inside;
    if (box.area() < MIN_SEGMENT_PIXELS) continue;
    cv::Mat mask = cv::Mat::zeros(box.size(), CV_8U);
    for (cv::Point& p : polygon) p -= box.tl();
    cv::fillConvexPoly(mask, polygon, cv::Scalar(255));
    if (cv::countNonZero(mask) < MIN_SEGMENT_PIXELS) continue;
    const double level = Percentile(value(box), mask, PAPER_SHARE);
    darkest = std::min(darkest, level);
    brightest = std::max(brightest, level);
  }
  return brightest > 0 ? 1 - darkest / brightest : 0;
}
