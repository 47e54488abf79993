#include "analysis/capture/EdgeBlur.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

#include "analysis/capture/Percentile.h"

namespace {

constexpr size_t MAX_MARKS = 4;
constexpr int MIN_HALF_WIDTH = 16;  // photo pixels across the edge on each side
constexpr int MAX_HALF_WIDTH = 48;
// Directions whose spreads differ by this factor are taken for motion.
constexpr double MOTION_RATIO = 1.8;
const double SQRT_2PI = std::sqrt(2 * CV_PI);

// Focus is the same over the card, so the sharpest mark tells it; a patch that missed its
// edge only reads wider, one without any slope reads 0 and is left out.
double sharpest(const std::vector<double>& values) {
  double best = 0;
  for (double v : values)
    if (v > 0 && (best == 0 || v < best)) best = v;
  return best;
}

// Spread of the edge crossing patch along x: the steepest slope of each row, as a median over
// the rows so that noise and a slight tilt change little.
double spreadAcross(const cv::Mat& patch) {
  cv::Mat gray, slope;
  cv::cvtColor(patch, gray, cv::COLOR_RGBA2GRAY);
  double lo = 0, hi = 0;
  cv::minMaxLoc(gray, &lo, &hi);
  cv::Sobel(gray, slope, CV_32F, 1, 0, 3, 1.0 / 8);
  std::vector<double> steepest;
  for (int y = 1; y + 1 < slope.rows; ++y) {
    double top = 0;
    cv::minMaxLoc(cv::abs(slope.row(y)), nullptr, &top);
    steepest.push_back(top);
  }
  const double steep = Median(steepest);
  return steep > 0 ? (hi - lo) / (SQRT_2PI * steep) : 0;
}

}  // namespace

EdgeBlur EdgeBlur::Measure(const cv::Mat& region, const std::vector<cv::Rect>& markBoxes, double scale) {
  std::vector<double> alongX, alongY;
  const cv::Rect inside(0, 0, region.cols, region.rows);
  for (size_t i = 0; i < std::min(MAX_MARKS, markBoxes.size()); ++i) {
    const cv::Rect box(cv::Point(cvRound(markBoxes[i].x * scale), cvRound(markBoxes[i].y * scale)),
                       cv::Point(cvRound(markBoxes[i].br().x * scale), cvRound(markBoxes[i].br().y * scale)));
    const int halfX = std::clamp(box.width / 4, MIN_HALF_WIDTH, MAX_HALF_WIDTH);
    const int halfY = std::clamp(box.height / 4, MIN_HALF_WIDTH, MAX_HALF_WIDTH);
    const int centreX = box.x + box.width / 2, centreY = box.y + box.height / 2;
    // The left edge, as tall as half the mark; the top edge, as wide as half the mark.
    const cv::Rect left =
        cv::Rect(box.x - halfX, centreY - box.height / 4, 2 * halfX, std::max(3, box.height / 2)) & inside;
    const cv::Rect top =
        cv::Rect(centreX - box.width / 4, box.y - halfY, std::max(3, box.width / 2), 2 * halfY) & inside;
    if (left.width > 4 && left.height >= 3) alongX.push_back(spreadAcross(region(left)));
    if (top.width >= 3 && top.height > 4) alongY.push_back(spreadAcross(region(top).t()));
  }
  EdgeBlur blur;
  const double x = sharpest(alongX), y = sharpest(alongY);
  blur.sigma = std::max(x, y);
  blur.sharper = std::min(x, y) > 0 ? std::min(x, y) : blur.sigma;
  blur.motion = std::min(x, y) > 0 && blur.sigma / std::min(x, y) > MOTION_RATIO;
  return blur;
}
