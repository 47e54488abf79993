#include "analysis/elevenpad/MarkColumns.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/core/ImageLibCompat.h"
#include "analysis/elevenpad/TurnedMark.h"

namespace {

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
  return values[values.size() / 2];
}

}  // namespace

MarkColumns::MarkColumns(const std::vector<cv::Point>& contour) {
  if (contour.empty()) return;
  box = cv::boundingRect(contour);
  cv::Mat inside = cv::Mat::zeros(box.size(), CV_8UC1);
  cv::drawContours(inside, std::vector<std::vector<cv::Point>>{contour}, 0, cv::Scalar(255), cv::FILLED, cv::LINE_8,
                   cv::noArray(), 0, -box.tl());
  const double turn = TurnedMark::Turn(contour);
  const double cosine = std::cos(turn), sine = std::sin(turn);
  std::vector<Pixel> pixels;
  std::vector<double> along;
  double start = std::numeric_limits<double>::max(), top = std::numeric_limits<double>::max();
  for (int y = 0; y < inside.rows; ++y) {
    const uchar* row = inside.ptr<uchar>(y);
    for (int x = 0; x < inside.cols; ++x) {
      if (!row[x]) continue;
      const cv::Point p(box.x + x, box.y + y);
      pixels.push_back({p, p.y * cosine - p.x * sine});
      along.push_back(p.x * cosine + p.y * sine);
      start = std::min(start, along.back());
      top = std::min(top, pixels.back().across);
    }
  }
  for (size_t i = 0; i < pixels.size(); ++i) {
    const size_t column = static_cast<size_t>(along[i] - start);
    if (column >= columns.size()) columns.resize(column + 1);
    pixels[i].across -= top;
    columns[column].push_back(pixels[i]);
  }
}

std::vector<const std::vector<MarkColumns::Pixel>*> MarkColumns::EndColumns(bool rightEnd, double share) const {
  std::vector<const std::vector<Pixel>*> end;
  const int n = std::min(Count(), std::max(1, static_cast<int>(Count() * share)));
  end.reserve(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) end.push_back(&columns[static_cast<size_t>(rightEnd ? Count() - 1 - i : i)]);
  return end;
}

double MarkColumns::EndThickness(bool rightEnd, double share) const {
  std::vector<double> thickness;
  for (const auto* column : EndColumns(rightEnd, share)) thickness.push_back(static_cast<double>(column->size()));
  return median(thickness);
}

MarkColumns::Band MarkColumns::EndBand(bool rightEnd, double share) const {
  std::vector<double> firsts, lasts;
  for (const auto* column : EndColumns(rightEnd, share)) {
    if (column->empty()) continue;
    const auto [first, last] = std::minmax_element(column->begin(), column->end(),
                                                   [](const Pixel& a, const Pixel& b) { return a.across < b.across; });
    firsts.push_back(first->across);
    lasts.push_back(last->across);
  }
  return {median(firsts), median(lasts)};
}

std::vector<double> MarkColumns::Means(const cv::Mat& plane, cv::Point planeOrigin, const Band& band) const {
  std::vector<double> means;
  const cv::Rect onPlane(planeOrigin, plane.size());
  for (const std::vector<Pixel>& column : columns) {
    double sum = 0;
    int n = 0;
    for (const Pixel& p : column)
      if (p.across >= band.from && p.across <= band.to && onPlane.contains(p.at))
        sum += plane.at<uchar>(p.at - planeOrigin), ++n;
    means.push_back(n ? sum / n : -1);
  }
  return means;
}

std::vector<cv::Point> MarkColumns::PartBeyond(int column, bool towardsRight) const {
  // A pixel of room on every side: the contour search clears the image's outermost pixels.
  cv::Mat part = cv::Mat::zeros(box.height + 2, box.width + 2, CV_8UC1);
  const cv::Point corner = box.tl() - cv::Point(1, 1);
  for (int i = towardsRight ? column + 1 : 0; i < (towardsRight ? Count() : column); ++i)
    for (const Pixel& p : columns[static_cast<size_t>(i)]) part.at<uchar>(p.at - corner) = 255;
  std::vector<std::vector<cv::Point>> pieces;
  compat::findContours(part, pieces, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE, corner);
  if (pieces.empty()) return {};
  return *std::max_element(pieces.begin(), pieces.end(),
                           [](const auto& a, const auto& b) { return cv::contourArea(a) < cv::contourArea(b); });
}
