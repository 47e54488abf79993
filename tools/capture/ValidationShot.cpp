#include "tools/capture/ValidationShot.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "tools/envelope/EnvelopeFactor.h"

namespace {

// Mild ranges, drawn uniformly: from what hardly shows to about where the envelope's steps
// start to miss for the most sensitive family. Pixel factors at 1920 pixels wide.
struct MildFactor {
  const char* name;
  double from, to;
};
constexpr MildFactor MILD[] = {
    {"perspective", 2, 14}, {"tilt", 1, 8},           {"light-falloff", 1.2, 2.5},
    {"shadow", 0.1, 0.5},   {"glare", 0.05, 0.25},    {"vignetting", 0.1, 0.6},
    {"motion-blur", 2, 12}, {"defocus", 1, 6},        {"colour-temperature", 3000, 7500},
    {"noise", 3, 14},       {"jpeg-quality", 40, 80},
};
constexpr int MIN_FACTORS = 2, MAX_FACTORS = 4;

uint64_t fnv1a(const std::string& text) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}

// The margins (left, top, right, bottom) of the region around the card's box, shares of it.
cv::Vec4d drawMargins(cv::RNG& rng) {
  return {rng.uniform(0.02, 0.2), rng.uniform(0.02, 0.2), rng.uniform(0.02, 0.2), rng.uniform(0.02, 0.2)};
}

}  // namespace

ValidationShot::Drawn ValidationShot::Draw() const {
  std::ostringstream key;
  key << "validation|" << family->name << '|' << size.width << 'x' << size.height << '|' << index;
  cv::RNG rng(fnv1a(key.str()));
  const CardDrawing& drawing = family->drawing;
  Drawn d;
  CameraSettings& c = d.camera;
  c.photoSize = size;
  c.onlyNearCard = true;
  c.seed = rng.next();

  // The guide frame spans 55 to 95 % of the photo's width (less where the photo's height
  // limits it); the card fills it but for the margins, and lies where the margins put it.
  const cv::Vec4d margins = drawMargins(rng);
  const double across = 1 + margins[0] + margins[2], down = 1 + margins[1] + margins[3];
  const double frame = rng.uniform(0.55, 0.95) * size.width;
  const double cardWidth = std::min(frame / across, 0.95 * size.height / down * drawing.card.cols / drawing.card.rows);
  c.cardScale = cardWidth / drawing.card.cols;
  const double frameWidth = cardWidth * across, frameHeight = cardWidth * drawing.card.rows / drawing.card.cols * down;
  const double left = rng.uniform(0.0, std::max(0.0, size.width - frameWidth));
  const double top = rng.uniform(0.0, std::max(0.0, size.height - frameHeight));
  c.centre = {(left + cardWidth * (margins[0] + 0.5)) / size.width,
              (top + cardWidth * drawing.card.rows / drawing.card.cols * (margins[1] + 0.5)) / size.height};
  c.roiMargin = 0;  // the renderer's region is the card's box; RegionOf adds the margins
  c.tiltDegrees = rng.uniform(-2.0, 2.0);

  // Another camera and card than the envelope's.
  c.focalShare = rng.uniform(0.55, 1.3);
  c.cardStretch = rng.uniform(0.98, 1.02);
  c.desk = static_cast<DeskSurface>(rng.uniform(0, 6));
  c.background = cv::Scalar(rng.uniform(30, 200), rng.uniform(30, 200), rng.uniform(30, 200));
  c.noiseSigma = rng.uniform(0.8, 2.5);
  c.shotNoise = rng.uniform(0.0, 4.0);
  c.noiseGrain = rng.uniform(0.0, 0.9);
  if (rng.uniform(0.0, 1.0) < 0.7) c.sharpenAmount = rng.uniform(0.2, 1.0);
  if (rng.uniform(0.0, 1.0) < 0.85) c.jpegQuality = rng.uniform(82, 97);
  if (rng.uniform(0.0, 1.0) < 0.25) c.secondJpegQuality = rng.uniform(70, 91);
  const double exposure = rng.uniform(0.8, 1.05);
  c.tint = cv::Vec3d(rng.uniform(0.97, 1.03), 1, rng.uniform(0.97, 1.03)) * exposure;

  std::vector<int> order(std::size(MILD));
  for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  for (size_t i = order.size() - 1; i > 0; --i) std::swap(order[i], order[rng.uniform(0, static_cast<int>(i) + 1)]);
  const int count = rng.uniform(MIN_FACTORS, MAX_FACTORS + 1);
  for (int i = 0; i < count; ++i) {
    const MildFactor& f = MILD[order[i]];
    double value = rng.uniform(f.from, f.to);
    const EnvelopeFactor& factor =
        FindEnvelopeFactor(f.name == std::string("colour-temperature")
                               ? (value < 5500 ? "colour-temperature (warm)" : "colour-temperature (cool)")
                               : f.name);
    if (factor.unit == "px") value *= size.width / 1920.0;
    if (factor.name == "jpeg-quality") value = std::round(value);
    // The factor's own JPEG replaces the camera's.
    factor.Apply(value, drawing, rng, c);
    // A lamp's reflection anywhere on the card, not aimed at a pad as the envelope aims it.
    if (factor.name == "glare")
      c.glare.centre = {rng.uniform(0.0, 1.0) * drawing.card.cols, rng.uniform(0.0, 1.0) * drawing.card.rows};
    d.factors.emplace_back(f.name, value);
  }
  d.margins = margins;
  return d;
}

cv::Rect ValidationShot::RegionOf(const RenderedPhoto& photo, const cv::Vec4d& margins) {
  const cv::Rect box = photo.roi;
  const cv::Point from(static_cast<int>(box.x - margins[0] * box.width),
                       static_cast<int>(box.y - margins[1] * box.height));
  const cv::Point to(static_cast<int>(box.br().x + margins[2] * box.width),
                     static_cast<int>(box.br().y + margins[3] * box.height));
  return cv::Rect(from, to) & cv::Rect(0, 0, photo.bgr.cols, photo.bgr.rows);
}

std::string ValidationShot::Label(const std::vector<std::pair<std::string, double>>& factors) {
  std::ostringstream label;
  for (size_t i = 0; i < factors.size(); ++i) label << (i ? ";" : "") << factors[i].first << "=" << factors[i].second;
  return label.str();
}

std::vector<std::string> ValidationShot::FactorsOf(const std::string& label) {
  std::vector<std::string> names;
  std::istringstream split(label);
  for (std::string part; std::getline(split, part, ';');) {
    const size_t equals = part.find('=');
    if (equals == std::string::npos || equals == 0) return {};
    names.push_back(part.substr(0, equals));
  }
  return names;
}
