// Colour feature vectors corrected for the light a home photo is taken in, beside the ones
// GetHsvLabVals' balance gives (ColourFeatures.h), which stay as they are.
//
// Every pad's square is scaled, channel by channel, so that its white reads WHITE_LEVEL in blue,
// green and red: that takes out the colour of the light (a warm lamp, a cool sky), which the
// grey balance also does, and the brightness the white was photographed at, which it keeps.
// NewCal reads some features as they are, not over the white's (red over lightness, hue, the
// protein model's a*, b*, u*, v*), so a dim white moves levels. The white is either the strip's
// white reference, or that reference lit as the pad is: the reference times the light on the
// card's white beside the pad over the light on the white beside the reference (WhiteBeside.h),
// which takes out a fall-off or a shadow between the pad and the reference.
//
// A pad is refused, never graded against a white that is not one: the white reference clipped
// (over-exposed: the camera recorded less than the white is, and every ratio to it would come
// out too high), the pad clipped or scaled beyond 255 (lit more than its white), or the white
// beside it off the photo, clipped, coloured (not the card's white), darker than a quarter of
// the white reference, or brighter on one side of the pad than on the other (a shadow's edge
// across the pad, where the mean of the two sides is not the light on it).
#pragma once

#include <opencv2/core.hpp>

#include <optional>
#include <string>
#include <vector>

#include "analysis/core/StripVocabulary.h"
#include "analysis/reading/ColourFeatures.h"

// The white every pad is scaled to: the card's white reference as a well-exposed photo records
// it, with 8 % of headroom for a pad lit a little more than its white (vignetting brightens the
// middle of the card): a pad scaled beyond 255 cannot be read.
constexpr double WHITE_LEVEL = 235;

enum class WhiteChoice {
  StripReference,  // every pad against the strip's white reference
  BesidePad,       // each pad against the reference as lit by the light beside the pad
};

struct CorrectedPad {
  std::optional<ColourFeatureVector> features;  // unless refused
  double light = 1;                             // beside the pad over beside the reference (grey)
  std::string refusal;                          // why it was refused
  bool clipped = false;                         // its own square clipped
};

struct CorrectedFeatures {
  std::vector<CorrectedPad> pads;
  ColourFeatureVector white{};  // what every pad is graded against: the white reference at WHITE_LEVEL
  bool whiteClipped = false;    // the white reference's square clipped: every pad refused
};

// At least half of the 10 x 10 square's pixels at 255 in one channel (8-bit RGBA image).
bool SquareClipped(const cv::Mat& rgbaImage, cv::Point centre);

// Reads the pads and the white reference as ReadColourFeatures does (and refuses the same
// arguments with std::invalid_argument), each pad scaled to its white. BesidePad also refuses,
// with std::invalid_argument, what WhiteBesideOf refuses (a strip type without pads, one pad).
CorrectedFeatures ReadCorrectedColourFeatures(const cv::Mat& rgbaImage, const std::vector<cv::Point>& pads,
                                              cv::Point whiteReference, PaperType paperType, WhiteChoice choice);
