#include "analysis/capture/MarkTurn.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/capture/Percentile.h"
#include "analysis/capture/PlaneTurn.h"

namespace {

// Of a mark's extent along the strip, the middle read across it: clear of its blurred ends.
constexpr double MIDDLE_SHARE = 0.6;
// Beside the mark on either side, a share of its height: room for a blurred edge.
constexpr double REACH_SHARE = 0.25;
constexpr int MIN_REACH = 3;
// Seen through a phone's widest lens a turn of 30 degrees makes one end look half as tall again;
// marks twice as unlike in height are not both whole (one cut by the region's edge).
constexpr double MAX_HEIGHT_RATIO = 2.0;

double centreAlong(const cv::Rect& box, const MarkEvidence& marks) {
  return (cv::Point2d(box.x + 0.5 * box.width, box.y + 0.5 * box.height) - marks.centre).dot(marks.direction);
}

}  // namespace

double MarkTurn::height(const cv::Mat& region, const cv::Rect& box, double scale, bool alongRows) {
  const cv::Rect photoBox(cv::Point(cvRound(box.x * scale), cvRound(box.y * scale)),
                          cv::Point(cvRound(box.br().x * scale), cvRound(box.br().y * scale)));
  const int across = alongRows ? photoBox.height : photoBox.width;
  const int reach = std::max(MIN_REACH, static_cast<int>(REACH_SHARE * across));
  const cv::Rect band = (alongRows ? cv::Rect(photoBox.x, photoBox.y - reach, photoBox.width, across + 2 * reach)
                                   : cv::Rect(photoBox.x - reach, photoBox.y, across + 2 * reach, photoBox.height)) &
                        cv::Rect(0, 0, region.cols, region.rows);
  if (band.area() == 0) return 0;
  // Every ink of a mark is dark in some channel where the paper is bright in all: the darkest
  // channel dips over the mark. Blur spreads the dip but keeps its area.
  std::vector<cv::Mat> channels;
  cv::split(region(band), channels);
  cv::Mat darkest;
  cv::min(channels[0], channels[1], darkest);
  cv::min(darkest, channels[2], darkest);
  if (!alongRows) darkest = darkest.t();
  const int from = static_cast<int>(0.5 * (1 - MIDDLE_SHARE) * darkest.cols);
  const int to = darkest.cols - from;
  std::vector<double> heights;
  for (int x = from; x < to; ++x) {
    std::vector<double> profile;
    darkest.col(x).convertTo(profile, CV_64F);
    const double paper = *std::max_element(profile.begin(), profile.end());
    std::vector<double> middle(profile.begin() + profile.size() / 3, profile.end() - profile.size() / 3);
    const double ink = Median(middle);
    if (paper - ink <= 0) continue;
    double dip = 0;
    for (double v : profile) dip += (paper - v) / (paper - ink);
    heights.push_back(dip);
  }
  return Median(heights);
}

double MarkTurn::Degrees(const cv::Mat& region, const MarkEvidence& marks, double scale, double focalPixels,
                         double printedRatio) {
  if (marks.boxes.size() < 2) return 0;
  const auto [first, last] = std::minmax_element(
      marks.boxes.begin(), marks.boxes.end(),
      [&](const cv::Rect& a, const cv::Rect& b) { return centreAlong(a, marks) < centreAlong(b, marks); });
  const bool alongRows = std::fabs(marks.direction.x) >= std::fabs(marks.direction.y);
  const double apart = centreAlong(*last, marks) - centreAlong(*first, marks);
  // The mark of larger area is the one printed printedRatio times as tall.
  const bool firstLarger = first->area() >= last->area();
  const double a = height(region, *first, scale, alongRows) / (firstLarger ? printedRatio : 1);
  const double b = height(region, *last, scale, alongRows) / (firstLarger ? 1 : printedRatio);
  if (std::max(a, b) > MAX_HEIGHT_RATIO * std::min(a, b)) return 0;
  return PlaneTurnDegrees(a, b, apart, focalPixels);
}
