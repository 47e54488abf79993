#include "analysis/capture/CaptureLimits.h"

#include <algorithm>

// Provisional figures from tests/capture/CaptureSweep: the sample card of each family (noise
// 1.5, framed as in the app, 1600 pixels across) pushed along one factor at a time, the region
// left where the framing guide put it, seed 1. Each limit lies between the last value a
// request of the family still located with every pad in place and the first it did not,
// nearer the first. The renderer has no perspective, glare or shadow yet: those limits are
// judgement until measured envelopes replace them.
namespace {

const CaptureLimits ELEVEN_PAD{
    2,      // every family prints two locator marks
    300,    // minStripPixels: colour-blob card located at 514 px
    0.55,   // located at 0.608 of the region, not at 0.457; colour-blob card down to 0.439
    0.97,   // a strip across the whole region has no room for its marks
    0.02,   // located 0.04 of the region from its edge, not when touching it
    5.5,    // located at 4.5 degrees, not at 7.5 (colour-blob card: 6.5 and 9.5)
    15,     // perspective: not rendered yet
    4.5,    // measured spread 5.9 still located (a Gaussian blur of 4), not at 5
    70,     // colour-blob card missed at a paper level of 61, located at 85
    0.5,    // clipped white: the white reference reads 255 and pad ratios go wrong
    0.003,  // glare: not rendered yet
    0.35,   // shadow: not rendered yet
    0.2,    // colour-blob card missed under a cast of 0.275, located at 0.221
};

const CaptureLimits DRY_CHEMISTRY{
    2,
    300,
    0.7,    // green and red strips missed at 0.69 of the region, blue located at 0.714
    0.97,
    0.05,   // located 0.068 of the region from its edge, missed at 0.044 (and 0.019)
    8,      // located at 7 degrees (blue: 8), not at 10 (blue: 11)
    15,
    1.8,    // spread 1.55 located, 2.38 not (blue strip; green: 2.27 and 3.22)
    30,     // located down to a paper level of 29
    0.5,
    0.003,
    0.35,
    0.8,    // located under casts up to 0.95 (red strip missed at 1.196)
};

const CaptureLimits GOLD{
    2,
    300,
    0.65,   // green located at 0.70, missed at 0.613 and 0.525; yellow and blue located at 0.525
    0.97,
    0.008,  // located 0.012 of the region from its edge, not when touching it
    1.5,    // located at 0.5 degrees, missed at 3.5
    15,
    1.8,    // spread 1.34 located, 2.28 not (green; blue: 2.25 and 3.26)
    130,    // green missed at paper level 85 and located at 121; blue located at 85
    0.5,
    0.003,
    0.35,
    0.3,    // yellow missed under a cold cast of 0.381, located at 0.222; green to 0.415
};

// Any family: the automatic pass finds eleven-pad cards and dry-chemistry strips, so a photo
// must suit both.
CaptureLimits stricter(const CaptureLimits& a, const CaptureLimits& b) {
  return {std::max(a.minMarks, b.minMarks),
          std::max(a.minStripPixels, b.minStripPixels),
          std::max(a.minStripShare, b.minStripShare),
          std::min(a.maxStripShare, b.maxStripShare),
          std::max(a.minEdgeMargin, b.minEdgeMargin),
          std::min(a.maxTiltDegrees, b.maxTiltDegrees),
          std::min(a.maxPerspectiveDegrees, b.maxPerspectiveDegrees),
          std::min(a.maxBlurSigma, b.maxBlurSigma),
          std::max(a.minPaperLevel, b.minPaperLevel),
          std::min(a.maxClippedShare, b.maxClippedShare),
          std::min(a.maxGlareShare, b.maxGlareShare),
          std::min(a.maxShadowDepth, b.maxShadowDepth),
          std::min(a.maxColourCast, b.maxColourCast)};
}

}  // namespace

const CaptureLimits& CaptureLimits::ForType(int paperType) {
  static const CaptureLimits any = stricter(ELEVEN_PAD, DRY_CHEMISTRY);
  switch (paperType) {
    case 1: return ELEVEN_PAD;
    case 2: return DRY_CHEMISTRY;
    case 3:
    case 5:
    case 6: return GOLD;
    default: return any;
  }
}
