// What a photo of the results sweep shows, known before it is read: each pad's item and level,
// or whether a colloidal-gold card shows a test line and how strong.
#pragma once

#include <opencv2/core.hpp>

#include <vector>

#include "tools/envelope/EnvelopeFamily.h"

struct KnownResult {
  std::vector<int> items;   // per pad, in the order the pass reports them
  std::vector<int> levels;  // per pad
  double testLine = 0;      // colloidal gold: the test line's strength (share of its ink), 0 none

  bool Positive() const { return testLine > 0; }

  // Levels drawn at random for the family's pads: each pad carries the item the card's default
  // item table gives it, at a level drawn among those the card's white has a colour for.
  static KnownResult DrawLevels(const EnvelopeFamily& family, cv::RNG& rng);

  // The family's card with its pads painted in the colours of their levels, or its test line
  // drawn at its strength.
  CardDrawing Paint(const EnvelopeFamily& family) const;
};
