#include "analysis/capture/MarkEvidence.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Printed mark inks are far more saturated than pads, paper or a desk under any light.
constexpr int MIN_SATURATION = 80;
constexpr int MIN_VALUE = 40;
// A blob smaller than this share of the region is print noise or a pad edge.
constexpr double MIN_BLOB_SHARE = 0.00005;
constexpr int MIN_BLOB_PIXELS = 6;

enum Hue { RED = 1, YELLOW = 2, GREEN = 4, BLUE = 8 };

int hueClass(int hue) {
  if (hue <= 10 || hue >= 168) return RED;
  if (hue >= 15 && hue <= 35) return YELLOW;
  if (hue >= 36 && hue <= 88) return GREEN;
  if (hue >= 95 && hue <= 130) return BLUE;
  return 0;
}

// The mark hues of each request type (0 any, 1 eleven-pad, 2 dry chemistry, 3, 5, 6 the
// colloidal-gold greens, yellows and blues).
int familyHues(int paperType) {
  switch (paperType) {
    case 2: return GREEN | RED | BLUE;
    case 3: return GREEN;
    case 5: return YELLOW;
    case 6: return BLUE;
    default: return RED | YELLOW | GREEN | BLUE;
  }
}

}  // namespace

MarkEvidence MarkEvidence::Find(const cv::Mat& hsv, int paperType) {
  MarkEvidence evidence;
  cv::Mat saturated;
  cv::inRange(hsv, cv::Scalar(0, MIN_SATURATION, MIN_VALUE), cv::Scalar(180, 256, 256), saturated);
  cv::Mat labels, stats, centroids;
  const int count = cv::connectedComponentsWithStats(saturated, labels, stats, centroids, 8, CV_32S);
  const int minArea = std::max(MIN_BLOB_PIXELS, static_cast<int>(MIN_BLOB_SHARE * hsv.total()));
  const int wanted = familyHues(paperType);

  std::vector<int> kept;
  for (int label = 1; label < count; ++label) {
    if (stats.at<int>(label, cv::CC_STAT_AREA) < minArea) continue;
    const cv::Rect box(stats.at<int>(label, cv::CC_STAT_LEFT), stats.at<int>(label, cv::CC_STAT_TOP),
                       stats.at<int>(label, cv::CC_STAT_WIDTH), stats.at<int>(label, cv::CC_STAT_HEIGHT));
    const cv::Mat blob = labels(box) == label;
    const int hue = static_cast<int>(cv::mean(hsv(box), blob)[0]);
    if (hueClass(hue) & wanted) kept.push_back(label);
  }
  std::sort(kept.begin(), kept.end(), [&](int a, int b) {
    return stats.at<int>(a, cv::CC_STAT_AREA) > stats.at<int>(b, cv::CC_STAT_AREA);
  });

  evidence.mask = cv::Mat::zeros(hsv.size(), CV_8U);
  for (int label : kept) {
    evidence.boxes.emplace_back(stats.at<int>(label, cv::CC_STAT_LEFT), stats.at<int>(label, cv::CC_STAT_TOP),
                                stats.at<int>(label, cv::CC_STAT_WIDTH), stats.at<int>(label, cv::CC_STAT_HEIGHT));
    evidence.mask.setTo(255, labels == label);
  }
  if (kept.empty()) return evidence;

  // The marks lie along the strip, so their pixels spread most along its axis.
  const cv::Moments m = cv::moments(evidence.mask, true);
  const double axis = 0.5 * std::atan2(2 * m.mu11, m.mu20 - m.mu02);
  evidence.axisDegrees = -axis * 180 / CV_PI;
  const double c = std::cos(axis), s = std::sin(axis);
  double lo = std::numeric_limits<double>::max(), hi = std::numeric_limits<double>::lowest();
  double margin = std::numeric_limits<double>::max();
  for (const cv::Rect& box : evidence.boxes) {
    for (const cv::Point corner : {box.tl(), box.br(), cv::Point(box.x, box.y + box.height), cv::Point(box.x + box.width, box.y)}) {
      const double along = corner.x * c + corner.y * s;
      lo = std::min(lo, along);
      hi = std::max(hi, along);
    }
    margin = std::min({margin, static_cast<double>(box.x), static_cast<double>(box.y),
                       static_cast<double>(hsv.cols - box.br().x), static_cast<double>(hsv.rows - box.br().y)});
  }
  evidence.span = hi - lo;
  evidence.largest = std::max(evidence.boxes[0].width, evidence.boxes[0].height);
  evidence.edgeMargin = margin;
  return evidence;
}
