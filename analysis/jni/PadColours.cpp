#include "analysis/jni/PadColours.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <map>
#include <vector>

#include "analysis/core/ImageLibCompat.h"

namespace {

constexpr int POINT_COLUMNS = 16;
constexpr int OUTPUT_COLUMNS = 6;

// Pads and the reference are sampled as 10 x 10 squares around their centres.
cv::Rect sampleAround(cv::Point centre) { return cv::Rect(centre.x - 5, centre.y - 5, 10, 10); }

// The counted points, in column order: both coordinates non-zero.
std::vector<cv::Point> countedPoints(const cv::Mat& points) {
  std::vector<cv::Point> counted;
  for (int i = 0; i < POINT_COLUMNS; ++i) {
    const int x = points.at<int>(0, i), y = points.at<int>(1, i);
    if (x != 0 && y != 0) counted.emplace_back(x, y);
  }
  return counted;
}

}  // namespace

bool pred(const std::pair<int, int>& a, const std::pair<int, int>& b) { return a.second < b.second; }

void Whitebalance(cv::Mat image, cv::Point reference) {
  const cv::Scalar patchMean = cv::mean(image(sampleAround(reference)));
  std::vector<cv::Mat> channels(3);
  for (int c = 0; c < 3; ++c) cv::extractChannel(image, channels[c], c);
  const double grey = (patchMean[0] + patchMean[1] + patchMean[2]) / 3;
  for (int c = 0; c < 3; ++c) {
    // A channel the patch lacks entirely has no defined gain; it is left as it is.
    const double gain = patchMean[c] > 0 ? grey / patchMean[c] : 1.0;
    cv::convertScaleAbs(channels[c], channels[c], gain, 0);
  }
  cv::merge(channels, image);
}

int GetHModal(cv::Mat plane) {
  std::map<int, int> histogram;
  for (int r = 0; r < plane.rows; ++r) {
    const uchar* row = plane.ptr<uchar>(r);
    for (int c = 0; c < plane.cols; ++c) ++histogram[row[c]];
  }
  if (histogram.empty()) return 0;
  // Among equal counts the first in value order, the smallest hue, stays the mode.
  const int mode = std::max_element(histogram.begin(), histogram.end(), pred)->first;
  int weighted = 0, count = 0;
  for (auto it = histogram.lower_bound(mode - 2); it != histogram.end() && it->first <= mode + 2; ++it) {
    weighted += it->first * it->second;
    count += it->second;
  }
  return weighted / count;
}

void ReadHsvLabVals(const cv::Mat& points, const cv::Mat& image, cv::Mat& output) {
  if (points.empty() || image.empty() || output.empty()) return;
  if (points.type() != CV_32SC1 || points.dims != 2 || points.rows < 2 || points.cols < POINT_COLUMNS) return;
  const std::vector<cv::Point> counted = countedPoints(points);
  // Without a reference point there is nothing to balance against.
  if (counted.empty()) return;
  const int pads = static_cast<int>(counted.size()) - 1;
  if (output.depth() != CV_32F || output.dims != 2 || output.rows < pads ||
      output.cols * output.channels() < OUTPUT_COLUMNS)
    return;

  cv::Mat rgb, median, balanced;
  compat::cvtColor(image, rgb, cv::COLOR_RGBA2RGB);
  cv::medianBlur(rgb, median, 3);
  cv::blur(median, balanced, cv::Size(3, 3), cv::Point(-1, -1), cv::BORDER_DEFAULT);
  Whitebalance(balanced, counted.back());

  for (int i = 0; i < pads; ++i) {
    const cv::Mat sample = balanced(sampleAround(counted[i]));
    cv::Mat hsv, lab;
    cv::cvtColor(sample, hsv, cv::COLOR_RGB2HSV);
    cv::cvtColor(sample, lab, cv::COLOR_RGB2Lab);
    std::vector<cv::Mat> hsvPlanes;
    cv::split(hsv, hsvPlanes);
    const int hueMode = GetHModal(hsvPlanes[0]);
    const cv::Scalar hsvMean = cv::mean(hsv), labMean = cv::mean(lab);
    float* row = output.ptr<float>(i);
    row[0] = static_cast<float>(hueMode);
    row[1] = static_cast<float>(hsvMean[1]);
    row[2] = static_cast<float>(hsvMean[2]);
    row[3] = static_cast<float>(labMean[0]);
    row[4] = static_cast<float>(labMean[1]);
    row[5] = static_cast<float>(labMean[2]);
  }
}
