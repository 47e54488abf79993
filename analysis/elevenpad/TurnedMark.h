// A locator mark in its own axes. A card turned in the photo turns its marks with it, and the
// axis-aligned box of a turned mark takes in paper at two corners and the far end of the mark
// in its first and last columns: the mark-colour slices, taken across the box, then miss the
// mark's colours. Taken across the mark along its own turn, a turned card reads as the same
// card square; an unturned mark's slices are exactly those of its box.
#pragma once

#include <opencv2/core.hpp>

#include <vector>

class TurnedMark {
 public:
  // contour: the mark's contour, shifted by origin into the coordinates the hues are read in.
  TurnedMark(const std::vector<cv::Point>& contour, cv::Point origin);

  // The mark's turn in radians, within 45 degrees of level: of the sides of its rotated
  // rectangle, its length is the one nearer level.
  static double Turn(const std::vector<cv::Point>& contour);

  // The pixels the mark's box covers, in those coordinates.
  cv::Rect Reach() const;

  // The hues (one row) of the pixels of the slice across the mark from `from` of its length,
  // `width` long (both fractions of the box's length along the mark, each truncated to whole
  // pixels as on a box); hue: one plane whose pixel (0, 0) lies at hueOrigin.
  cv::Mat SliceHues(const cv::Mat& hue, cv::Point hueOrigin, double from, double width) const;

 private:
  double cosine = 1, sine = 0;  // of the mark's turn, within 45 degrees of level
  // The box in the mark's axes (u along the mark, v across), spanning whole pixels.
  double left = 0, top = 0, length = 0, height = 0;
};
