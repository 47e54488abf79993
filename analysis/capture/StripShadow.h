// Uneven light along the strip: a shadow's edge or light falling off across it, read from the
// paper's level in segments from one end of the marks to the other. Unlike a grid over the
// card's outline it also sees a shadow deep enough to cut the outline short.
#pragma once

#include <opencv2/core.hpp>

#include "analysis/capture/MarkEvidence.h"

class StripShadow {
 public:
  // value: the region's brightest channel, working pixels; marks found on it. 1 - darkest /
  // brightest segment level; 0 without marks.
  static double Depth(const cv::Mat& value, const MarkEvidence& marks);
};
