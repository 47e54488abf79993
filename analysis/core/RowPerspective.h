// How a card's perspective spaces the pads along the row between its two marks, measured on
// the pads themselves. A row is straight in any photo; its points are spaced along it as a
// projective map of the printed ones, which the apparent scale at the far mark over that at the
// near one (the far scale) fixes once the marks' centres are known.
#pragma once

#include <opencv2/core.hpp>

#include <vector>

// The row between two marks, in the coordinates of the image it is measured on.
struct MarkedRow {
  cv::Point2d firstCentre;  // the first mark's centre
  double slope = 0;         // y per x along the row
  int span = 0;             // from the first mark's centre to the last one's, along x
  int clearFrom = 0;        // along x: the marks cover the row before this and from clearTo on
  int clearTo = 0;
  int padSize = 0;      // a pad's side
  double padPitch = 0;  // from pad centre to pad centre on the even row
};

// Where a point t along x from the first mark's centre on the even row lies on a row of this
// far scale: a point a share u of the way lies at u / ((1 - u) k + u) of the span.
double PerspectiveAlong(double t, int span, double farScale);

// The far scale under which the pads' centres (evenCentres, along x on the even row) cover the
// darkest parts of the row: a printed pad, dry or reacted, is darker than the white strip between
// pads. 1 unless another scale covers the pads clearly better, so a card photographed square
// keeps its even row.
double MeasureFarScale(const cv::Mat& bgr, const MarkedRow& row, const std::vector<double>& evenCentres);
