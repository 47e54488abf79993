#include "analysis/core/CardArea.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <vector>

#include "analysis/core/ImageLibCompat.h"
#include "analysis/core/MaskedHistogram.h"

namespace {

// The card's white is at least this share of the region's brightest tenth.
constexpr double LEAST_BRIGHTNESS = 0.6;
// Saturation above the paper's own that still counts as card: paper under a tinted light; a
// beige table lies beyond. The paper's own is that of the least saturated quarter of what is
// bright, so a table that fills more of the region than the card does not set it.
constexpr int SATURATION_ALLOWANCE = 15;
constexpr double PAPER_SHARE = 0.25;
constexpr double LEAST_SHARE_OF_REGION = 0.2;
// Pixels along the card's outline mix card and table: the area keeps this far inside.
constexpr int OUTLINE_MARGIN = 2;
constexpr double LEAST_TABLE_SHARE_OF_FRAME = 0.1;
constexpr int FRAME_LEAST_WIDTH = 3;

// The value at that share of the histogram of an 8-bit plane under a mask.
int shareOf(const cv::Mat& plane, const cv::Mat& mask, double share) {
  const MaskedHistogram histogram(plane, mask);
  return histogram.ValueAbove(share * static_cast<double>(histogram.Total()));
}

}  // namespace

cv::Mat CardArea(const cv::Mat& bgr, const cv::Mat& saturation) {
  if (bgr.empty() || bgr.type() != CV_8UC3 || saturation.size() != bgr.size()) return {};
  std::vector<cv::Mat> channels;
  cv::split(bgr, channels);
  cv::Mat value = cv::max(channels[0], cv::max(channels[1], channels[2]));

  const int brightest = shareOf(value, cv::Mat(), 0.9);
  const cv::Mat bright = value >= LEAST_BRIGHTNESS * brightest;
  const int paper = shareOf(saturation, bright, PAPER_SHARE);
  cv::Mat paperLike = bright & (saturation <= paper + SATURATION_ALLOWANCE);

  cv::Mat labels, stats, centroids;
  const int count = cv::connectedComponentsWithStats(paperLike, labels, stats, centroids, 8, CV_32S);
  int largest = 0;
  for (int i = 1; i < count; ++i)
    if (largest == 0 || stats.at<int>(i, cv::CC_STAT_AREA) > stats.at<int>(largest, cv::CC_STAT_AREA)) largest = i;
  if (largest == 0 || stats.at<int>(largest, cv::CC_STAT_AREA) < LEAST_SHARE_OF_REGION * bgr.total()) return {};

  // The card with its print: the largest part's outline, filled.
  std::vector<std::vector<cv::Point>> outline;
  std::vector<cv::Vec4i> hierarchy;
  cv::Mat card = labels == largest;
  compat::findContours(card, outline, hierarchy, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);
  cv::Mat area(bgr.size(), CV_8UC1, cv::Scalar(0));
  cv::drawContours(area, outline, -1, cv::Scalar(255), cv::FILLED);
  cv::erode(area, area,
            cv::getStructuringElement(cv::MORPH_RECT, cv::Size(2 * OUTLINE_MARGIN + 1, 2 * OUTLINE_MARGIN + 1)));
  return area;
}

cv::Mat CardAreaBesideTable(const cv::Mat& bgr, const cv::Mat& saturation, const cv::Mat& saturatedMask) {
  if (saturatedMask.empty() || saturatedMask.size() != bgr.size()) return {};
  // A frame a fiftieth of the region wide: the masks' openings can clear the outermost rows.
  const int width = std::max(FRAME_LEAST_WIDTH, std::min(saturatedMask.rows, saturatedMask.cols) / 50);
  cv::Mat frame(saturatedMask.size(), CV_8UC1, cv::Scalar(255));
  const cv::Rect inner(width, width, saturatedMask.cols - 2 * width, saturatedMask.rows - 2 * width);
  if (inner.width > 0 && inner.height > 0) frame(inner).setTo(0);
  const double least = LEAST_TABLE_SHARE_OF_FRAME * cv::countNonZero(frame);
  const cv::Mat saturatedFrame = saturatedMask & frame;
  // Too little of the frame saturated for any table: the card's area is not needed.
  if (cv::countNonZero(saturatedFrame) < least) return {};
  cv::Mat card = CardArea(bgr, saturation);
  if (card.empty() || cv::countNonZero(saturatedFrame & ~card) < least) return {};
  return card;
}
