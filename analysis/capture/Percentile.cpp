/*
 * Ranks 8-bit pixels by accumulating a histogram, and measured values by partial sorting.
 */
#include "analysis/capture/Percentile.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>

double Percentile(const cv::Mat& plane, const cv::Mat& mask, double share) {
  const int channels[] = {0};
  const int bins[] = {256};
  const float range[] = {0, 256};
  const float* ranges[] = {range};
  cv::Mat hist;
  cv::calcHist(&plane, 1, channels, mask, hist, 1, bins, ranges);
  const double wanted = share * cv::sum(hist)[0];
  double seen = 0;
  for (int v = 0; v < 256; ++v) {
    seen += hist.at<float>(v);
    // When the mask selects no pixel, wanted is 0 and the first bin already returns 0.
    if (seen >= wanted) return v;
  }
  return 255;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  // Reorders only the by-value copy, so the caller's order survives.
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}
