#include "analysis/elevenpad/MarkSeparation.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>

#include "analysis/core/ImageLibCompat.h"
#include "analysis/elevenpad/MarkColumns.h"
#include "analysis/elevenpad/PadGeometry.h"

namespace {

// The paper printed between the last pad and the large mark shows, blurred as it may be, when its
// column is at most this share as saturated as the lower of the two: a column's mean varies by
// about a hundredth along a pad or a mark.
constexpr double GAP_SHARE = 0.9;

// Pieces smaller than this share of the contour's largest piece are specks, not a mark or a pad.
constexpr double LEAST_PIECE_SHARE = 0.1;

// The outermost of two or more pieces that are not specks; none when fewer.
const std::vector<cv::Point>* outerPiece(const std::vector<std::vector<cv::Point>>& pieces, bool outerIsRight) {
  double largest = 0;
  for (const auto& piece : pieces) largest = std::max(largest, cv::contourArea(piece));
  const std::vector<cv::Point>* outer = nullptr;
  int count = 0, outerEdge = 0;
  for (const auto& piece : pieces) {
    if (cv::contourArea(piece) < LEAST_PIECE_SHARE * largest) continue;
    ++count;
    const cv::Rect r = cv::boundingRect(piece);
    const int edge = outerIsRight ? r.x + r.width : -r.x;
    if (!outer || edge > outerEdge) {
      outer = &piece;
      outerEdge = edge;
    }
  }
  return count >= 2 ? outer : nullptr;
}

// The piece grown alone, as the whole mask was grown, on a canvas with room for the growth; in
// the contour's coordinates.
std::vector<cv::Point> grownAlone(const std::vector<cv::Point>& piece, const cv::Rect& box, cv::Size maskSize,
                                  cv::Point origin, int dilations) {
  const cv::Point margin(dilations + 1, dilations + 1);
  cv::Mat alone = cv::Mat::zeros(box.height + 2 * margin.y, box.width + 2 * margin.x, CV_8UC1);
  cv::drawContours(alone, std::vector<std::vector<cv::Point>>{piece}, 0, cv::Scalar(255), cv::FILLED, cv::LINE_8,
                   cv::noArray(), 0, margin);
  cv::dilate(alone, alone, cv::Mat(), cv::Point(-1, -1), dilations);
  // The mask's own growth stops at its edges.
  const cv::Rect inMask = cv::Rect(-(box.tl() - margin), maskSize) & cv::Rect(0, 0, alone.cols, alone.rows);
  cv::Mat clipped = cv::Mat::zeros(alone.size(), CV_8UC1);
  alone(inMask).copyTo(clipped(inMask));
  alone = clipped;
  std::vector<std::vector<cv::Point>> grown;
  compat::findContours(alone, grown, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE, origin + box.tl() - margin);
  if (grown.empty()) return {};
  return *std::max_element(grown.begin(), grown.end(),
                           [](const auto& a, const auto& b) { return cv::contourArea(a) < cv::contourArea(b); });
}

}  // namespace

std::vector<cv::Point> MarkAlone(const cv::Mat& mask, const std::vector<cv::Point>& contour, cv::Point origin,
                                 bool outerIsRight, int erosions, int dilations) {
  const cv::Rect box = (cv::boundingRect(contour) - origin) & cv::Rect(0, 0, mask.cols, mask.rows);
  if (box.empty()) return contour;
  cv::Mat inside = cv::Mat::zeros(box.size(), CV_8UC1);
  cv::drawContours(inside, std::vector<std::vector<cv::Point>>{contour}, 0, cv::Scalar(255), cv::FILLED, cv::LINE_8,
                   cv::noArray(), 0, -(origin + box.tl()));
  // Eroded in place in the mask, so that the pixels around the box erode it as they erode the
  // whole mask.
  cv::Mat eroded;
  cv::erode(mask(box), eroded, cv::Mat(), cv::Point(-1, -1), erosions, cv::BORDER_CONSTANT,
            cv::morphologyDefaultBorderValue());
  inside &= eroded;
  std::vector<std::vector<cv::Point>> pieces;
  compat::findContours(inside, pieces, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE, cv::Point(0, 0));
  const std::vector<cv::Point>* outer = outerPiece(pieces, outerIsRight);
  if (!outer) return contour;
  std::vector<cv::Point> alone = grownAlone(*outer, box, mask.size(), origin, dilations);
  return alone.empty() ? contour : alone;
}

std::vector<cv::Point> MarkCutFromPad(const cv::Mat& saturation, const std::vector<cv::Point>& contour,
                                      cv::Point origin, bool outerIsRight, int markGrowth) {
  const MarkColumns columns(contour);
  const int count = columns.Count();
  const MarkEnds ends = LargeMarkEnds(columns, outerIsRight, markGrowth);
  const int nearest = static_cast<int>(ends.nearest);
  const int farthest = std::min(count - 2, static_cast<int>(ends.farthest));
  if (nearest < 1 || farthest < nearest) return {};
  // Across the mark's own rows only: a pad taller than the mark reaches over the paper beside the
  // mark's end, which its growth in the mask takes in.
  MarkColumns::Band band = columns.EndBand(outerIsRight, LARGE_MARK_OUTER_SHARE);
  band.from += markGrowth;
  band.to -= markGrowth;
  const std::vector<double> means = columns.Means(saturation, origin, band);
  // Columns counted from the mark's outer end.
  const std::vector<double> fromOuter = outerIsRight ? std::vector<double>(means.rbegin(), means.rend()) : means;
  const auto gap = std::min_element(fromOuter.begin() + nearest, fromOuter.begin() + farthest + 1);
  std::vector<double> mark(fromOuter.begin(), fromOuter.begin() + nearest);
  std::nth_element(mark.begin(), mark.begin() + static_cast<long>(mark.size() / 2), mark.end());
  const double markLevel = mark[mark.size() / 2];
  const double padLevel = *std::max_element(gap + 1, fromOuter.end());
  if (*gap < 0 || *gap > GAP_SHARE * std::min(markLevel, padLevel)) return {};
  const int d = static_cast<int>(gap - fromOuter.begin());
  return columns.PartBeyond(outerIsRight ? count - 1 - d : d, outerIsRight);
}
