#include "analysis/capture/CaptureLimits.h"

#include <algorithm>

// From the operating envelope (docs/envelope.md, 1920 x 1080 unless said) and what the check
// measures on photos of the same steps (tools/capture/CaptureSweep, photos 100 to 102 of each
// step, or 100 to 109 where said; its figures come from photos 300 on, which set no limit). Each
// limit lies between what the check measured at the last step the family's request still read
// correctly and at the first it did not, on the side of refusing where that step produced wrong
// pads. Exposure (paper level, clipped white) is no factor of the envelope: those limits come
// from photos tinted darker and brighter until the request missed. No family needs the sensor
// grain a JPEG smooths away: every one reads down to quality 35, most to 10; what compression
// does to the marks is left to the blur limits.
namespace {

// Eleven-pad card with printed locator marks.
const CaptureLimits PRINTED_MARKS{
    2,      // every family prints two locator marks
    900,    // scale: 0.6 of the photo holds (marks 1020 px apart), 0.45 misses (765 px); 0.35 at 4032 x 3024 (1250 px)
    0.55,   // located at 0.608 of the region, not at 0.457
    0.97,   // a strip across the whole region has no room for its marks
    0.05,   // position: 0.08 holds (marks 0.060 of the region from its edge), 0.12 misses (0.040, touching)
    7.5,    // tilt: 5 degrees holds (measured up to 6.0), 10 misses (from 8.8)
    25,     // perspective: 15 degrees holds (up to 23.6), 20 misses some (26.7); no step to 25 puts pads off
    5.2,    // defocus: 9 px holds (spread 4.9 to 5.19), 13 misses (5.3 to 5.9)
    5.4,    // motion-blur: 18 px holds (up to 5.2), 26 misses some (4.5 to 5.9)
    70,     // a paper level of 61 missed, 85 located
    9.3,    // noise: 14 at white holds (grain up to 8.15), 20 misses (10.6)
    0.5,    // clipped white: the white reference reads 255 and pad ratios go wrong
    0.07,   // glare: 0.3 card heights holds (spot up to 0.049 of the card), 0.45 puts a pad off (from 0.098)
    0.245,  // shadow: 0.2 holds (depth up to 0.23), 0.4 misses (0.40); light-falloff 1 holds, 1.5
            // misses some (0.25 to 0.28); vignetting holds as far as swept (0.8, up to 0.24); photos 100 to 109
    CaptureLimits::NO_PATCH_LIMIT,
    2.0,  // colour-temperature: 2,700 K, the warmest swept, holds (cast 1.63)
};

// Eleven-pad card with colour-blob marks (bars of blue, red and green at both ends).
const CaptureLimits COLOUR_BLOBS{
    2,
    320,   // scale: 0.25 holds (marks 408 px apart), 0.15 misses (245 px)
    0.42,  // located down to 0.439 of the region
    0.97,
    0.01,  // position: holds as far as swept (0.12, marks 0.021 of the region from its edge)
    37,    // tilt: 30 degrees holds (up to 30.2), 45 misses (from 44)
    33,    // perspective: holds as far as swept (25 degrees, up to 31.8)
    7.5,   // defocus: holds as far as swept (13 px, spread up to 6.6)
    12,    // motion-blur: holds as far as swept (26 px, up to 11.3)
    70,
    7,  // noise: 8 at white holds (grain 5.2), 14 misses (8.4)
    0.5,
    0.04,  // glare: 0.2 holds (spot up to 0.028), 0.3 misses some (from 0.058)
    0.42,  // shadow: 0.4 holds (0.40), 0.6 misses (0.60); light-falloff 2 holds (up to 0.36), 2.5 misses some (0.44)
    CaptureLimits::NO_PATCH_LIMIT,
    2.0,  // colour-temperature: 2,700 K holds (cast 1.64)
};

// Dry-chemistry strips by the colour of their marks.
const CaptureLimits GREEN_STRIP{
    2,
    470,  // scale: 0.35 holds (marks 547 px apart), 0.25 misses (391 px)
    0.7,  // missed at 0.69 of the region
    0.97,
    0.05,  // position: holds only unmoved (marks 0.066 of the region from its edge), 0.02 misses some (0.046)
    7.5,   // tilt: 5 degrees holds (up to 4.5), 10 misses (from 8.5)
    17,    // perspective: 10 degrees holds (up to 11.2), 15 loses a mark on some (17.6); no wrong pads to 25
    3.2,   // defocus: 4 px holds (spread up to 2.7), 6 misses (3.9)
    4.8,   // motion-blur: 12 px holds (up to 4.5), 18 misses some (from 5.0)
    30,    // located down to a paper level of 29
    17,    // noise: holds as far as swept (30 at white, grain 15.3)
    0.5,
    0.08,  // glare: 0.3 holds (spot up to 0.062), 0.45 misses some (from 0.127)
    0.85,  // shadow and light-falloff hold as far as swept (0.8 of the light taken, 3:1)
    CaptureLimits::NO_PATCH_LIMIT,
    1.0,  // colour-temperature: 2,700 K holds (cast 1.6), at 4032 x 3024 only 3,500 K (0.61)
};

const CaptureLimits RED_STRIP{
    2,
    470,  // scale: 0.35 holds (marks 551 px apart), 0.25 misses (393 px)
    0.7,  // missed at 0.69 of the region
    0.97,
    0.05,  // position: holds only unmoved (0.064 of the region from its edge), 0.02 misses some (0.046)
    7.5,   // tilt: 5 degrees holds (up to 5.6), 10 misses (from 10.2)
    15,    // perspective: 10 degrees holds (up to 7.8), 15 loses a mark on some (17.5); no wrong pads to 25
    3.2,   // defocus: 4 px holds (spread up to 2.7), 6 misses (3.8)
    4.8,   // motion-blur: 12 px holds (up to 4.5), 18 misses some (from 5.2)
    30,
    17,  // noise: holds as far as swept (30 at white, grain 15.6)
    0.5,
    0.15,  // glare: holds as far as swept (0.45, spot up to 0.131)
    0.85,  // shadow and light-falloff hold as far as swept
    CaptureLimits::NO_PATCH_LIMIT,
    2.0,  // colour-temperature: 2,700 K holds (cast 1.62)
};

const CaptureLimits BLUE_STRIP{
    2,
    255,  // scale: 0.25 holds (marks 322 px apart), 0.15 puts pads off (193 px)
    0.6,  // located at 0.703 of the region and more
    0.97,
    0.04,  // position: 0.08 holds (0.062 of the region from its edge), 0.12 misses some (0.017)
    7.5,   // tilt: 5 degrees holds (up to 6.3), 10 misses
    17,    // perspective: 10 degrees holds (up to 10.0), 15 misses some (17.3); no wrong pads to 25
    3.2,   // defocus: 4 px holds (spread up to 2.7), 6 misses (3.9)
    4.8,   // motion-blur: 12 px holds (up to 4.7), 18 misses some (5.6)
    30,
    9.5,  // noise: 14 at white holds (grain 8.4), 20 misses (11.1)
    0.5,
    0.15,  // glare: 0.3 holds (spot up to 0.105), 0.45 misses on photos 100 to 102 (from 0.226)
    0.85,  // shadow and light-falloff hold as far as swept
    CaptureLimits::NO_PATCH_LIMIT,
    1.0,  // colour-temperature: 3,500 K holds (cast 0.61), 2,700 K misses (1.6)
};

// Colloidal-gold cards, green and blue; yellow differs in colour cast alone.
const CaptureLimits GOLD{
    2,
    320,   // scale: 0.25 holds (marks 396 px apart), 0.15 misses (237 px)
    0.65,  // green located at 0.70, missed at 0.613 and 0.525; yellow and blue located at 0.525
    0.97,
    0.008,  // position: holds as far as swept (0.12, marks 0.04 of the region from its edge)
    6.5,    // tilt: 5 degrees holds (up to 6.0), 7.5 misses (from 6.9; blue holds to 6.3)
    22,     // perspective: 15 degrees holds (up to 18.0), 20 misses some (from 23.6; yellow 21.6 holds)
    2.0,    // defocus: 2 px holds (spread up to 1.5), 4 misses (from 2.6)
    2.1,    // motion-blur: 4 px holds (up to 1.8), 8 misses (from 2.5)
    130,    // green missed at paper level 85 and located at 121; blue located at 85
    6.0,    // noise: 8 at white holds (grain up to 5.2), 14 misses (from 7.2)
    0.5,
    0.1,   // glare: 0.3 holds (spot up to 0.080), 0.45 misses some (from 0.159)
    0.62,  // shadow: 0.6 of the light taken holds (depth up to 0.60), 0.8 misses some (0.66); light-falloff
           // 3:1 (up to 0.56) holds
    140,   // change across a test patch: the locator takes uneven light out of a blank one, and light
           // falling off to 3:1 or a shadow taking 0.8 reads the polarity right at up to 135
    1.0,   // colour-temperature: green and blue hold to 3,500 K (cast 0.61), miss at 2,700 K (1.6)
};

// The yellow card reads its paper warmer (cast 0.13 under neutral light) and holds where the
// others miss: colour-temperature 2,700 K, the warmest swept, holds (cast 1.87).
const CaptureLimits GOLD_YELLOW = [] {
  CaptureLimits yellow = GOLD;
  yellow.maxColourCast = 2.1;
  return yellow;
}();

// Marks that tell no card of a type apart, and any family (the automatic pass finds eleven-pad
// cards and dry-chemistry strips): a photo must suit every card it may be.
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
          std::max(a.minPaperLevel, b.minPaperLevel),
          std::min(a.maxNoiseSigma, b.maxNoiseSigma),
          std::min(a.maxClippedShare, b.maxClippedShare),
          std::min(a.maxGlareShare, b.maxGlareShare),
          std::min(a.maxShadowDepth, b.maxShadowDepth),
          std::min(a.maxPatchStep, b.maxPatchStep),
          std::min(a.maxColourCast, b.maxColourCast)};
}

}  // namespace

const CaptureLimits& CaptureLimits::For(PaperType paperType, CardKind kind) {
  static const CaptureLimits elevenPad = stricter(PRINTED_MARKS, COLOUR_BLOBS);
  static const CaptureLimits dryChemistry = stricter(stricter(GREEN_STRIP, RED_STRIP), BLUE_STRIP);
  static const CaptureLimits any = stricter(elevenPad, dryChemistry);
  switch (paperType) {
    case PAPER_ELEVEN_PAD:
      return kind == CardKind::PrintedMarks ? PRINTED_MARKS : kind == CardKind::ColourBlobs ? COLOUR_BLOBS : elevenPad;
    case PAPER_DRY_CHEMISTRY:
      switch (kind) {
        case CardKind::GreenStrip: return GREEN_STRIP;
        case CardKind::RedStrip: return RED_STRIP;
        case CardKind::BlueStrip: return BLUE_STRIP;
        default: return dryChemistry;
      }
    case PAPER_GOLD_YELLOW: return GOLD_YELLOW;
    case PAPER_GOLD_GREEN:
    case PAPER_GOLD_BLUE_REQUEST: return GOLD;
    default: return any;
  }
}
