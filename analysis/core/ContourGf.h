// Geometric features of one contour, and the names of every feature a selection or an
// ordering can look at.
#pragma once

// A fixed underlying type: a caller's flag outside the list is a valid value that reads as 0.
enum GF_FLAG : int {
  GF_PERIMETER = 0,
  GF_AREA = 1,
  GF_CENTER_X = 2,
  GF_CENTER_Y = 3,
  GF_LEFT = 4,
  GF_TOP = 5,
  GF_RIGHT = 6,
  GF_BOTTOM = 7,
  GF_SIDE_RATIO = 8,
  GF_FILL_RATIO = 9,
  GF_BRIGHTNESS = 10,
  GF_WIDTH = 11,
  GF_HEIGHT = 12,
  GF_RED_RATIO = 13,
  GF_GREEN_RATIO = 14,
  GF_BLUE_RATIO = 15,
};

// Values 0 ... 7 of GF_FLAG select these fields, in this order.
struct ContourGf {
  int perimeter = 0;
  int area = 0;
  int centerX = 0;  // bounding-rectangle centre
  int centerY = 0;
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};
