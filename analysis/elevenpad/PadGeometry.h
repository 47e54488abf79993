// Where the eleven-pad card's pads and white reference patch lie relative to its two marks.
#pragma once

#include <opencv2/core.hpp>

#include "analysis/core/ContourGf.h"

// The pad row between the first (left) and the last (right) mark.
struct PadRow {
  int markGap = 0;     // gap before each pad, a fraction of the first mark's width
  // Pad pitch without that gap. Not truncated: a lost fraction would add up pad by pad, twelve
  // times at the far end of the row.
  double pitch = 0;
  double slope = 0;    // of the line through the two mark centres
  int padSize = 0;
};

// The marks' boxes (first, last, firstWidth) are those of a mask that grew each mark by
// markGrowth pixels on every side.
PadRow MeasurePadRow(const ContourGf& first, const ContourGf& last, int firstWidth, double padGapRatio,
                     int padCount, int markGrowth);

// The marks must be level: a steeper (or vertical) line is no card lying in front of the camera.
bool IsLevel(const PadRow& row, double slopeLimit);

// Pad i (1 = next to the first mark), in the coordinates of the marks.
cv::Rect PadRect(const PadRow& row, const ContourGf& first, int i);

// The radius of the circle drawn around a pad: a quarter of the pitch, rounded down.
int PadCircleRadius(const PadRow& row);

// The white reference patch beside the mark (input-image rectangle), in region coordinates;
// false when it is too low to sample or does not fit into the region.
bool WhitePatchRightOf(const cv::Rect& mark, const cv::Rect& roi, int regionCols, cv::Rect& patch);
bool WhitePatchLeftOf(const cv::Rect& mark, const cv::Rect& roi, cv::Rect& patch);

// An input-image rectangle in the coordinates of the region turned by 180 degrees.
cv::Rect MirrorIntoTurnedRegion(const cv::Rect& r, const cv::Rect& roi);
