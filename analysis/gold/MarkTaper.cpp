#include "analysis/gold/MarkTaper.h"

#include <opencv2/imgproc.hpp>

#include <cmath>

namespace {

// The mark's ends are cut and rounded by the mask's opening: only its middle is measured.
constexpr double MEASURED_SHARE = 0.8;

}  // namespace

double MarkWidthCarried(const cv::Mat& mask, const cv::RotatedRect& mark, cv::Point2f place) {
  const bool wide = mark.size.width >= mark.size.height;
  const double length = wide ? mark.size.width : mark.size.height;
  const double across = wide ? mark.size.height : mark.size.width;
  const double t = (mark.angle + (wide ? 0 : 90)) * CV_PI / 180, c = std::cos(t), s = std::sin(t);
  // A band along the mark, twice as wide as it: column x, row y read the mask at the mark's
  // centre + (x - half length) along the axis + (y - middle row) across it.
  const int cols = static_cast<int>(length), rows = 2 * static_cast<int>(across) + 1, middle = rows / 2;
  if (mask.empty() || cols < 10 || rows < 3) return 1.0;
  const double ox = -0.5 * cols, oy = -middle;
  const cv::Matx23d bandToMask(c, -s, mark.center.x + c * ox - s * oy, s, c, mark.center.y + s * ox + c * oy);
  cv::Mat band;
  cv::warpAffine(mask, band, bandToMask, cv::Size(cols, rows), cv::INTER_NEAREST | cv::WARP_INVERSE_MAP,
                 cv::BORDER_CONSTANT, cv::Scalar(0));

  // Each column's run of mark through the middle row, fitted as width = a + b (x - half length).
  double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
  const int from = static_cast<int>(0.5 * (1 - MEASURED_SHARE) * cols), until = cols - from;
  for (int x = from; x < until; ++x) {
    if (!band.at<uchar>(middle, x)) continue;
    int top = middle, bottom = middle;
    while (top > 0 && band.at<uchar>(top - 1, x)) --top;
    while (bottom + 1 < rows && band.at<uchar>(bottom + 1, x)) ++bottom;
    // From the first set pixel's centre to the last one's, as the mark's rectangle measures.
    const double u = x + ox, w = bottom - top;
    n += 1;
    sx += u;
    sy += w;
    sxx += u * u;
    sxy += u * w;
  }
  const double spread = n * sxx - sx * sx;
  if (n < 0.5 * (until - from) || spread <= 0) return 1.0;
  const double b = (n * sxy - sx * sy) / spread, a = (sy - b * sx) / n;
  if (a <= 0) return 1.0;
  const double along = (place.x - mark.center.x) * c + (place.y - mark.center.y) * s;
  return (a + b * along) / a;
}
