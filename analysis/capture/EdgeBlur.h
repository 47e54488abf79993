// How far the marks' edges are spread, measured at full resolution on small patches across
// the edges: a step of contrast C blurred by a Gaussian of sigma s has a steepest slope of
// C / (sqrt(2 pi) s).
#pragma once

#include <opencv2/core.hpp>

#include <vector>

struct EdgeBlur {
  double sigma = 0;     // photo pixels, the larger of the two directions
  double sharper = 0;   // photo pixels, the smaller: what a test that takes its sharpest patch sees
  bool motion = false;  // one direction much more spread than the other

  // region: 8-bit RGBA at photo resolution; markBoxes in working pixels, scale photo pixels
  // per working pixel.
  static EdgeBlur Measure(const cv::Mat& region, const std::vector<cv::Rect>& markBoxes, double scale);
};
