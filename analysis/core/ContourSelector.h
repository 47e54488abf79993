// Measures contours into feature records and filters candidate lists by a feature range.
#pragma once

#include <opencv2/core.hpp>

#include <vector>

#include "analysis/core/ContourGfExtend.h"

class ContourSelector {
 public:
  virtual ~ContourSelector() = default;

  // Appends one record per accepted contour to out (not cleared), in contour order. image is
  // the 8-bit blue-green-red image the colours are sampled on.
  void CalContoursGf(cv::Mat& image, std::vector<std::vector<cv::Point>>& contours, ContourGfList& out);

  // Appends to out (not cleared), in the order of in, every pair whose feature lies in
  // [low, high]. The records are shared, not copied.
  void SelectContour(ContourGfList& in, ContourGfList& out, double low, double high, GF_FLAG flag);
};
