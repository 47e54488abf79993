// The turn of a strip's plane about the axis across it, read from its two end marks: of heights
// across the strip in a printed ratio, the nearer one looks the taller than that ratio has it.
// The turn that puts the pads of a row off their places, measured on what every family prints
// (a card's outline is cut or joined by shadows, glare and bright desks).
#pragma once

#include <opencv2/core.hpp>

#include "analysis/capture/MarkEvidence.h"

class MarkTurn {
 public:
  // region: 8-bit RGBA at photo resolution; marks found on the working image, scale photo
  // pixels per working pixel, focalPixels the camera's focal length in working pixels;
  // printedRatio: the height of the mark of larger area over the other's as printed. Degrees;
  // 0 with fewer than two marks or with marks too unlike in height to be both whole.
  static double Degrees(const cv::Mat& region, const MarkEvidence& marks, double scale, double focalPixels,
                        double printedRatio);

 private:
  // Photo pixels across the strip of the mark whose working box is given.
  static double height(const cv::Mat& region, const cv::Rect& box, double scale, bool alongRows);
};
