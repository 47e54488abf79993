/*
 * Reduces the card's pixels to a few light measures, all left at zero when the card mask is empty.
 * The bright level comes first, because it later sets the threshold that picks out paper for the
 * colour reading. Clipped pixels are counted, then grouped into connected spots, both as shares of
 * the card, while a grid compares local bright levels.
 */
#include "analysis/capture/PaperLight.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <vector>

#include "analysis/capture/Percentile.h"

namespace {

constexpr int CLIPPED = 254;
constexpr int GRID = 4;
// A grid cell counts when the card covers this share of it.
constexpr double MIN_CELL_COVER = 0.3;
// Paper: the pixels within this fraction of the card's bright level.
constexpr double PAPER_FRACTION = 0.9;

}  // namespace

PaperLight PaperLight::Measure(const cv::Mat& bgr, const cv::Mat& hsv, const cv::Mat& card) {
  PaperLight light;
  const double cardPixels = cv::countNonZero(card);
  if (cardPixels == 0) return light;
  cv::Mat value;
  cv::extractChannel(hsv, value, 2);
  light.level = Percentile(value, card, 0.9);

  cv::Mat clipped = (value >= CLIPPED) & card;
  light.clippedShare = cv::countNonZero(clipped) / cardPixels;
  if (light.clippedShare > 0) {
    cv::Mat labels, stats, centroids;
    const int count = cv::connectedComponentsWithStats(clipped, labels, stats, centroids, 8, CV_32S);
    int largest = 0;
    for (int label = 1; label < count; ++label) largest = std::max(largest, stats.at<int>(label, cv::CC_STAT_AREA));
    light.glareShare = largest / cardPixels;
  }

  const cv::Rect box = cv::boundingRect(card);
  double darkest = 255, brightest = 0;
  for (int gy = 0; gy < GRID; ++gy) {
    for (int gx = 0; gx < GRID; ++gx) {
      // Integer division keeps cells inside the box but can skip columns: a width of 103 gives
      // cells 25 wide starting at 0, 25, 51 and 77.
      const cv::Rect cell(box.x + gx * box.width / GRID, box.y + gy * box.height / GRID, box.width / GRID,
                          box.height / GRID);
      if (cell.area() == 0 || cv::countNonZero(card(cell)) < MIN_CELL_COVER * cell.area()) continue;
      const double level = Percentile(value(cell), card(cell), 0.9);
      darkest = std::min(darkest, level);
      brightest = std::max(brightest, level);
    }
  }
  // Stays 0 when no cell counted; cell levels of 150 and 200 give 0.25.
  if (brightest > 0) light.shadowDepth = 1 - darkest / brightest;

  const cv::Mat paper = (value >= PAPER_FRACTION * light.level) & card;
  const cv::Scalar colour = cv::mean(bgr, paper);
  const double dimmest = std::min({colour[0], colour[1], colour[2]});
  const double strongest = std::max({colour[0], colour[1], colour[2]});
  // Channel means of 240, 220 and 200 give 0.2.
  if (dimmest > 0) light.colourCast = strongest / dimmest - 1;
  return light;
}
