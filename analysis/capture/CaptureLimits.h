// The limits of a capture check per strip family, in one table so that they can be retuned
// from measured envelopes. Each figure's origin is noted in CaptureLimits.cpp.
#pragma once

#include "analysis/capture/CardKind.h"
#include "analysis/core/StripVocabulary.h"

struct CaptureLimits {
  // Only a colloidal-gold card reads a test patch that uneven light can spoil.
  static constexpr double NO_PATCH_LIMIT = 255;

  int minMarks;           // mark blobs the family needs
  double minStripPixels;  // too far below this
  double minStripShare;   // too far: strip length over the region's longer side
  double maxStripShare;   // too close
  double minEdgeMargin;   // between the marks and the region's edge, share of its longer side
  double maxTiltDegrees;
  double maxPerspectiveDegrees;
  double maxBlurSigma;     // photo pixels, defocus
  double maxMotionSigma;   // photo pixels, spread along one direction
  double minPaperLevel;    // too dark
  double maxNoiseSigma;    // grain: too little light for the sensor
  double maxClippedShare;  // highlights clipped over the card
  double maxGlareShare;
  double maxShadowDepth;
  double maxPatchStep;  // paper level, 0..255, across a gold test patch
  double maxColourCast;

  // The row of a card by its request type and the kind its marks show; the stricter of the
  // type's kinds when they show none, of eleven-pad and dry chemistry for any family.
  static const CaptureLimits& For(PaperType paperType, CardKind kind);
};
