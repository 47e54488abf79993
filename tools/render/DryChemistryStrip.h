// The three dry-chemistry strip designs (green 15 pads, red 14, blue 4) on a plain card,
// drawn to the geometry the dry-chemistry locator expects, with the pad centres and the white
// sample point it should report.
#pragma once

#include <vector>

#include "tools/render/PhotoRenderer.h"

struct DryChemistryOptions {
  int colour = LOCATOR_GREEN;  // a LocatorColor
  bool bigOnLeft = true;       // which end carries the big mark
  int markSize = 40;           // the marks' extent across the strip, card pixels
  double endMargin = 2.5;      // card beyond each mark's outer edge, in mark sizes
  // Blue, green, red of pad 1, 2, ... in the order the locator reports them (from the small
  // mark's end), repeated; empty: pale dry pads.
  std::vector<cv::Scalar> padColours;

  // Departures that make a photo fail at a known stage.
  bool drawSmallMark = true;
  int smallMarkColour = LOCATOR_NONE;  // none: the kind's colour
  double smallMarkScale = 1.0;         // both sides of the small mark
  double distanceScale = 1.0;          // mark centre to mark centre
};

CardDrawing DryChemistryStrip(const DryChemistryOptions& options);
