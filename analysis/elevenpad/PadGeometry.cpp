#include "analysis/elevenpad/PadGeometry.h"

#include <algorithm>
#include <cmath>

#include <opencv2/imgproc.hpp>

namespace {

// The white patch keeps this many pixels away from its mark.
constexpr int PATCH_SPACING = 10;
// A patch lower than this holds too few pixels for a stable mean colour.
constexpr int PATCH_MIN_HEIGHT = 10;

// The marks' long sides over their short sides as printed, and how far a photo's perspective
// (up to 20 degrees) and a mark's few pixels at 1,920 px move what the mask shows; a highlight
// or shadow that cuts a mark's end moves it further (the large mark cut to 0.8 of its aspect
// moves the pads counted from it off their pads).
constexpr double SMALL_MARK_ASPECT = 60.0 / 18, LARGE_MARK_ASPECT = 212.0 / 66;
constexpr double SMALL_MARK_LEEWAY[] = {0.8, 1.33}, LARGE_MARK_LEEWAY[] = {0.84, 1.2};

bool inBand(double aspect, double printed, const double (&leeway)[2]) {
  return aspect >= leeway[0] * printed && aspect <= leeway[1] * printed;
}

}  // namespace

PadRow MeasurePadRow(const ContourGf& first, const ContourGf& last, int firstWidth, double padGapRatio, int padCount,
                     int markGrowth) {
  PadRow row;
  // The row is measured between the marks as printed: their boxes come from a mask that grew
  // every mark by markGrowth pixels on each side.
  row.markGap = static_cast<int>(padGapRatio * (firstWidth - 2 * markGrowth));
  const int gap = last.left - first.right + 2 * markGrowth;
  row.pitch = static_cast<double>(gap - (padCount + 1) * row.markGap) / padCount;
  row.slope = static_cast<double>(last.centerY - first.centerY) / static_cast<double>(last.centerX - first.centerX);
  row.padSize = static_cast<int>(row.pitch * 0.425);
  row.span = last.centerX - first.centerX;
  return row;
}

double MarkAspect(const std::vector<cv::Point>& contour, int markGrowth) {
  const cv::RotatedRect box = cv::minAreaRect(contour);
  const double longer = std::max(box.size.width, box.size.height) - 2 * markGrowth;
  const double shorter = std::min(box.size.width, box.size.height) - 2 * markGrowth;
  return shorter > 0 ? longer / shorter : 0;
}

double LargeMarkAspect(const MarkColumns& large, bool outerIsRight, int markGrowth) {
  const double thickness = large.EndThickness(outerIsRight, LARGE_MARK_OUTER_SHARE) - 2 * markGrowth;
  return thickness > 0 ? (large.Count() - 2 * markGrowth) / thickness : 0;
}

MarkEnds LargeMarkEnds(const MarkColumns& large, bool outerIsRight, int markGrowth) {
  const double printed =
      LARGE_MARK_ASPECT * (large.EndThickness(outerIsRight, LARGE_MARK_OUTER_SHARE) - 2 * markGrowth);
  return {LARGE_MARK_LEEWAY[0] * printed + 2 * markGrowth, LARGE_MARK_LEEWAY[1] * printed + 2 * markGrowth};
}

bool TakesInPad(const MarkColumns& large, bool outerIsRight, int markGrowth) {
  return LargeMarkAspect(large, outerIsRight, markGrowth) > LARGE_MARK_LEEWAY[1] * LARGE_MARK_ASPECT;
}

bool MarksInProportion(const std::vector<cv::Point>& small, const std::vector<cv::Point>& large, bool largeOuterIsRight,
                       int markGrowth) {
  return inBand(MarkAspect(small, markGrowth), SMALL_MARK_ASPECT, SMALL_MARK_LEEWAY) &&
         inBand(LargeMarkAspect(MarkColumns(large), largeOuterIsRight, markGrowth), LARGE_MARK_ASPECT,
                LARGE_MARK_LEEWAY);
}

bool IsLevel(const PadRow& row, double slopeLimit) {
  return std::fabs(row.slope) < slopeLimit;  // false for a vertical line (not a number)
}

cv::Rect PadRect(const PadRow& row, const ContourGf& first, int i) {
  const double t = PerspectiveAlong(i * (row.pitch + row.markGap), row.span, row.farScale);
  const int s = row.padSize;
  return {static_cast<int>(t - 0.45 * s + first.centerX), static_cast<int>(row.slope * t - 0.5 * s + first.centerY), s,
          s};
}

MarkedRow RowBetweenMarks(const PadRow& row, const ContourGf& first, const ContourGf& last, cv::Point origin) {
  MarkedRow marked;
  marked.firstCentre = cv::Point2d(first.centerX - origin.x, first.centerY - origin.y);
  marked.slope = row.slope;
  marked.span = row.span;
  marked.clearFrom = first.right - first.centerX;
  marked.clearTo = last.left - first.centerX;
  marked.padSize = row.padSize;
  marked.padPitch = row.pitch + row.markGap;
  return marked;
}

std::vector<double> EvenPadCentres(const PadRow& row, int padCount) {
  std::vector<double> centres;
  centres.reserve(static_cast<size_t>(std::max(0, padCount)));
  // A pad's box starts 0.45 of its size before t: its centre lies 0.05 after.
  for (int i = 1; i <= padCount; ++i) centres.push_back(i * (row.pitch + row.markGap) + 0.05 * row.padSize);
  return centres;
}

int PadCircleRadius(const PadRow& row) { return static_cast<int>(std::floor(row.pitch / 4)); }

bool WhitePatchRightOf(const cv::Rect& mark, const cv::Rect& roi, int regionCols, cv::Rect& patch) {
  const int x0 = mark.x + mark.width + PATCH_SPACING;
  patch.width = static_cast<int>(mark.width * 0.4 + x0) - x0;
  patch.x = x0 - roi.x;
  patch.y = static_cast<int>(mark.height * 0.2 + mark.y) - roi.y;
  patch.height = static_cast<int>(mark.height * 0.7);
  return patch.height >= PATCH_MIN_HEIGHT && patch.x + patch.width <= regionCols;
}

bool WhitePatchLeftOf(const cv::Rect& mark, const cv::Rect& roi, cv::Rect& patch) {
  patch.width = static_cast<int>(mark.width * 0.5);
  patch.height = static_cast<int>(mark.height * 0.7);
  if (patch.height < PATCH_MIN_HEIGHT) return false;
  patch.x = mark.x - PATCH_SPACING - patch.width - roi.x;
  if (patch.x <= 0) return false;
  patch.y = static_cast<int>(mark.height * 0.2 + mark.y) - roi.y;
  return true;
}

cv::Rect MirrorIntoTurnedRegion(const cv::Rect& r, const cv::Rect& roi) {
  return {roi.x + roi.width - r.x - r.width, roi.y + roi.height - r.y - r.height, r.width, r.height};
}
