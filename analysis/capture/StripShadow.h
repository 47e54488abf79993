// Uneven light along the strip: a shadow's edge or light falling off across it, read from the
// paper's level in segments from one end of the marks to the other. Unlike a grid over the
// card's outline it also sees a shadow deep enough to cut the outline short.
#pragma once

#include <opencv2/core.hpp>

#include <vector>

#include "analysis/capture/MarkEvidence.h"

class StripShadow {
 public:
  // value: the region's brightest channel, working pixels; marks found on it. 1 - darkest /
  // brightest segment level; 0 without marks.
  static double Depth(const cv::Mat& value, const MarkEvidence& marks);

  // The largest change of the paper's level, 0..255, across a window the size of a colloidal-gold
  // test patch in the gap between the outermost marks: between neighbouring windows along the
  // axis and between the two sides of the axis, combined. A blank test patch must stay even
  // within 5 in every channel to be read negative; a shadow's edge across it breaks that where a
  // smooth fall-off of the same depth does not. 0 without two marks apart.
  static double PatchStep(const cv::Mat& value, const MarkEvidence& marks);

 private:
  // Paper levels of `count` segments from `from` to `to` along the axis (from the marks' centre),
  // reaching from `near` to `far` working pixels across it; -1 for a segment too small to read.
  static std::vector<double> levels(const cv::Mat& value, const MarkEvidence& marks, double from, double to, int count,
                                    double near, double far);
};
