#include "tools/render/SampleSquare.h"

#include <opencv2/imgproc.hpp>

bool SampleSquareInside(cv::Point point, const cv::Rect& roi, bool turnedRegion, const std::vector<cv::Point2d>& area) {
  // The turned region shows photo pixel (w - 1 - x, h - 1 - y) at (x, y): its square of pixels
  // x - 5 ... x + 4 is the photo's w - x - 5 ... w - x + 4.
  const cv::Point centre = turnedRegion ? cv::Point(roi.width - point.x, roi.height - point.y) : point;
  std::vector<cv::Point2f> contour;
  contour.reserve(area.size());
  for (const cv::Point2d& p : area) contour.emplace_back(static_cast<float>(p.x), static_cast<float>(p.y));
  if (contour.size() < 3) return false;
  for (const double dx : {-5.5, 4.5})
    for (const double dy : {-5.5, 4.5}) {
      const cv::Point2f corner(static_cast<float>(roi.x + centre.x + dx), static_cast<float>(roi.y + centre.y + dy));
      if (cv::pointPolygonTest(contour, corner, false) < 0) return false;
    }
  return true;
}
