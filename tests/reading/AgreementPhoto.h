// Photos for the level agreement sweep: each strip design with its pads painted in colours
// NewCal grades robustly as chosen levels, framed as the app frames it, under one home
// condition, and read by the chain three ways.
#pragma once

#include <opencv2/core.hpp>

#include <optional>
#include <string>
#include <vector>

#include "LevelColours.h"
#include "tools/render/PhotoRenderer.h"

struct AgreementDesign {
  std::string name;  // "eleven-pad", "dry-chemistry-green", "-red", "-blue"
  PaperType paperType;
  int colour;  // LocatorColor of a dry-chemistry strip
  int pads;
};

const std::vector<AgreementDesign>& AgreementDesigns();

// The home conditions swept, each applied alone: "flat", "2700K", "3400K", "7500K",
// "falloff-along-2" (brightest over darkest corner, either way along the card), "-along-3",
// "falloff-across-2", "-across-3", "shadow-0.4", "shadow-0.6" (share of the light taken from a
// quarter to a half of the card, from either side), "over" and "under" (half a stop).
const std::vector<std::string>& AgreementFactors();

// How the chain reads the pads: as GetColourFeatures does; corrected against the strip's white
// reference; corrected against the white beside each pad.
enum class Reading { GreyBalance, CorrectedStripWhite, CorrectedBesidePad };
constexpr int READINGS = 3;

struct AgreementPhoto {
  std::vector<LevelColour> painted;  // per pad: item, level and colour
  RenderedPhoto photo;
  CameraSettings camera;
};

// Photo `index` of a design under a factor at a size; the same arguments give the same photo.
AgreementPhoto RenderAgreementPhoto(const AgreementDesign& design, const std::string& factor, cv::Size size, int index,
                                    const std::vector<LevelColour>& colours);

// Each pad's level read one way at the given points (region coordinates of `rgba`), or nothing
// for a refused pad. Throws std::invalid_argument as the reading does.
std::vector<std::optional<int>> ReadLevels(Reading reading, const cv::Mat& rgba, const std::vector<cv::Point>& pads,
                                           cv::Point white, PaperType paperType,
                                           const std::vector<LevelColour>& painted);
