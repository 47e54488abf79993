// The turn of a strip's plane about the axis across it, read from its two end marks: printed
// equally tall across the strip, the nearer one looks the taller. The card's outline tells it
// only where the card's own sides show; a strip framed tightly shows its marks.
#pragma once

#include <opencv2/core.hpp>

#include "analysis/capture/MarkEvidence.h"

class MarkTurn {
 public:
  // region: 8-bit RGBA at photo resolution; marks found on the working image, scale photo
  // pixels per working pixel, focalPixels the camera's focal length in working pixels. Degrees;
  // 0 with fewer than two marks or with marks too unlike in height to be both whole.
  static double Degrees(const cv::Mat& region, const MarkEvidence& marks, double scale, double focalPixels);

 private:
  // Photo pixels across the strip of the mark whose working box is given.
  static double height(const cv::Mat& region, const cv::Rect& box, double scale, bool alongRows);
};
