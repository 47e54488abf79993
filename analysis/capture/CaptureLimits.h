// The limits of a capture check per strip family, in one table so that they can be retuned
// from measured envelopes. Each figure's origin is noted in CaptureLimits.cpp.
#pragma once

#include <opencv2/core.hpp>

#include "analysis/capture/CardKind.h"
#include "analysis/core/StripVocabulary.h"

struct CaptureLimits {
  // Only a colloidal-gold card reads a test patch that uneven light can spoil.
  static constexpr double NO_PATCH_LIMIT = 255;

  // The locator's pixels per photo pixel for a region of that size: the colloidal-gold locator
  // reads a region longer than its limits were made for reduced to that length.
  static double LocatorScale(PaperType paperType, cv::Size region);
  // The locator's edge-jump limit now: the colloidal-gold one relaxes and tightens with the
  // process's passes, the dry-chemistry one is fixed; 0 for a family without one.
  static double LocatorMinJump(PaperType paperType);

  int minMarks;           // mark blobs the family needs
  double minStripPixels;  // too far below this, in the locator's pixels
  // Where the locator drops a mark or finds no room for what it samples beside one: between
  // every mark and the region's edge, in the locator's pixels and (left and right) as a share of
  // the region's width; beyond the largest mark's outer end, in its lengths and pixels more.
  double minMarginPixels;
  double minMarginShareX;
  double minEndRoomLengths;
  double minEndRoomPixels;
  double maxTiltDegrees;
  double maxPerspectiveDegrees;
  double maxBlurSigma;    // the locator's pixels, defocus
  double maxMotionSigma;  // the locator's pixels, spread along one direction
  // The blur limits hold for a strip this long (the locator's pixels): a locator that reads its
  // marks' shapes rather than their edges' slopes takes blur in proportion to their size, which
  // the strip's length tells without the spread blur adds to the marks. 0: the limits are in pixels.
  double blurPerStripLength;
  // A locator that tests its marks' sharpness by the steepest step of its saturation gradient's
  // row means: the step a mark of saturation contrast C blurred by s pixels makes is
  // JUMP_PER_CONTRAST C / s^2 (a Gaussian edge through a Scharr filter at a quarter of its
  // gain), held against the locator's limit when checked, with this much to spare (1: none).
  double edgeJumpShare;
  static constexpr double JUMP_PER_CONTRAST = 1.94;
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
