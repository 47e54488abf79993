#include "tools/envelope/EnvelopeFactor.h"

#include <cmath>
#include <stdexcept>

namespace {

bool inPixels(const EnvelopeFactor& f) { return f.unit == "px"; }

double sign(cv::RNG& rng) { return rng.uniform(0, 2) ? 1.0 : -1.0; }

// A phone or hand coming in from one side of the card: its edge slanted, covering `cover` of
// the card's width at the middle.
std::vector<cv::Point2d> shadowFrom(bool left, double cover, double slant) {
  const double edgeTop = cover + slant, edgeBottom = cover - slant;
  if (left) return {{-0.2, -0.2}, {edgeTop, -0.2}, {edgeBottom, 1.2}, {-0.2, 1.2}};
  return {{1.2, -0.2}, {1 - edgeTop, -0.2}, {1 - edgeBottom, 1.2}, {1.2, 1.2}};
}

}  // namespace

std::vector<double> EnvelopeFactor::StepsAt(cv::Size photo) const {
  if (!inPixels(*this)) return steps;
  std::vector<double> scaled;
  for (double s : steps) scaled.push_back(std::round(s * photo.width / 1920.0 * 10) / 10);
  return scaled;
}

void EnvelopeFactor::Apply(double value, const CardDrawing& drawing, cv::RNG& rng, CameraSettings& camera) const {
  if (name == "perspective") {
    // The total turn of the card plane, split between pitch and yaw in a direction of chance.
    const double direction = rng.uniform(0.0, 2 * CV_PI);
    camera.pitchDegrees = value * std::cos(direction);
    camera.yawDegrees = value * std::sin(direction);
  } else if (name == "light-falloff") {
    camera.lightFalloff = value;
    camera.lightFalloffDegrees = rng.uniform(0.0, 360.0);
  } else if (name == "shadow") {
    camera.shadow.darkness = value;
    // Drawn slant first: the order the envelope's figures were measured in.
    const double slant = rng.uniform(-0.1, 0.1);
    const double cover = rng.uniform(0.25, 0.5);
    const bool fromLeft = rng.uniform(0, 2) == 0;
    camera.shadow.polygon = shadowFrom(fromLeft, cover, slant);
  } else if (name == "glare") {
    // Over a pad or the white reference, clipping to white at its centre.
    std::vector<cv::Point2d> targets = drawing.pads;
    if (drawing.whiteReference.x >= 0) targets.push_back(drawing.whiteReference);
    if (targets.empty()) targets.emplace_back(drawing.card.cols / 2.0, drawing.card.rows / 2.0);
    camera.glare.peak = value > 0 ? 1.5 : 0;
    camera.glare.size = value;
    camera.glare.centre = targets[static_cast<size_t>(rng.uniform(0, static_cast<int>(targets.size())))];
    camera.glare.degrees = rng.uniform(0.0, 180.0);
  } else if (name == "vignetting") {
    camera.vignetting = value;
  } else if (name == "motion-blur") {
    camera.motionBlurLength = value;
    camera.motionBlurDegrees = rng.uniform(0.0, 180.0);
  } else if (name == "defocus") {
    camera.defocusRadius = value;
  } else if (name == "colour-temperature") {
    camera.colourTemperature = value;
  } else if (name == "noise") {
    camera.shotNoise = value;
    camera.noiseSigma = 2;
  } else if (name == "jpeg-quality") {
    camera.jpegQuality = static_cast<int>(value);
  } else if (name == "tilt") {
    // Exactly this turn, either way, in place of the hand's small one: a step is the turn it
    // names, so a step just under a locator's angle limit stays under it.
    const double turn = sign(rng) * value;
    if (value > 0) camera.tiltDegrees = turn;
  } else if (name == "scale") {
    camera.cardScale = value * camera.photoSize.width / drawing.card.cols;
  } else if (name == "desk") {
    camera.desk = static_cast<DeskSurface>(static_cast<int>(value));
  } else if (name == "position") {
    // The card moved toward one edge of the region by this share of its box.
    const cv::Point2d sides[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    camera.roiShift = -value * sides[rng.uniform(0, 4)];
  }
}

const std::vector<EnvelopeFactor>& EnvelopeFactors() {
  static const std::vector<EnvelopeFactor> factors = {
      {"perspective", "", "degrees", {0, 5, 10, 15, 20, 25}, true},
      {"light-falloff", "", "brightest:darkest", {1, 1.5, 2, 2.5, 3}, true},
      {"shadow", "", "share of light taken", {0, 0.2, 0.4, 0.6, 0.8}, true},
      {"glare", "", "semi-axis / card height", {0, 0.05, 0.1, 0.2, 0.3, 0.45}, true},
      {"vignetting", "", "share lost in the corners", {0, 0.2, 0.4, 0.6, 0.8}, true},
      {"motion-blur", "", "px", {0, 4, 8, 12, 18, 26}, true},
      {"defocus", "", "px", {0, 2, 4, 6, 9, 13}, true},
      // Light of 5,500 K is what the white balance is locked at.
      {"colour-temperature", "warm", "K", {5500, 4500, 3500, 2700}, true},
      {"colour-temperature", "cool", "K", {5500, 6500, 7500}, true},
      // Read noise 2 from the first step, over the 1.5 of every other photo.
      {"noise", "", "shot noise at white", {0, 4, 8, 14, 20, 30}},
      {"jpeg-quality", "", "quality", {95, 80, 65, 50, 35, 20, 10}},
      {"tilt", "", "degrees", {0, 2.5, 5, 7.5, 10, 12.5, 15, 20, 30, 45}, true},
      {"scale", "", "card width / photo width", {0.9, 0.75, 0.6, 0.45, 0.35, 0.25, 0.15}},
      {"position", "", "shift / card box", {0, 0.02, 0.04, 0.06, 0.08, 0.12}, true},
      // The family's plain table, then the desks of DeskSurface in their order.
      {"desk", "", "0 plain, 1 beige, 2 light wood, 3 dark wood, 4 red cloth, 5 checks", {0, 1, 2, 3, 4, 5}, true},
  };
  return factors;
}

const EnvelopeFactor& UnchangedFactor() {
  static const EnvelopeFactor unchanged{"unchanged", "", "", {0}};
  return unchanged;
}

const EnvelopeFactor& FindEnvelopeFactor(const std::string& label) {
  if (label == UnchangedFactor().name) return UnchangedFactor();
  for (const EnvelopeFactor& f : EnvelopeFactors())
    if (f.Label() == label || (f.arm.empty() && f.name == label)) return f;
  throw std::invalid_argument("unknown factor '" + label + "'");
}
