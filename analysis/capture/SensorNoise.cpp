#include "analysis/capture/SensorNoise.h"

#include <opencv2/imgproc.hpp>

#include "analysis/capture/Percentile.h"

namespace {

constexpr int PATCH_SIDE = 192;
constexpr int CLIPPED = 250;
// The filter 1 -2 1 / -2 4 -2 / 1 -2 1 multiplies white noise's deviation by 6; the median of
// a normal variable's magnitude is 0.6745 of its deviation.
constexpr double FILTER_GAIN = 6.0;
constexpr double MEDIAN_TO_SIGMA = 1.4826;

}  // namespace

double SensorNoise::Sigma(const cv::Mat& region, cv::Point centre) {
  const cv::Rect patch = cv::Rect(centre.x - PATCH_SIDE / 2, centre.y - PATCH_SIDE / 2, PATCH_SIDE, PATCH_SIDE) &
                         cv::Rect(0, 0, region.cols, region.rows);
  if (patch.width < 3 || patch.height < 3) return 0;
  cv::Mat gray, response;
  cv::cvtColor(region(patch), gray, cv::COLOR_RGBA2GRAY);
  const cv::Mat kernel = (cv::Mat_<float>(3, 3) << 1, -2, 1, -2, 4, -2, 1, -2, 1);
  cv::filter2D(gray, response, CV_32F, kernel);
  response = cv::abs(response);
  cv::Mat magnitude;
  response.convertTo(magnitude, CV_8U);
  // Clipped white (a glare spot) has no grain left to show.
  const cv::Mat unclipped = gray < CLIPPED;
  if (cv::countNonZero(unclipped) == 0) return 0;
  return Percentile(magnitude, unclipped, 0.5) * MEDIAN_TO_SIGMA / FILTER_GAIN;
}
