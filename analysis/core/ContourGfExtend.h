// Geometry, rotated rectangle and colour of one accepted contour, and the lists the locators
// keep them in.
#pragma once

#include <opencv2/core.hpp>

#include <utility>
#include <vector>

#include "analysis/core/ContourGf.h"

struct ContourGfExtend {
  int perimeter = 0;
  int area = 0;
  int centerX = 0;  // rotated-rectangle centre, truncated
  int centerY = 0;
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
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
