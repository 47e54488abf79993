// Where the eleven-pad card's pads and white reference patch lie relative to its two marks.
#pragma once

#include <opencv2/core.hpp>

#include <vector>

#include "analysis/core/ContourGf.h"
#include "analysis/core/RowPerspective.h"
#include "analysis/elevenpad/MarkColumns.h"

// The pad row between the first (left) and the last (right) mark.
struct PadRow {
  int markGap = 0;  // gap before each pad, a fraction of the first mark's width
  // Pad pitch without that gap. Not truncated: a lost fraction would add up pad by pad, twelve
  // times at the far end of the row.
  double pitch = 0;
  double slope = 0;  // of the line through the two mark centres
  int padSize = 0;
  int span = 0;  // from the first mark's centre to the last one's, along x
  // The card's apparent scale at the last mark over that at the first: 1 for a card photographed
  // square; under perspective the pads crowd towards the far (smaller) end.
  double farScale = 1.0;
};

// The marks' boxes (first, last, firstWidth) are those of a mask that grew each mark by
// markGrowth pixels on every side.
PadRow MeasurePadRow(const ContourGf& first, const ContourGf& last, int firstWidth, double padGapRatio, int padCount,
                     int markGrowth);

// A mark's long side over its short side, as printed: its turned box shrunk by the growth of
// the mask it was found in on every side; 0 for a mark no thicker than that growth.
double MarkAspect(const std::vector<cv::Point>& contour, int markGrowth);

// The share of the large mark's length at its outer end (the end away from the pads) that shows
// its thickness: the last pad, printed 5 card pixels from the mark's inner end and 80 long
// beside the mark's 212, never reaches it.
constexpr double LARGE_MARK_OUTER_SHARE = 1.0 / 3;

// The large mark's length over its thickness at its outer end, as printed: both across its
// columns, less the growth of the mask it was found in; 0 for a mark no thicker than that growth.
// A pad the mask joined to the mark's inner end lengthens it, yet leaves the thickness at the
// outer end the mark's own, however tall the pad.
double LargeMarkAspect(const MarkColumns& large, bool outerIsRight, int markGrowth);

// How far from its outer end (in columns of the grown mask) the large mark may end, for its
// thickness there: its printed proportions within the leeway the marks are held to.
struct MarkEnds {
  double nearest = 0, farthest = 0;
};
MarkEnds LargeMarkEnds(const MarkColumns& large, bool outerIsRight, int markGrowth);

// Whether the large mark is longer than its printed proportions allow: the last pad joined it.
bool TakesInPad(const MarkColumns& large, bool outerIsRight, int markGrowth);

// Whether both marks show their printed proportions: a mark cut by a highlight or a shadow does
// not, and the pads and the white reference placed from its box would move with the cut; nor
// does a large mark that took in the last pad.
bool MarksInProportion(const std::vector<cv::Point>& small, const std::vector<cv::Point>& large, bool largeOuterIsRight,
                       int markGrowth);

// The marks must be level: a steeper (or vertical) line is no card lying in front of the camera.
bool IsLevel(const PadRow& row, double slopeLimit);

// Pad i (1 = next to the first mark), in the coordinates of the marks. A card's row is straight in
// any photo, its points spaced along it as a projective map of the printed ones.
cv::Rect PadRect(const PadRow& row, const ContourGf& first, int i);

// The row between the marks as the far scale is measured on it, in the coordinates of an image
// whose top-left corner lies at origin in the marks' coordinates; and the pads' centres along it
// on the even row.
MarkedRow RowBetweenMarks(const PadRow& row, const ContourGf& first, const ContourGf& last, cv::Point origin);
std::vector<double> EvenPadCentres(const PadRow& row, int padCount);

// The radius of the circle drawn around a pad: a quarter of the pitch, rounded down.
int PadCircleRadius(const PadRow& row);

// The white reference patch beside the mark (input-image rectangle), in region coordinates;
// false when it is too low to sample or does not fit into the region.
bool WhitePatchRightOf(const cv::Rect& mark, const cv::Rect& roi, int regionCols, cv::Rect& patch);
bool WhitePatchLeftOf(const cv::Rect& mark, const cv::Rect& roi, cv::Rect& patch);

// An input-image rectangle in the coordinates of the region turned by 180 degrees.
cv::Rect MirrorIntoTurnedRegion(const cv::Rect& r, const cv::Rect& roi);
