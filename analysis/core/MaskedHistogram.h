// The histogram of an 8-bit plane's pixels under a mask, and the values at shares of it: how
// bright or how saturated a part of a region is, without copying its pixels out.
#pragma once

#include <opencv2/core.hpp>

class MaskedHistogram {
 public:
  // The pixels of `plane` where `mask` is not 0; every pixel for an empty mask.
  MaskedHistogram(const cv::Mat& plane, const cv::Mat& mask);

  long Total() const { return total; }
  // The least value whose pixels, with every darker one's, number more than `rank`; 255 when
  // none do.
  int ValueAbove(double rank) const;

 private:
  long counts[256] = {};
  long total = 0;
};
