#include "analysis/capture/CaptureLimits.h"

#include <algorithm>
#include <cmath>

#include "analysis/drychem/ImgLocateDryChemistry.h"
#include "analysis/elevenpad/ImageLocation11i.h"
#include "analysis/gold/GoldSharpnessThresholds.h"
#include "analysis/gold/ImageLocationColloidalGold.h"

// Each limit follows the locator's own mechanism where it has one; a limit the envelope sets
// (docs/envelope.md, 1920 x 1080 unless said) lies between what the check measured at the last
// step the family's request still read correctly and at the first it did not (photos 100 to 102
// of each step, or 100 to 109 where said), on the side of refusing where that step produced wrong
// pads. Limits in pixels are the locator's pixels (CaptureLimits::LocatorScale), so they hold at
// every photo size. Exposure (paper level, clipped white) is no factor of the envelope: those
// limits come from photos tinted darker and brighter until the request missed. No JPEG quality is
// refused as such: what compression does to the marks shows in their measured edges.
namespace {

// The check's tilt reads within 0.05 degrees of the card's turn on the tuning photos; the
// locators measure theirs between their marks' box centres, which a turn out of the photo's
// plane moves by up to half a degree.
constexpr double TILT_SPARE_DEGREES = 0.5;
// In tenths of a degree, as the tool prints it.
double TiltLimit(double locatorSlope) {
  return std::round((std::atan(locatorSlope) * 180 / CV_PI - TILT_SPARE_DEGREES) * 10) / 10;
}

// Eleven-pad card with printed locator marks.
const CaptureLimits PRINTED_MARKS{
    2,    // every family prints two locator marks
    780,  // scale: its mark colour test reads slices a quarter of a mark wide: at 0.45 of the photo (marks 765 px
          // apart) one of two photos is read, at 0.6 (1020 px) every one
    5,    // the locator refuses a mark within 5 pixels of the region's border
    0,
    0.4,  // the white reference patch starts 10 px beyond the large mark and is 0.4 of its length wide
    10,
    TiltLimit(ImageLocation11i::ATAN10),  // the locator refuses marks on a line steeper than 10 degrees
    23,    // perspective (the marks' heights, tuning photos 300 on): read up to 21.9; from 24.1 a mark out of its
           // printed proportions (code -4)
    5.2,   // defocus: 9 px holds (spread 4.9 to 5.19), 13 misses (5.3 to 5.9)
    5.4,   // motion-blur: 18 px holds (up to 5.2), 26 misses some (4.5 to 5.9)
    1440,  // the locator's saturation mask keeps a mark whole while blur stays below a share of its size: the
           // limits were read with the marks 1,440 px apart
    0,     // it has no sharpness test of its own
    70,    // a paper level of 61 missed, 85 located
    12.5,  // noise: 20 at white holds (grain up to 10.9), 30 misses (from 14.6)
    0.5,   // clipped white: the white reference reads 255 and pad ratios go wrong
    0.07,  // glare: 0.3 card heights holds (spot up to 0.049 of the card), 0.45 puts a pad off (from 0.098)
    0.85,  // shadow and light-falloff hold as far as swept (0.8 of the light taken, 3:1): the locator compares
           // its marks' brightness with the light on the card around each
    CaptureLimits::NO_PATCH_LIMIT,
    2.0,  // colour-temperature: 2,700 K, the warmest swept, holds (cast 1.63)
};

// Eleven-pad card with colour-blob marks (bars of blue, red and green at both ends).
const CaptureLimits COLOUR_BLOBS{
    2,
    320,  // scale: 0.25 holds (marks 408 px apart), 0.15 misses (245 px)
    5,    // as the printed card: the locator refuses a mark within 5 pixels of the border first
    0,
    0,  // the colour-blob detector samples its white reference between the bars
    0,
    37,    // tilt: 30 degrees holds (up to 30.2), 45 misses (from 44)
    33,    // perspective: holds as far as swept (25 degrees, up to 30.3)
    7.5,   // defocus: holds as far as swept (13 px, spread up to 6.6)
    12,    // motion-blur: holds as far as swept (26 px, up to 11.3)
    1390,  // bars found by their shapes, 1,390 px apart when the limits were read
    0,
    70,
    9.8,  // noise: 14 at white holds (grain up to 8.6), 20 misses (from 11.1)
    0.5,
    0.04,  // glare: 0.2 holds (spot up to 0.028), 0.3 misses some (from 0.058)
    0.85,  // shadow and light-falloff hold as far as swept (0.8 of the light taken, 3:1)
    CaptureLimits::NO_PATCH_LIMIT,
    2.0,  // colour-temperature: 2,700 K holds (cast 1.64)
};

// Dry-chemistry strips by the colour of their marks. The locator drops marks within the region's
// outer twentieth left and right, and samples the white 3.1 first-pad distances from the big
// mark's inner edge, which must lie 6 px inside the region, its square 5 px around it: 0.31 of
// the big mark's length beyond its outer end for green and blue strips, 0.4 for red ones.
const CaptureLimits GREEN_STRIP{
    2,
    470,  // scale: 0.35 holds (marks 547 px apart), 0.25 misses (391 px)
    1, ImgLocateDryChemistry::EDGE_MARGIN, 0.31,
    ImgLocateDryChemistry::SAMPLE_MARGIN + ImgLocateDryChemistry::SAMPLE_HALF,
    TiltLimit(ImgLocateDryChemistry::MAX_SLOPE),  // the locator refuses a line of marks steeper than its slope
                                                  // limit (0.2, 11.3 degrees)
    20,   // perspective: 20 degrees holds (up to 21.1), 25 loses a mark (from 23.6); no wrong pads to 25
    3.2,  // defocus: 4 px holds (spread up to 2.7), 6 misses (3.9)
    4.8,  // motion-blur: 12 px holds (up to 4.5), 18 misses some (from 5.0)
    0,    // the locator's sharpness test measures the marks' edge slopes in pixels
    0.3,  // its step at 85; read on the tuning photos: below 0.3 of it lie 53 of their 82 sharpness misses
          // and 1 of 865 photos read
    30,   // located down to a paper level of 29
    17,   // noise: holds as far as swept (30 at white, grain 15.3)
    0.5,
    0.08,  // glare: 0.3 holds (spot up to 0.062), 0.45 misses some (from 0.127)
    0.85,  // shadow and light-falloff hold as far as swept (0.8 of the light taken, 3:1)
    CaptureLimits::NO_PATCH_LIMIT,
    1.0,  // colour-temperature: 2,700 K holds (cast 1.6), at 4032 x 3024 only 3,500 K (0.61)
};

const CaptureLimits RED_STRIP = [] {
  CaptureLimits red = GREEN_STRIP;
  red.minEndRoomLengths = 0.4;
  red.maxPerspectiveDegrees = 15;  // 10 degrees holds (up to 6.9), 15 loses a mark on some (17.8)
  red.maxNoiseSigma = 17;          // holds as far as swept (30 at white, grain 15.6)
  red.maxGlareShare = 0.15;        // holds as far as swept (0.45, spot up to 0.131)
  red.maxColourCast = 2.0;         // 2,700 K holds (cast 1.62)
  return red;
}();  // scale, defocus and motion as green: 0.35 holds (551 px), 4 px (2.7), 12 px (4.5)

const CaptureLimits BLUE_STRIP = [] {
  CaptureLimits blue = GREEN_STRIP;
  blue.minStripPixels = 255;        // scale: 0.25 holds (marks 322 px apart), 0.15 puts pads off (193 px)
  blue.maxNoiseSigma = 9.5;         // noise: 14 at white holds (grain 8.4), 20 misses (11.1)
  blue.maxGlareShare = 0.15;        // glare: 0.3 holds (spot up to 0.105), 0.45 misses on photos 100 to 102
  blue.maxPerspectiveDegrees = 24;  // 20 degrees holds (up to 23.8), 25 misses some (26.4)
  return blue;
}();  // colour-temperature 3,500 K holds (cast 0.61), 2,700 K misses (1.6)

// Colloidal-gold cards, green and blue; yellow differs in colour cast alone. Limits in the
// locator's pixels: it reads a region longer than 1920 px reduced to that length.
const CaptureLimits GOLD{
    2,
    320,  // scale: 0.25 holds (marks 396 px apart), 0.15 misses (237 px)
    5,    // contours whose centre lies within 5 px of the crop's right or bottom edge are no marks
    0, 0, 0,
    TiltLimit(ImageLocationColloidalGold::ROW_SLOPE_LIMIT),  // the locator refuses a row of marks steeper than its
                                                             // slope limit
    18,    // perspective: 15 degrees holds (up to 17.4), 20 misses some (from 16.4)
    2.0,   // defocus: 2 px holds (spread up to 1.5), 4 misses (from 2.6)
    2.1,   // motion-blur: 4 px holds (up to 1.8), 8 misses (from 2.5)
    0,     // the locator's sharpness test measures the marks' edge slopes in pixels
    0.15,  // its step at 150 in a fresh process, 100 after a card was read; read on the tuning photos: below
           // 0.15 of it lie 40 of their 55 sharpness misses and 3 of 901 photos read (at a fifth 45 and 9)
    130,   // green missed at paper level 85 and located at 121; blue located at 85
    7.0,   // noise: 8 at white holds (grain up to 5.2), 14 misses (from 7.2)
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
  // A blur limit in proportion to the strip is the stricter for the longer strip it was read at.
  const double perMark = std::max(a.blurPerStripLength, b.blurPerStripLength);
  return {std::max(a.minMarks, b.minMarks),
          std::max(a.minStripPixels, b.minStripPixels),
          std::max(a.minMarginPixels, b.minMarginPixels),
          std::max(a.minMarginShareX, b.minMarginShareX),
          std::max(a.minEndRoomLengths, b.minEndRoomLengths),
          std::max(a.minEndRoomPixels, b.minEndRoomPixels),
          std::min(a.maxTiltDegrees, b.maxTiltDegrees),
          std::min(a.maxPerspectiveDegrees, b.maxPerspectiveDegrees),
          std::min(a.maxBlurSigma, b.maxBlurSigma),
          std::min(a.maxMotionSigma, b.maxMotionSigma),
          perMark,
          std::max(a.edgeJumpShare, b.edgeJumpShare),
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

double CaptureLimits::LocatorScale(PaperType paperType, cv::Size region) {
  const bool gold =
      paperType == PAPER_GOLD_GREEN || paperType == PAPER_GOLD_YELLOW || paperType == PAPER_GOLD_BLUE_REQUEST;
  const int longer = std::max(region.width, region.height);
  const int limit = ImageLocationColloidalGold::LIMITS_REGION_LENGTH;
  return gold && longer > limit ? static_cast<double>(limit) / longer : 1.0;
}

double CaptureLimits::LocatorMinJump(PaperType paperType) {
  switch (paperType) {
    case PAPER_DRY_CHEMISTRY: return ImgLocateDryChemistry::MIN_JUMP;
    case PAPER_GOLD_GREEN:
    case PAPER_GOLD_YELLOW:
    case PAPER_GOLD_BLUE_REQUEST: return GoldSharpnessThresholds::Shared().minEdgeJump;
    default: return 0;
  }
}
