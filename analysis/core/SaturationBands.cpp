/*
 * Builds the saturation plane band by band through one reused HSV buffer, whose height comes from
 * the width of a row.
 */
#include "analysis/core/SaturationBands.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>

int SaturationBands::BandRows(int cols, int channels) { return std::max(1, BAND_BYTES / std::max(1, cols * channels)); }

void SaturationBands::Convert(const cv::Mat& bgr, cv::Mat& saturation) {
  saturation.create(bgr.size(), CV_8UC1);
  const int band = std::max(1, std::min(bgr.rows, BandRows(bgr.cols, 3)));
  hsvBand.create(band, bgr.cols, CV_8UC3);
  for (int y = 0; y < bgr.rows; y += band) {
    const int n = std::min(band, bgr.rows - y);
    cv::Mat hsv = hsvBand.rowRange(0, n);
    // hsv and plane already have the size and type written here, so both calls fill the existing
    // buffers through these views.
    cv::cvtColor(bgr.rowRange(y, y + n), hsv, cv::COLOR_BGR2HSV);
    cv::Mat plane = saturation.rowRange(y, y + n);
    cv::extractChannel(hsv, plane, 1);
  }
}
