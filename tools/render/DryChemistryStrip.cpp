#include "tools/render/DryChemistryStrip.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace {

// The kinds' geometry as the locator's paper table gives it: pads, units between the marks'
// inner edges, first pad and pad step in units, centre distance in mark sizes, big mark
// long/short ratio, small mark along/across ratio.
struct Kind {
  int pads;
  int stripUnits;
  double firstPad, padStep, markDistance, bigRatio, smallRatio;
};

Kind kindOf(int colour) {
  switch (colour) {
    case LOCATOR_RED: return {14, 50, 2.25, 3.5, 21.3, 2.0, 0.6};
    case LOCATOR_BLUE: return {4, 13, 2.0, 3.0, 8.4, 2.4, 1.2};
    default: return {15, 46, 2.0, 3.0, 20.7, 2.0, 0.6};
  }
}

// Pale pads: only the marks are strongly saturated.
const cv::Scalar kPadColours[] = {{170, 205, 225}, {205, 185, 225}, {175, 225, 205}, {220, 210, 180},
                                  {180, 190, 215}, {210, 220, 200}, {190, 215, 230}};
const cv::Scalar kCard(228, 230, 232);
const cv::Scalar kStrip(246, 247, 248);

// Fills whole pixels: a rectangle of w x h pixels whose centre, in the pixel-centre
// convention the camera maps with, is (x0 + (w - 1) / 2, y0 + (h - 1) / 2).
void fillPixels(cv::Mat& card, int x0, int y0, int w, int h, const cv::Scalar& colour) {
  cv::rectangle(card, cv::Point(x0, y0), cv::Point(x0 + w - 1, y0 + h - 1), colour, cv::FILLED);
}

// Blue-green-red of the marks of a colour.
cv::Scalar markColour(int colour) {
  switch (colour) {
    case LOCATOR_RED: return {50, 40, 210};
    case LOCATOR_BLUE: return {205, 100, 30};
    default: return {50, 170, 40};
  }
}

}  // namespace

CardDrawing DryChemistryStrip(const DryChemistryOptions& o) {
  const Kind kind = kindOf(o.colour);
  const int a = o.markSize;
  const int bigAlong = static_cast<int>(std::lround(kind.bigRatio * a));
  const int smallAlong = static_cast<int>(std::lround(kind.smallRatio * a * o.smallMarkScale));
  const int smallAcross = static_cast<int>(std::lround(a * o.smallMarkScale));
  // Both marks' shorter sides are at most a, so the centre distance counts in a.
  const int distance = static_cast<int>(std::lround(kind.markDistance * a * o.distanceScale));
  const int margin = static_cast<int>(std::lround(o.endMargin * a));

  const int leftAlong = o.bigOnLeft ? bigAlong : smallAlong;
  const int rightAlong = o.bigOnLeft ? smallAlong : bigAlong;
  const int width = margin + leftAlong / 2 + distance + rightAlong - rightAlong / 2 + margin;
  const int height = 6 * a;
  CardDrawing drawing;
  drawing.card = cv::Mat(height, width, CV_8UC3, kCard);
  drawing.family = "dry-chemistry";
  drawing.expectedPaperType = PAPER_DRY_CHEMISTRY;
  drawing.whiteColour = kStrip;

  // Mark pixel ranges; centres in the pixel-centre convention.
  const int leftX0 = margin;
  const double leftCentre = leftX0 + (leftAlong - 1) / 2.0;
  const int rightX0 = static_cast<int>(std::lround(leftCentre + distance - (rightAlong - 1) / 2.0));
  const double rightCentre = rightX0 + (rightAlong - 1) / 2.0;
  const int stripY0 = (height - a) / 2;
  const double centreY = stripY0 + (a - 1) / 2.0;

  // The white strip reaches well beyond both marks: the white sample lies there.
  const int overhang = std::min(margin, static_cast<int>(1.5 * a));
  fillPixels(drawing.card, margin - overhang, stripY0, width - 2 * (margin - overhang), a, kStrip);

  const cv::Scalar bigColour = markColour(o.colour);
  const cv::Scalar smallColour = markColour(o.smallMarkColour ? o.smallMarkColour : o.colour);
  const int smallY0 = static_cast<int>(std::lround(centreY - (smallAcross - 1) / 2.0));
  if (o.bigOnLeft) {
    fillPixels(drawing.card, leftX0, stripY0, bigAlong, a, bigColour);
    if (o.drawSmallMark) fillPixels(drawing.card, rightX0, smallY0, smallAlong, smallAcross, smallColour);
  } else {
    if (o.drawSmallMark) fillPixels(drawing.card, leftX0, smallY0, smallAlong, smallAcross, smallColour);
    fillPixels(drawing.card, rightX0, stripY0, bigAlong, a, bigColour);
  }

  // Pads at their unit positions between the marks' inner edges.
  const double start = leftCentre + leftAlong / 2.0;
  const double end = rightCentre - rightAlong / 2.0;
  const double unit = (end - start) / kind.stripUnits;
  const int padSide = static_cast<int>(0.8 * a);
  for (int i = 0; i < kind.pads; ++i) {
    const double x = start + unit * (kind.firstPad + i * kind.padStep);
    const cv::Rect pad(static_cast<int>(std::lround(x - (padSide - 1) / 2.0)),
                       static_cast<int>(std::lround(centreY - (padSide - 1) / 2.0)), padSide, padSide);
    const size_t reported = static_cast<size_t>(o.bigOnLeft ? kind.pads - 1 - i : i);
    const cv::Scalar colour = o.padColours.empty() ? kPadColours[i % (sizeof kPadColours / sizeof kPadColours[0])]
                                                   : o.padColours[reported % o.padColours.size()];
    fillPixels(drawing.card, pad.x, pad.y, pad.width, pad.height, colour);
    drawing.pads.emplace_back(x, centreY);
    drawing.padAreas.push_back(FilledArea(pad));
  }
  // Reported from the small mark's end.
  if (o.bigOnLeft) {
    std::reverse(drawing.pads.begin(), drawing.pads.end());
    std::reverse(drawing.padAreas.begin(), drawing.padAreas.end());
  }
  // The white sample lies on the strip beyond the big mark's outer edge.
  const int stripFrom = margin - overhang, stripTo = width - stripFrom;
  const int rightOuter = rightX0 + rightAlong;
  drawing.whiteArea = FilledArea(o.bigOnLeft ? cv::Rect(stripFrom, stripY0, leftX0 - stripFrom, a)
                                             : cv::Rect(rightOuter, stripY0, stripTo - rightOuter, a));
  const double sampleOffset = 3.1 * kind.firstPad * unit;
  drawing.whiteReference = cv::Point2d(o.bigOnLeft ? start - sampleOffset : end + sampleOffset, centreY);
  return drawing;
}
