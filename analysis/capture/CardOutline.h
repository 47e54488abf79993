// The card the strip lies on: the bright shape around the marks, over which the light is read.
// Its sides tell the camera's angle poorly: shadows, glare and bright desks cut or join them.
#pragma once

#include <opencv2/core.hpp>

struct CardOutline {
  cv::Mat mask;  // card pixels (8-bit, 255); the whole image when no card stands out

  // gray: the region, 8-bit; near: a point of the card (the marks' centre).
  static CardOutline Find(const cv::Mat& gray, cv::Point near);
};
