// Where the eleven-pad card's pads and white reference patch lie relative to its two marks.
#pragma once

#include <opencv2/core.hpp>

#include "analysis/core/ContourGf.h"

// The pad row between the first (left) and the last (right) mark.
struct PadRow {
  int markGap = 0;     // gap before each pad, a fraction of the first mark's width
  int pitch = 0;       // pad pitch without that gap, whole pixels
  double slope = 0;    // of the line through the two mark centres
  int padSize = 0;
};

PadRow MeasurePadRow(const ContourGf& first, const ContourGf& last, int firstWidth, double padGapRatio,
                     int padCount);

// The marks must be level: a steeper (or vertical) line is no card lying in front of the camera.
bool IsLevel(const PadRow& row, double slopeLimit);

// Pad i (1 = next to the first mark), in the coordinates of the marks.
cv::Rect PadRect(const PadRow& row, const ContourGf& first, int i);

// The white reference patch beside the mark (input-image rectangle), in region coordinates;
// false when it is too low to sample or does not fit into the region.
bool WhitePatchRightOf(const cv::Rect& mark, const cv::Rect& roi, int regionCols, cv::Rect& patch);
bool WhitePatchLeftOf(const cv::Rect& mark, const cv::Rect& roi, cv::Rect& patch);

// An input-image rectangle in the coordinates of the region turned by 180 degrees.
cv::Rect MirrorIntoTurnedRegion(const cv::Rect& r, const cv::Rect& roi);
