// The colour-blob card: at each end of the pad row a marker of three vertical bars, dark blue,
// red and dark green (the detector finds it by the blue or the red bar next to the dark
// ones), twelve pads at 9/97, 16/97, ... 86/97 of the way between the outer marker edges, and a
// cream reference area just beyond the right marker.
#pragma once

#include <vector>

#include "tools/render/PhotoRenderer.h"

struct ColourBlobLayout {
  static constexpr int UNIT = 20;  // a 97th of the span between the outer marker edges
  static constexpr int BAR_HEIGHT = 70;
  // A third of the height, touching: narrow bars, yet the marker as a whole is square.
  static constexpr int BAR_WIDTH = 23;
  static constexpr int BAR_SPACING = 23;  // centre to centre
  static constexpr int LEFT_MARGIN = 140;
  static constexpr int RIGHT_MARGIN = 200;
  static constexpr int CARD_HEIGHT = 500;
  static constexpr int PAD_SIZE = 116;
  // The side of the square the detector reports a pad as: 0.6 of a marker blob's longer side,
  // the bar height.
  static constexpr double SAMPLE_SIZE = 0.6 * BAR_HEIGHT;
};

// padColours: blue, green, red of pad 1, 2, ... repeated; empty: the eleven-pad card's dry pads.
CardDrawing ColourBlobCard(int padSize = ColourBlobLayout::PAD_SIZE, const std::vector<cv::Scalar>& padColours = {});

// Where the detector samples the reference, whichever way the card lies: 100/97 of the span
// from the left marker's outer edge, card pixels.
cv::Point2d ColourBlobReference();
