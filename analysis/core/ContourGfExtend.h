// Geometry, rotated rectangle and colour of one accepted contour, and the lists the locators
// keep them in.
#pragma once

#include <opencv2/core.hpp>

#include <utility>
#include <vector>

#include "analysis/core/ContourGf.h"

// The geometry of ContourGf, its centre that of the rotated rectangle (truncated), and more.
struct ContourGfExtend : ContourGf {
  double sideRatio = 0;
  double fillRatio = 0;
  int brightness = 0;
  cv::RotatedRect rotRect{cv::Point2f(0, 0), cv::Size2f(0, 0), 0};
  int index = 0;
  int width = 0;
  int height = 0;
  double redRatio = 0;
  double greenRatio = 0;
  double blueRatio = 0;

  // The feature GF_FLAG names, as a double; 0.0 for a flag outside the enumeration.
  double Feature(GF_FLAG flag) const;
};

// (contour in the caller's list, owned record). The list's owner deletes the records.
using ContourGfPair = std::pair<std::vector<cv::Point>*, ContourGfExtend*>;
using ContourGfList = std::vector<ContourGfPair>;
