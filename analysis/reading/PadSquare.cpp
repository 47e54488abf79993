#include "analysis/reading/PadSquare.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <map>
#include <vector>

#include "analysis/core/ImageLibCompat.h"

cv::Rect SampleAround(cv::Point centre) { return cv::Rect(centre.x - 5, centre.y - 5, 10, 10); }

bool SquareInside(const cv::Mat& image, cv::Point centre) {
  // Compared with the centre, not the square's corners, which overflow for extreme points.
  return centre.x >= 5 && centre.y >= 5 && centre.x <= image.cols - 5 && centre.y <= image.rows - 5;
}

// The box filter reads one pixel around the square and the median one around that, so the
// window reaches two pixels beyond the square; where it meets the photo's edge, both filters'
// own borders (replicated for the median, reflected for the box filter) are the photo's, so
// the square is bit for bit the whole photo's.
cv::Mat FilteredSquare(const cv::Mat& image, cv::Point centre) {
  const cv::Rect square = SampleAround(centre);
  static_cast<void>(image(square));  // the library's refusal of a square outside the photo
  const cv::Rect window = cv::Rect(square.x - 2, square.y - 2, square.width + 4, square.height + 4) &
                          cv::Rect(0, 0, image.cols, image.rows);
  cv::Mat rgb, median, blurred;
  compat::cvtColor(image(window), rgb, cv::COLOR_RGBA2RGB);
  cv::medianBlur(rgb, median, 3);
  cv::blur(median, blurred, cv::Size(3, 3), cv::Point(-1, -1), cv::BORDER_DEFAULT);
  return blurred(square - window.tl());
}

void ScaleChannels(cv::Mat image, const cv::Vec3d& gains) {
  std::vector<cv::Mat> channels(3);
  for (int c = 0; c < 3; ++c) cv::extractChannel(image, channels[c], c);
  for (int c = 0; c < 3; ++c) cv::convertScaleAbs(channels[c], channels[c], gains[c], 0);
  cv::merge(channels, image);
}

void BalanceTowardsGrey(cv::Mat image, const cv::Scalar& patchMean) {
  const double grey = (patchMean[0] + patchMean[1] + patchMean[2]) / 3;
  cv::Vec3d gains;
  // A channel the patch lacks entirely has no defined gain; it is left as it is.
  for (int c = 0; c < 3; ++c) gains[c] = patchMean[c] > 0 ? grey / patchMean[c] : 1.0;
  ScaleChannels(image, gains);
}

bool pred(const std::pair<int, int>& a, const std::pair<int, int>& b) { return a.second < b.second; }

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
