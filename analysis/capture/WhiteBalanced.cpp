/*
 * Each channel gets its own gain.
 */
#include "analysis/capture/WhiteBalanced.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <vector>

#include "analysis/capture/Percentile.h"

namespace {

constexpr double PAPER_PERCENTILE = 0.95;
constexpr double PAPER_LEVEL = 235;

}  // namespace

cv::Mat WhiteBalanced(const cv::Mat& bgr) {
  std::vector<cv::Mat> planes;
  cv::split(bgr, planes);
  // A bright end of 188 gives a gain of 1.25; the floor of 1 keeps a black channel from dividing
  // by zero.
  for (cv::Mat& plane : planes)
    plane.convertTo(plane, CV_8U, PAPER_LEVEL / std::max(1.0, Percentile(plane, cv::Mat(), PAPER_PERCENTILE)));
  cv::Mat balanced;
  cv::merge(planes, balanced);
  return balanced;
}
