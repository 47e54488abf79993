// The light on the card, read from its paper: level, clipped highlights, the largest clipped
// spot, unevenness across the card and the colour of the light.
#pragma once

#include <opencv2/core.hpp>

struct PaperLight {
  double level = 0;         // 90th percentile of the brightest channel over the card
  double clippedShare = 0;  // share of card pixels with a channel at 255
  double glareShare = 0;    // largest connected clipped spot, share of the card
  double shadowDepth = 0;   // 1 - darkest / brightest cell of a grid over the card
  double colourCast = 0;    // brightest / dimmest channel of the paper, minus 1

  // bgr: the region, 8-bit; hsv: the same in HSV; card: the card's pixels.
  static PaperLight Measure(const cv::Mat& bgr, const cv::Mat& hsv, const cv::Mat& card);
};
