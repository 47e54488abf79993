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
  BalanceTowardsGrey(image, cv::mean(image(sampleAround(reference))));
}

void BalanceTowardsGrey(cv::Mat image, const cv::Scalar& patchMean) {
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

namespace {

// The counted points when the matrices fit what is read and written; empty otherwise (nothing
// to do: without a reference point there is nothing to balance against).
std::vector<cv::Point> pointsToRead(const cv::Mat& points, const cv::Mat& image, const cv::Mat& output) {
  if (points.empty() || image.empty() || output.empty()) return {};
  if (points.type() != CV_32SC1 || points.dims != 2 || points.rows < 2 || points.cols < POINT_COLUMNS) return {};
  std::vector<cv::Point> counted = countedPoints(points);
  if (counted.empty()) return {};
  const int pads = static_cast<int>(counted.size()) - 1;
  if (output.depth() != CV_32F || output.dims != 2 || output.rows < pads ||
      output.cols * output.channels() < OUTPUT_COLUMNS)
    return {};
  return counted;
}

// One output row from a filtered, balanced red-green-blue square.
void readSquare(const cv::Mat& sample, float* row) {
  cv::Mat hsv, lab;
  cv::cvtColor(sample, hsv, cv::COLOR_RGB2HSV);
  cv::cvtColor(sample, lab, cv::COLOR_RGB2Lab);
  std::vector<cv::Mat> hsvPlanes;
  cv::split(hsv, hsvPlanes);
  const int hueMode = GetHModal(hsvPlanes[0]);
  const cv::Scalar hsvMean = cv::mean(hsv), labMean = cv::mean(lab);
  row[0] = static_cast<float>(hueMode);
  row[1] = static_cast<float>(hsvMean[1]);
  row[2] = static_cast<float>(hsvMean[2]);
  row[3] = static_cast<float>(labMean[0]);
  row[4] = static_cast<float>(labMean[1]);
  row[5] = static_cast<float>(labMean[2]);
}

// The median and then the box filter of the photo, as red-green-blue, read over the square
// around centre only. The box filter reads one pixel around the square and the median one
// around that, so the window reaches two pixels beyond the square; where it meets the photo's
// edge, both filters' own borders (replicated for the median, reflected for the box filter) are
// the photo's, so the square is bit for bit the whole photo's. Throws as the whole-photo
// reading does for a square outside the photo.
cv::Mat filteredSquare(const cv::Mat& image, cv::Point centre) {
  const cv::Rect square = sampleAround(centre);
  static_cast<void>(image(square));  // the library's refusal of a square outside the photo
  const cv::Rect window = cv::Rect(square.x - 2, square.y - 2, square.width + 4, square.height + 4) &
                          cv::Rect(0, 0, image.cols, image.rows);
  cv::Mat rgb, median, blurred;
  compat::cvtColor(image(window), rgb, cv::COLOR_RGBA2RGB);
  cv::medianBlur(rgb, median, 3);
  cv::blur(median, blurred, cv::Size(3, 3), cv::Point(-1, -1), cv::BORDER_DEFAULT);
  return blurred(square - window.tl());
}

}  // namespace

void ReadHsvLabValsWholePhoto(const cv::Mat& points, const cv::Mat& image, cv::Mat& output) {
  const std::vector<cv::Point> counted = pointsToRead(points, image, output);
  if (counted.empty()) return;
  cv::Mat rgb, median, balanced;
  compat::cvtColor(image, rgb, cv::COLOR_RGBA2RGB);
  cv::medianBlur(rgb, median, 3);
  cv::blur(median, balanced, cv::Size(3, 3), cv::Point(-1, -1), cv::BORDER_DEFAULT);
  Whitebalance(balanced, counted.back());
  for (size_t i = 0; i + 1 < counted.size(); ++i)
    readSquare(balanced(sampleAround(counted[i])), output.ptr<float>(static_cast<int>(i)));
}

void ReadHsvLabVals(const cv::Mat& points, const cv::Mat& image, cv::Mat& output) {
  // Other depths and channel counts take the whole-photo reading's exact path, the library's
  // checks and refusals included.
  if (image.depth() != CV_8U || (image.channels() != 3 && image.channels() != 4))
    return ReadHsvLabValsWholePhoto(points, image, output);
  const std::vector<cv::Point> counted = pointsToRead(points, image, output);
  if (counted.empty()) return;
  const cv::Scalar referenceMean = cv::mean(filteredSquare(image, counted.back()));
  for (size_t i = 0; i + 1 < counted.size(); ++i) {
    const cv::Mat square = filteredSquare(image, counted[i]);
    BalanceTowardsGrey(square, referenceMean);
    readSquare(square, output.ptr<float>(static_cast<int>(i)));
  }
}
