#include "AgreementPhoto.h"

#include <opencv2/imgproc.hpp>

#include <cmath>
#include <map>

#include "analysis/reading/ColourFeatures.h"
#include "analysis/reading/CorrectedColourFeatures.h"
#include "calc/ExtendedGrading.h"
#include "tools/render/DryChemistryStrip.h"
#include "tools/render/ElevenPadCard.h"

namespace {

uint64_t fnv1a(const std::string& text) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}

// A phone or hand coming in from one side of the card, its edge slanted.
std::vector<cv::Point2d> shadowFrom(bool left, double cover, double slant) {
  const double top = cover + slant, bottom = cover - slant;
  if (left) return {{-0.2, -0.2}, {top, -0.2}, {bottom, 1.2}, {-0.2, 1.2}};
  return {{1.2, -0.2}, {1 - top, -0.2}, {1 - bottom, 1.2}, {1.2, 1.2}};
}

void applyFactor(const std::string& factor, cv::RNG& rng, CameraSettings& camera) {
  const double value = factor.find('-') == std::string::npos ? 0 : std::stod(factor.substr(factor.rfind('-') + 1));
  if (factor.back() == 'K') camera.colourTemperature = std::stod(factor);
  if (factor.rfind("falloff", 0) == 0) {
    camera.lightFalloff = value;
    const bool along = factor.find("along") != std::string::npos;
    camera.lightFalloffDegrees = (along ? 0 : 90) + (rng.uniform(0, 2) ? 180 : 0);
  }
  if (factor.rfind("shadow", 0) == 0) {
    camera.shadow.darkness = value;
    const double slant = rng.uniform(-0.1, 0.1), cover = rng.uniform(0.25, 0.5);
    camera.shadow.polygon = shadowFrom(rng.uniform(0, 2) == 0, cover, slant);
  }
  if (factor == "over") camera.tint = cv::Vec3d::all(std::sqrt(2.0));
  if (factor == "under") camera.tint = cv::Vec3d::all(1 / std::sqrt(2.0));
}

CardDrawing paintedCard(const AgreementDesign& design, const std::vector<LevelColour>& painted) {
  if (design.paperType == PAPER_ELEVEN_PAD) {
    ElevenPadOptions options;
    for (const LevelColour& c : painted) options.padColours.emplace_back(c.bgr[0], c.bgr[1], c.bgr[2]);
    return ElevenPadCard(options);
  }
  DryChemistryOptions options;
  options.colour = design.colour;
  options.bigOnLeft = design.colour != LOCATOR_RED;
  CardDrawing drawing = DryChemistryStrip(options);
  for (size_t i = 0; i < drawing.padAreas.size(); ++i) {
    // The area reaches half a pixel beyond the pixel centres it fills.
    const cv::Point2d& from = drawing.padAreas[i][0];
    const cv::Point2d& to = drawing.padAreas[i][2];
    const cv::Vec3b& c = painted[i].bgr;
    cv::rectangle(drawing.card, cv::Point(cvRound(from.x + 0.5), cvRound(from.y + 0.5)),
                  cv::Point(cvRound(to.x - 0.5), cvRound(to.y - 0.5)), cv::Scalar(c[0], c[1], c[2]), cv::FILLED);
  }
  return drawing;
}

}  // namespace

const std::vector<AgreementDesign>& AgreementDesigns() {
  static const std::vector<AgreementDesign> designs = {
      {"eleven-pad", PAPER_ELEVEN_PAD, LOCATOR_NONE, 12},
      {"dry-chemistry-green", PAPER_DRY_CHEMISTRY, LOCATOR_GREEN, 15},
      {"dry-chemistry-red", PAPER_DRY_CHEMISTRY, LOCATOR_RED, 14},
      {"dry-chemistry-blue", PAPER_DRY_CHEMISTRY, LOCATOR_BLUE, 4},
  };
  return designs;
}

const std::vector<std::string>& AgreementFactors() {
  static const std::vector<std::string> factors = {"flat",
                                                   "2700K",
                                                   "3400K",
                                                   "7500K",
                                                   "falloff-along-2",
                                                   "falloff-along-3",
                                                   "falloff-across-2",
                                                   "falloff-across-3",
                                                   "shadow-0.4",
                                                   "shadow-0.6",
                                                   "over",
                                                   "under"};
  return factors;
}

AgreementPhoto RenderAgreementPhoto(const AgreementDesign& design, const std::string& factor, cv::Size size, int index,
                                    const std::vector<LevelColour>& colours) {
  cv::RNG rng(fnv1a(design.name + "|" + factor + "|" + std::to_string(size.width) + "|" + std::to_string(index)));
  std::map<int, std::vector<LevelColour>> byItem;
  for (const LevelColour& c : colours) byItem[c.item].push_back(c);
  AgreementPhoto shot;
  // Pad i carries item i modulo 11, as the tool's default tables have it, at a level of chance.
  for (int i = 0; i < design.pads; ++i) {
    const std::vector<LevelColour>& levels = byItem[i % 11];
    shot.painted.push_back(levels[static_cast<size_t>(rng.uniform(0, static_cast<int>(levels.size())))]);
  }
  const CardDrawing drawing = paintedCard(design, shot.painted);
  const bool elevenPad = design.paperType == PAPER_ELEVEN_PAD;
  // Framed as the envelope frames each design: the eleven-pad card across 0.85 of the photo in
  // a region 8 % larger, a dry-chemistry strip across 0.8 with the region on the strip.
  CameraSettings& camera = shot.camera;
  camera.photoSize = size;
  camera.cardScale = (elevenPad ? 0.85 : 0.8) * size.width / drawing.card.cols;
  camera.tiltDegrees = rng.uniform(-1.5, 1.5);
  camera.centre = {0.5 + rng.uniform(-0.02, 0.02), 0.5 + rng.uniform(-0.02, 0.02)};
  // A phone's photo: read and shot noise, JPEG of quality 90, some vignetting, held within 3
  // degrees of square.
  camera.noiseSigma = 1.5;
  camera.shotNoise = 4;
  camera.jpegQuality = 90;
  camera.vignetting = 0.2;
  const double turn = rng.uniform(0.0, 3.0), direction = rng.uniform(0.0, 2 * CV_PI);
  camera.pitchDegrees = turn * std::cos(direction);
  camera.yawDegrees = turn * std::sin(direction);
  camera.background = elevenPad ? cv::Scalar(110, 112, 113) : cv::Scalar(70, 80, 95);
  camera.roiMargin = elevenPad ? 0.08 : -0.03;
  camera.seed = rng.next();
  camera.onlyNearCard = true;
  applyFactor(factor, rng, camera);
  shot.photo = RenderPhoto(drawing, camera);
  return shot;
}

std::vector<std::optional<int>> ReadLevels(Reading reading, const cv::Mat& rgba, const std::vector<cv::Point>& pads,
                                           cv::Point white, PaperType paperType,
                                           const std::vector<LevelColour>& painted) {
  std::vector<std::optional<ColourFeatureVector>> vectors;
  ColourFeatureVector whiteFeatures{};
  if (reading == Reading::GreyBalance) {
    const StripFeatures f = ReadColourFeatures(rgba, pads, white);
    vectors.assign(f.pads.begin(), f.pads.end());
    whiteFeatures = f.whiteReference;
  } else {
    const WhiteChoice choice =
        reading == Reading::CorrectedStripWhite ? WhiteChoice::StripReference : WhiteChoice::BesidePad;
    const CorrectedFeatures f = ReadCorrectedColourFeatures(rgba, pads, white, paperType, choice);
    for (const CorrectedPad& pad : f.pads) vectors.push_back(pad.features);
    whiteFeatures = f.white;
  }
  std::vector<std::optional<int>> levels;
  levels.reserve(vectors.size());
  for (size_t i = 0; i < vectors.size(); ++i) {
    if (!vectors[i]) {
      levels.emplace_back();
      continue;
    }
    std::vector<double> input(vectors[i]->begin(), vectors[i]->end());
    input.insert(input.end(), whiteFeatures.begin(), whiteFeatures.end());
    levels.emplace_back(zelmar::gradePadExtended(input.data(), painted[i].item));
  }
  return levels;
}
