#include "analysis/elevenpad/MarkLight.h"

#include <algorithm>

double LightAround(const cv::Mat& bgr, const cv::Mat& mask, const cv::Rect& box, int margin) {
  const cv::Rect ring =
      (box + cv::Size(2 * margin, 2 * margin) - cv::Point(margin, margin)) & cv::Rect(0, 0, bgr.cols, bgr.rows);
  double sum = 0;
  long count = 0;
  for (int y = ring.y; y < ring.y + ring.height; ++y) {
    const cv::Vec3b* pixel = bgr.ptr<cv::Vec3b>(y);
    const uchar* masked = mask.ptr<uchar>(y);
    for (int x = ring.x; x < ring.x + ring.width; ++x) {
      if (box.contains(cv::Point(x, y)) || masked[x]) continue;
      sum += std::max({pixel[x][0], pixel[x][1], pixel[x][2]});
      ++count;
    }
  }
  return count ? sum / static_cast<double>(count) : 0;
}
