#include "tools/render/SampleCards.h"

#include <stdexcept>

#include "tools/render/ColourBlobCard.h"
#include "tools/render/DryChemistryStrip.h"
#include "tools/render/ElevenPadCard.h"
#include "tools/render/GoldCard.h"

std::vector<SampleCard> SampleCards(uint64_t seed) {
  std::vector<SampleCard> samples;
  CameraSettings camera;
  camera.photoSize = cv::Size(1600, 1200);
  camera.cardScale = 1.0;
  camera.noiseSigma = 1.5;
  camera.seed = seed;
  // The card fills the photo, as the app's framing guide has it, so that the whole photo can
  // serve as the region of interest.
  auto framing = [&](const CardDrawing& drawing, double tilt) {
    CameraSettings framed = camera;
    const int width = framed.photoSize.width;
    framed.photoSize = cv::Size(width, width * drawing.card.rows / drawing.card.cols);
    framed.cardScale = 1.06 * width / drawing.card.cols;
    framed.roiMargin = -0.03;
    framed.tiltDegrees = tilt;
    return framed;
  };

  // The eleven-pad card on a grey desk, whole; the colour-blob card turned upside down, which
  // the locator finds through its colour-blob fallback.
  CameraSettings desk = camera;
  desk.background = cv::Scalar(110, 112, 113);
  const CardDrawing elevenPad = ElevenPadCard();
  desk.cardScale = 0.85 * desk.photoSize.width / elevenPad.card.cols;
  desk.tiltDegrees = 1.5;
  samples.push_back({"eleven-pad", elevenPad, desk, "any"});
  const CardDrawing colourBlob = ColourBlobCard();
  desk.cardScale = 0.85 * desk.photoSize.width / colourBlob.card.cols;
  desk.tiltDegrees = 180.5;
  samples.push_back({"eleven-pad-colour-blob", colourBlob, desk, "eleven-pad"});

  const char* dryNames[] = {"", "dry-chemistry-green", "dry-chemistry-red", "dry-chemistry-blue"};
  for (int colour = 1; colour <= 3; ++colour) {
    DryChemistryOptions options;
    options.colour = colour;
    options.bigOnLeft = colour != 2;
    const CardDrawing strip = DryChemistryStrip(options);
    samples.push_back({dryNames[colour], strip, framing(strip, colour == 3 ? -1.0 : 1.0), "any"});
  }

  // Colloidal-gold cards are found only when the app names their colour.
  const struct {
    const char* name;
    GoldColour colour;
    bool testLine;
    const char* requestType;
  } gold[] = {{"gold-green-positive", GoldColour::Green, true, "gold-green"},
              {"gold-yellow-negative", GoldColour::Yellow, false, "gold-yellow"},
              {"gold-blue-positive", GoldColour::Blue, true, "gold-blue"}};
  for (const auto& g : gold) {
    GoldCardOptions options;
    options.colour = g.colour;
    options.testLine = g.testLine;
    const CardDrawing card = GoldCard(options);
    samples.push_back({g.name, card, framing(card, 0.5), g.requestType});
  }

  samples.push_back({"blank", BlankCard(cv::Size(900, 500)), camera, "any"});
  // The eleven-pad card framed by the guide on a dark wooden table, which shows around it.
  CameraSettings wood = framing(elevenPad, -2);
  wood.photoSize.height = wood.photoSize.height * 3 / 2;
  wood.cardScale = 0.85 * wood.photoSize.width / elevenPad.card.cols;
  wood.desk = DeskSurface::DarkWood;
  wood.roiMargin = 0.05;
  samples.push_back({"eleven-pad-on-wood", elevenPad, wood, "any"});
  return samples;
}

std::vector<std::string> SampleCardNames() {
  std::vector<std::string> names;
  for (const SampleCard& s : SampleCards()) names.push_back(s.name);
  return names;
}

SampleCard FindSampleCard(const std::string& name, uint64_t seed) {
  for (SampleCard& s : SampleCards(seed))
    if (s.name == name) return s;
  throw std::invalid_argument("unknown card '" + name + "'");
}
