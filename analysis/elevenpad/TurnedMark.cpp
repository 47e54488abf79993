#include "analysis/elevenpad/TurnedMark.h"

#include <algorithm>
#include <cmath>

#include "analysis/core/ImageLibCompat.h"

double TurnedMark::Turn(const std::vector<cv::Point>& contour) {
  // The rectangle's sides lie at its angle and a quarter turn on (an axis-aligned mark comes
  // back at -90 or 0, both no turn).
  const double angle = compat::minAreaRect(contour).angle;
  return (angle < -45 ? angle + 90 : angle) * CV_PI / 180;
}

TurnedMark::TurnedMark(const std::vector<cv::Point>& contour, cv::Point origin) {
  if (contour.empty()) return;  // no mark: no box, no slice
  const double turn = Turn(contour);
  cosine = std::cos(turn);
  sine = std::sin(turn);
  double minU = 0, maxU = 0, minV = 0, maxV = 0;
  for (size_t i = 0; i < contour.size(); ++i) {
    const cv::Point p = contour[i] + origin;
    const double u = p.x * cosine + p.y * sine, v = p.y * cosine - p.x * sine;
    minU = i ? std::min(minU, u) : u, maxU = i ? std::max(maxU, u) : u;
    minV = i ? std::min(minV, v) : v, maxV = i ? std::max(maxV, v) : v;
  }
  // As a box counts pixels: from the first pixel's centre to past the last one's.
  left = minU, top = minV, length = maxU - minU + 1, height = maxV - minV + 1;
}

cv::Rect TurnedMark::Reach() const {
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  int i = 0;
  for (const double u : {left, left + length})
    for (const double v : {top, top + height}) {
      const double x = u * cosine - v * sine, y = u * sine + v * cosine;
      minX = i ? std::min(minX, x) : x, maxX = i ? std::max(maxX, x) : x;
      minY = i ? std::min(minY, y) : y, maxY = i ? std::max(maxY, y) : y;
      ++i;
    }
  const int x0 = static_cast<int>(std::floor(minX)), y0 = static_cast<int>(std::floor(minY));
  return {x0, y0, static_cast<int>(std::ceil(maxX)) - x0 + 1, static_cast<int>(std::ceil(maxY)) - y0 + 1};
}

cv::Mat TurnedMark::SliceHues(const cv::Mat& hue, cv::Point hueOrigin, double from, double width) const {
  const double u0 = left + static_cast<int>(length * from);
  const double u1 = u0 + static_cast<int>(length * width);
  std::vector<uchar> hues;
  for (int row = 0; row < hue.rows; ++row) {
    const uchar* h = hue.ptr<uchar>(row);
    const int y = hueOrigin.y + row;
    for (int col = 0; col < hue.cols; ++col) {
      const int x = hueOrigin.x + col;
      const double u = x * cosine + y * sine, v = y * cosine - x * sine;
      if (u >= u0 && u < u1 && v >= top && v < top + height) hues.push_back(h[col]);
    }
  }
  if (hues.empty()) return {};
  return cv::Mat(hues, true).reshape(1, 1);
}
