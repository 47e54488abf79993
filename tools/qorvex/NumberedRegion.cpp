#include "tools/qorvex/NumberedRegion.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// The median distance between neighbouring pads; a tenth of the image's short side without two pads.
double padPitch(const std::vector<cv::Point>& pads, const cv::Size& image) {
  std::vector<double> gaps;
  for (size_t i = 1; i < pads.size(); ++i) gaps.push_back(cv::norm(pads[i] - pads[i - 1]));
  if (gaps.empty()) return std::min(image.width, image.height) / 10.0;
  std::nth_element(gaps.begin(), gaps.begin() + gaps.size() / 2, gaps.end());
  return std::max(8.0, gaps[gaps.size() / 2]);
}

// White figures on a dark badge centred at `centre`, readable on any pad colour.
void drawBadge(cv::Mat& image, const std::string& text, cv::Point centre, double fontScale, int thickness) {
  int baseline = 0;
  const cv::Size size = cv::getTextSize(text, cv::FONT_HERSHEY_SIMPLEX, fontScale, thickness, &baseline);
  const int pad = std::max(2, size.height / 3);
  const cv::Rect badge(centre.x - size.width / 2 - pad, centre.y - size.height / 2 - pad, size.width + 2 * pad,
                       size.height + 2 * pad);
  cv::rectangle(image, badge, cv::Scalar(48, 40, 32), cv::FILLED);
  cv::putText(image, text, cv::Point(badge.x + pad, badge.y + pad + size.height), cv::FONT_HERSHEY_SIMPLEX, fontScale,
              cv::Scalar(255, 255, 255), thickness, cv::LINE_AA);
}

}  // namespace

cv::Mat NumberedRegion(const cv::Mat& regionBgra, const std::vector<cv::Point>& points) {
  cv::Mat region;
  cv::cvtColor(regionBgra, region, cv::COLOR_BGRA2BGR);
  if (points.empty()) return region;
  const std::vector<cv::Point> pads(points.begin(), points.end() - 1);
  const double pitch = padPitch(pads, region.size());
  const cv::Rect bounds = cv::boundingRect(points);
  const int margin = static_cast<int>(std::lround(1.6 * pitch));
  const cv::Rect shown = (bounds + cv::Size(2 * margin, 2 * margin) - cv::Point(margin, margin)) &
                         cv::Rect(0, 0, region.cols, region.rows);
  cv::Mat marked = region(shown).clone();

  // Labels sit beside the strip, on the side facing up (or left for an upright strip), so that
  // neighbouring pads' numbers do not overlap the pads.
  cv::Point2d along = points.size() > 1 ? cv::Point2d(points.back() - points.front()) : cv::Point2d(1, 0);
  along /= std::max(1e-9, cv::norm(along));
  cv::Point2d beside(along.y, -along.x);
  if (beside.y > 0 || (beside.y == 0 && beside.x > 0)) beside = -beside;
  const double fontScale = std::max(0.4, pitch / 75);
  const int thickness = std::max(1, static_cast<int>(pitch / 40));
  const int cross = std::max(6, static_cast<int>(pitch / 3));
  for (size_t i = 0; i < points.size(); ++i) {
    const bool whiteReference = i + 1 == points.size();
    const cv::Point at = points[i] - shown.tl();
    cv::drawMarker(marked, at, whiteReference ? cv::Scalar(255, 128, 0) : cv::Scalar(255, 0, 255), cv::MARKER_CROSS,
                   cross, std::max(1, cross / 6));
    const cv::Point label = at + cv::Point(cv::Point2d(beside * 0.8 * pitch));
    drawBadge(marked, whiteReference ? "W" : std::to_string(i + 1), label, fontScale, thickness);
  }
  return marked;
}
