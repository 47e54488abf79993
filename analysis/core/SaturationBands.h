// The saturation plane of a blue-green-red image as the library's HSV conversion gives it,
// converted a band of whole rows at a time (each row converts as it would in the whole image)
// into one small band image instead of an HSV image of the whole size.
#pragma once

#include <opencv2/core.hpp>

class SaturationBands {
 public:
  // A band stays below the size the allocator hands back to the system when it is freed.
  static constexpr int BAND_BYTES = 512 * 1024;
  // Rows of a band of an image cols wide with channels bytes a pixel (at least one).
  static int BandRows(int cols, int channels);

  // saturation becomes bgr's size, one byte a pixel; reallocated only when the size differs.
  void Convert(const cv::Mat& bgr, cv::Mat& saturation);

 private:
  cv::Mat hsvBand;
};
