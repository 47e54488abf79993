// The eleven-pad colour card: a small mark (blue, then green) left of the strip, a large mark
// (yellow, then green) right of it, twelve pads between them and a white reference area right
// of the large mark.
#pragma once

#include <vector>

#include "tools/render/PhotoRenderer.h"

// Card geometry, card pixels. The mark widths follow the locator's rules: the gap before each
// pad is 0.3 of the small mark's width, or (upside down) 0.085 of the large one's; both 18.
struct ElevenPadLayout {
  static constexpr int SMALL_MARK_WIDTH = 60;
  static constexpr int LARGE_MARK_WIDTH = 212;
  // Both marks are flat bars (sides under 0.36 of each other), unlike the dry-chemistry marks.
  static constexpr int SMALL_MARK_HEIGHT = 18;
  static constexpr int LARGE_MARK_HEIGHT = 66;
  static constexpr int LEFT_MARGIN = 80;
  static constexpr int PAD_PITCH = 154;                 // (small + large width) / 2 + gap before a pad
  static constexpr int MARK_GAP = 12 * PAD_PITCH + 18;  // twelve pitches and one gap before a pad
  static constexpr int PAD_SIZE = 80;
  // The side of the square the locator reads a pad as: 0.425 of the pitch without its gap.
  static constexpr double SAMPLE_SIZE = 0.425 * (PAD_PITCH - 18);
};

struct ElevenPadOptions {
  bool secondMark = true;  // false: only the small mark is printed
  bool padsPrinted = true;
  double largeMarkShade = 1.0;       // below 1: the large mark printed (or lit) darker
  bool smallMarkMisprinted = false;  // its blue half printed red
  int rightMargin = 200;             // card pixels right of the large mark (white reference area)
  int largeMarkRise = 0;             // the large mark printed this far above the pad row
  int cardHeight = 400;
  int padSize = ElevenPadLayout::PAD_SIZE;  // printed pad side, card pixels
  std::vector<cv::Scalar> padColours;       // blue, green, red of pad 1, 2, ... repeated; empty: the dry pads'
};

// Colours the colour-blob card shares: the card paper and the twelve dry pads.
struct ElevenPadColours {
  static const cv::Scalar PAPER;
  static const cv::Scalar PADS[12];
};

CardDrawing ElevenPadCard(const ElevenPadOptions& options = ElevenPadOptions());

// Bounding box of the large mark on the card (the white reference is sampled beside it).
cv::Rect ElevenPadLargeMark(const ElevenPadOptions& options = ElevenPadOptions());
