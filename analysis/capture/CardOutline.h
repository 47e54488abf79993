// The card the strip lies on: the bright shape around the marks, and the camera's pitch and
// yaw read from how its opposite sides differ in length.
#pragma once

#include <opencv2/core.hpp>

#include <vector>

struct CardOutline {
  cv::Mat mask;                   // card pixels (8-bit, 255); the whole image when no card stands out
  double perspectiveDegrees = 0;  // larger of pitch and yaw; 0 when the outline is no quadrilateral,
                                  // leaves out a mark or has a side where the light only fades; a
                                  // turn whose converging sides are the frame's reads 0

  // gray: the region, 8-bit; near: a point of the card (the marks' centre); marks: the marks'
  // boxes found, if any; focalPixels: the camera's focal length in working pixels.
  static CardOutline Find(const cv::Mat& gray, cv::Point near, const std::vector<cv::Rect>& marks, double focalPixels);
};
