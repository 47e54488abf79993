// Where a card has its white beside each pad and beside its white reference, from the located
// geometry: that white tells how much light falls on a pad compared with the white reference.
//
// Eleven-pad card: the card's paper above and below the strip, at the four corners half a pad
// pitch before and after each pad along the row and 0.6 of a pitch across it, and the same
// around the white reference (the strip between the pads is printed in another white than the
// reference patch; the paper surrounds both). Dry-chemistry strips (green, red and blue marks
// alike): the strip itself, half a pitch before and after each pad along the row; the white
// reference lies on that white.
#pragma once

#include <opencv2/core.hpp>

#include <vector>

#include "analysis/core/StripVocabulary.h"

// The centres of the squares of white before and after a point along the row of pads.
struct BesideSquares {
  std::vector<cv::Point> before, after;
};

struct WhiteBeside {
  std::vector<BesideSquares> pads;
  BesideSquares reference;  // empty: the white reference lies on that white itself
};

// Throws std::invalid_argument for a strip type without pads to grade and for fewer than two
// pads (the row, and so its pitch and direction, is unknown).
WhiteBeside WhiteBesideOf(PaperType paperType, const std::vector<cv::Point>& pads, cv::Point whiteReference);
