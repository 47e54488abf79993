/*
 * Turns a flag chosen at run time into a read of one field, with integers widened to double.
 */
#include "analysis/core/ContourGfExtend.h"

double ContourGfExtend::Feature(GF_FLAG flag) const {
  switch (flag) {
    case GF_PERIMETER: return perimeter;
    case GF_AREA: return area;
    case GF_CENTER_X: return centerX;
    case GF_CENTER_Y: return centerY;
    case GF_LEFT: return left;
    case GF_TOP: return top;
    case GF_RIGHT: return right;
    case GF_BOTTOM: return bottom;
    case GF_SIDE_RATIO: return sideRatio;
    case GF_FILL_RATIO: return fillRatio;
    case GF_BRIGHTNESS: return brightness;
    case GF_WIDTH: return width;
    case GF_HEIGHT: return height;
    case GF_RED_RATIO: return redRatio;
    case GF_GREEN_RATIO: return greenRatio;
    case GF_BLUE_RATIO: return blueRatio;
  }
  // With no default label above, compilers can warn about an enumerator left out; its flag would
  // read as 0.
  return 0.0;
}
