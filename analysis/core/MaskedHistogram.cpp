#include "analysis/core/MaskedHistogram.h"

MaskedHistogram::MaskedHistogram(const cv::Mat& plane, const cv::Mat& mask) {
  for (int y = 0; y < plane.rows; ++y) {
    const uchar* p = plane.ptr<uchar>(y);
    const uchar* m = mask.empty() ? nullptr : mask.ptr<uchar>(y);
    for (int x = 0; x < plane.cols; ++x)
      if (!m || m[x]) ++counts[p[x]], ++total;
  }
}

int MaskedHistogram::ValueAbove(double rank) const {
  long seen = 0;
  for (int v = 0; v < 256; ++v)
    if ((seen += counts[v]) > rank) return v;
  return 255;
}
