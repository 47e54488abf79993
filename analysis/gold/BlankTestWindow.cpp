#include "analysis/gold/BlankTestWindow.h"

#include <opencv2/imgproc.hpp>

#include <vector>

#include "analysis/gold/LineProfile.h"

namespace {

// A blank patch's largest deviation, per channel.
constexpr double MOST_DEVIATION = 5.0;
// A line the plain test sees (a deviation of 5 or more in the patch) darkens the columns it
// crosses by 10 or more; under 4 is the light's ramp and the profile's noise.
constexpr double LEAST_LINE_DEPTH = 4.0;

// Each pixel scaled to the patch's mean brightness: a fall-off or a shadow scales the three
// channels alike and leaves the colour; a coloured line or a stain changes it.
cv::Mat atMeanBrightness(const cv::Mat& patch) {
  cv::Mat values;
  patch.convertTo(values, CV_32FC3);
  std::vector<cv::Mat> channels;
  cv::split(values, channels);
  const cv::Mat brightness = channels[0] + channels[1] + channels[2] + 1.0;
  const double mean = cv::mean(brightness)[0];
  for (cv::Mat& channel : channels) cv::divide(channel * mean, brightness, channel);
  cv::merge(channels, values);
  return values;
}

bool uniform(const cv::Mat& patch) {
  cv::Scalar mean, deviation;
  cv::meanStdDev(patch, mean, deviation);
  return deviation[0] < MOST_DEVIATION && deviation[1] < MOST_DEVIATION && deviation[2] < MOST_DEVIATION;
}

bool lineAcross(const cv::Mat& stretch) {
  cv::Mat smoothed;
  // Three columns together: a line is wider, the noise left in a column mean is not.
  cv::blur(stretch, smoothed, cv::Size(3, 1), cv::Point(-1, -1), cv::BORDER_REPLICATE);
  std::vector<cv::Mat> channels;
  cv::split(smoothed, channels);
  for (const cv::Mat& channel : channels) {
    const std::vector<double> profile = ColumnProfile(channel);
    if (DipBetween(profile, 0, profile.size()) >= LEAST_LINE_DEPTH) return true;
  }
  return false;
}

}  // namespace

bool BlankTestPatch(const cv::Mat& window, const cv::Rect& test, const cv::Rect& stretch) {
  cv::Mat patch;
  cv::medianBlur(window(test), patch, 3);
  if (uniform(patch)) return true;
  cv::Mat around;
  cv::medianBlur(window(stretch), around, 3);
  return uniform(atMeanBrightness(patch)) && !lineAcross(around);
}
