#include "analysis/capture/CaptureLimits.h"

#include <algorithm>

// From the operating envelope (docs/envelope.md, 1920 x 1080 unless said) and what the check
// measures on photos of the same steps (tests/capture/CaptureSweep, photos 100 to 102 of each
// step; its figures come from photos 300 on, which set no limit). Each
// limit lies between what the check measured at the last step the family's request still read
// correctly and at the first it did not, on the side of refusing where that step produced wrong
// pads. Exposure (paper level, clipped white) is no factor of the envelope: those limits come
// from photos tinted darker and brighter until the request missed.
namespace {

// Eleven-pad card, and its colour-blob fallback under the same request: the stricter of both.
const CaptureLimits ELEVEN_PAD{
    2,      // every family prints two locator marks
    900,    // scale: 0.6 of the photo holds (marks 1020 px apart), 0.45 misses (765 px); 0.35 at 4032 x 3024 (1250 px)
    0.55,   // located at 0.608 of the region, not at 0.457; colour-blob card down to 0.439
    0.97,   // a strip across the whole region has no room for its marks
    0.02,   // position: 0.08 holds (marks 0.03 of the region from its edge), 0.12 misses touching it
    7.5,    // tilt: 5 degrees holds (measured up to 6.1), 10 misses (from 8.8)
    3.3,    // perspective: none holds (measured up to 2.4 when flat, 3.1 defocused); 5 degrees puts pads off (from 3.5)
    5.2,    // defocus: 9 px holds (spread 4.9 to 5.19), 13 misses (5.3 to 5.9)
    5.4,    // motion-blur: 18 px holds (up to 5.2), 26 misses some (4.5 to 5.9)
    0,      // jpeg-quality: holds down to 10
    70,     // a paper level of 61 missed, 85 located
    7,      // noise: 8 at white holds on the colour-blob card (grain 5.2), 14 misses (8.4); eleven-pad to 14
    0.5,    // clipped white: the white reference reads 255 and pad ratios go wrong
    0.06,   // glare: 0.3 card heights holds (spot up to 0.048 of the card), 0.45 puts a pad off (from 0.097)
    0.3,    // shadow: 0.2 holds (depth up to 0.23), 0.4 misses (0.40); light-falloff 1.5 (0.25 to 0.28) mostly holds
    2.0,    // colour-temperature: 2,700 K, the warmest swept, holds (cast 1.63)
};

// The green, red and blue strips: the strictest of the three.
const CaptureLimits DRY_CHEMISTRY{
    2,
    470,    // scale: 0.35 holds (marks 547 px apart), 0.25 misses (391 px)
    0.7,    // green and red strips missed at 0.69 of the region, blue located at 0.714
    0.97,
    0.05,   // position: green and red hold only unmoved (0.067 of the region from its edge)
    7.5,    // tilt: 5 degrees holds (up to 6.0), 10 misses (from 8.5)
    3,      // perspective: none holds for green and red (up to 0.4); 5 degrees puts pads off
    3.2,    // defocus: 4 px holds (spread up to 2.7), 6 misses (3.9)
    4.8,    // motion-blur: 12 px holds (up to 4.7), 18 misses some (from 5.0)
    0,      // jpeg-quality: holds down to 10
    30,     // located down to a paper level of 29
    9.5,    // noise: blue holds to 14 at white (grain 8.4), misses at 20 (green and red beyond 30)
    0.5,
    0.08,   // glare: 0.3 holds (spot up to 0.062), 0.45 misses some on green (from 0.126)
    0.85,   // shadow and light-falloff hold as far as swept (0.8 of the light taken, 3:1)
    1.0,    // colour-temperature: blue holds to 3,500 K (cast 0.61), misses at 2,700 K (1.6)
};

// Colloidal-gold cards of every colour.
const CaptureLimits GOLD{
    2,
    320,    // scale: 0.25 holds (marks 396 px apart), 0.15 misses (237 px)
    0.65,   // green located at 0.70, missed at 0.613 and 0.525; yellow and blue located at 0.525
    0.97,
    0.008,  // position: holds as far as swept (0.12, marks 0.04 of the region from its edge)
    2.5,    // tilt: none holds (up to 1.5), 5 degrees misses (from 3.5)
    12,     // perspective: 10 degrees holds (up to 11.9), 15 misses some (from 12.2)
    2.0,    // defocus: 2 px holds (spread up to 1.5), 4 misses (from 2.6)
    2.1,    // motion-blur: 4 px holds (up to 1.8), 8 misses (from 2.5)
    0.12,   // jpeg-quality: 95 mostly holds (grain 0.25 left), 80 misses (grain 0): the sharpness test fails
    130,    // green missed at paper level 85 and located at 121; blue located at 85
    2.2,    // noise: none holds (read noise only, grain 1.5), 4 at white misses (3.0)
    0.5,
    0.1,    // glare: 0.3 holds (spot up to 0.080), 0.45 misses some (from 0.159)
    0.3,    // shadow: 0.2 holds (0.20), 0.4 misses some; yellow's light-falloff of 2.5 reads a blank line as a test line
    1.0,    // colour-temperature: green and blue hold to 3,500 K (cast 0.61), miss at 2,700 K (1.6)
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
          std::min(a.maxMotionSigma, b.maxMotionSigma),
          std::max(a.minGrainSigma, b.minGrainSigma),
          std::max(a.minPaperLevel, b.minPaperLevel),
          std::min(a.maxNoiseSigma, b.maxNoiseSigma),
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
