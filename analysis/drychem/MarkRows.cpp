#include "analysis/drychem/MarkRows.h"

#include <algorithm>
#include <cmath>

cv::Point2d RowNormal(const cv::RotatedRect& box) {
  const double radians = box.angle * CV_PI / 180;
  const cv::Point2d widthWay(std::cos(radians), std::sin(radians));
  return box.size.width >= box.size.height ? cv::Point2d(-widthWay.y, widthWay.x) : widthWay;
}

double RowsAcross(const std::vector<cv::Point>& contour, const cv::Point2d& normal) {
  if (contour.empty()) return 0;
  double low = normal.dot(cv::Point2d(contour.front())), high = low;
  for (const cv::Point& p : contour) {
    const double at = normal.dot(cv::Point2d(p));
    low = std::min(low, at);
    high = std::max(high, at);
  }
  // A level row's spread is whole pixels but for the normal's rounding; one more counts rows.
  return std::round(high - low) + 1;
}
