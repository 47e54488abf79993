#include "analysis/reading/CorrectedColourFeatures.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "analysis/reading/PadSquare.h"
#include "analysis/reading/WhiteBeside.h"

namespace {

// The card's paper and strip are greys within a few per cent once the reference's own tint is
// taken out; a pad, a mark or a coloured desk in the square is not.
constexpr double MAX_CHROMA = 0.08;
// The deepest shadow and fall-off a home photo is read under leave 0.33 of the white
// reference's light on the card's white; a mark, the desk or a dark pad reads darker.
constexpr double MIN_LIGHT = 0.25;
// A fall-off changes the light by a few per cent from one pitch to the next; a shadow's edge
// across a pad by much more, and the mean of the two sides is then not the light on the pad.
constexpr double MAX_UNEVEN = 1.2;
const char* const CHANNELS[3] = {"red", "green", "blue"};

std::string at(cv::Point p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

cv::Vec3d rgbMean(const cv::Mat& square) {
  const cv::Scalar m = cv::mean(square);
  return {m[0], m[1], m[2]};
}

double grey(const cv::Vec3d& v) { return (v[0] + v[1] + v[2]) / 3; }

// The card's white beside a pad or the white reference, or why what lies there is not it.
struct BesideWhite {
  cv::Vec3d mean;
  std::string problem;
};

// The mean of the squares on one side; `reference` is the white reference's mean, whose tint
// the card's white shares.
BesideWhite readSide(const cv::Mat& rgba, const std::vector<cv::Point>& centres, const cv::Vec3d& reference,
                     const std::string& what) {
  BesideWhite white;
  for (const cv::Point& c : centres) {
    const std::string where = "the white card beside " + what + " at " + at(c);
    if (!SquareInside(rgba, c)) return {{}, where + " is not on the photo"};
    if (SquareClipped(rgba, c)) return {{}, where + " is clipped (over-exposed)"};
    const cv::Vec3d mean = rgbMean(FilteredSquare(rgba, c));
    const cv::Vec3d untinted(mean[0] / reference[0], mean[1] / reference[1], mean[2] / reference[2]);
    const double most = std::max({untinted[0], untinted[1], untinted[2]});
    const double least = std::min({untinted[0], untinted[1], untinted[2]});
    if (most - least > MAX_CHROMA * most) return {{}, where + " is not white (coloured)"};
    if (grey(untinted) < MIN_LIGHT)
      return {{},
              where + " is too dark for the card's white (" + cv::format("%.2f", grey(untinted)) +
                  " of the white reference)"};
    white.mean += mean / static_cast<double>(centres.size());
  }
  return white;
}

// Both sides' mean, refused when they differ by more than MAX_UNEVEN.
BesideWhite readBeside(const cv::Mat& rgba, const BesideSquares& squares, const cv::Vec3d& reference,
                       const std::string& what) {
  BesideWhite before = readSide(rgba, squares.before, reference, what);
  if (!before.problem.empty()) return before;
  BesideWhite after = readSide(rgba, squares.after, reference, what);
  if (!after.problem.empty()) return after;
  const double high = std::max(grey(before.mean), grey(after.mean));
  const double low = std::min(grey(before.mean), grey(after.mean));
  if (high > MAX_UNEVEN * low)
    return {{},
            "the light changes along " + what + " (by " + cv::format("%.2f", high / low) +
                " times from one side to the other: a shadow's edge?)"};
  return {(before.mean + after.mean) / 2, ""};
}

// At least half of an 8-bit square's pixels at 255 in one of its first three channels.
bool halfAt255(const cv::Mat& square) {
  for (int c = 0; c < 3; ++c) {
    cv::Mat channel;
    cv::extractChannel(square, channel, c);
    if (2 * cv::countNonZero(channel == 255) >= static_cast<int>(channel.total())) return true;
  }
  return false;
}

// The square scaled so that its white reads WHITE_LEVEL in each channel; nothing when that
// saturates it (the pad is lit more than its white).
std::optional<ColourFeatureVector> scaledFeatures(cv::Mat square, const cv::Vec3d& white) {
  ScaleChannels(square, cv::Vec3d(WHITE_LEVEL / white[0], WHITE_LEVEL / white[1], WHITE_LEVEL / white[2]));
  if (halfAt255(square)) return std::nullopt;
  return FeaturesOfSquare(square);
}

CorrectedFeatures refuseAll(CorrectedFeatures features, const std::string& why) {
  for (CorrectedPad& pad : features.pads) pad.refusal = why;
  return features;
}

// The white a pad is graded against, and the light it is lit by: the white reference's mean,
// or with the white beside the pad that mean times the light beside the pad over the light
// beside the reference.
struct PadWhite {
  cv::Vec3d mean;
  double light = 1;
  std::string problem;
};

PadWhite whiteOfPad(const cv::Mat& rgba, const BesideSquares* beside, const cv::Vec3d& referenceMean,
                    const cv::Vec3d& referenceLight, const std::string& name) {
  if (beside == nullptr) return {referenceMean, 1, ""};
  const BesideWhite local = readBeside(rgba, *beside, referenceMean, name);
  if (!local.problem.empty()) return {{}, 1, local.problem};
  const cv::Vec3d light(local.mean[0] / referenceLight[0], local.mean[1] / referenceLight[1],
                        local.mean[2] / referenceLight[2]);
  return {referenceMean.mul(light), grey(light), ""};
}

}  // namespace

bool SquareClipped(const cv::Mat& rgbaImage, cv::Point centre) { return halfAt255(rgbaImage(SampleAround(centre))); }

CorrectedFeatures ReadCorrectedColourFeatures(const cv::Mat& rgbaImage, const std::vector<cv::Point>& pads,
                                              cv::Point whiteReference, PaperType paperType, WhiteChoice choice) {
  RequireReadable(rgbaImage, pads, whiteReference);
  const bool besidePad = choice == WhiteChoice::BesidePad;
  const WhiteBeside beside = besidePad ? WhiteBesideOf(paperType, pads, whiteReference) : WhiteBeside();
  CorrectedFeatures features;
  features.pads.resize(pads.size());
  const cv::Mat reference = FilteredSquare(rgbaImage, whiteReference);
  const cv::Vec3d referenceMean = rgbMean(reference);
  for (int c = 0; c < 3; ++c)
    if (referenceMean[c] == 0)
      return refuseAll(features,
                       std::string("the white reference reads 0 in ") + CHANNELS[c] + ": nothing to scale by");
  const std::optional<ColourFeatureVector> white = scaledFeatures(reference.clone(), referenceMean);
  // Only a square of two very different halves saturates when scaled by its own mean.
  if (!white) return refuseAll(features, "the white reference's square is not one white");
  features.white = *white;
  features.whiteClipped = SquareClipped(rgbaImage, whiteReference);
  if (features.whiteClipped)
    return refuseAll(features, "the white reference is clipped (over-exposed): no level against it");

  cv::Vec3d referenceLight = referenceMean;
  if (!beside.reference.before.empty()) {
    const BesideWhite around = readBeside(rgbaImage, beside.reference, referenceMean, "the white reference");
    if (!around.problem.empty()) return refuseAll(features, around.problem);
    referenceLight = around.mean;
  }
  for (size_t i = 0; i < pads.size(); ++i) {
    CorrectedPad& pad = features.pads[i];
    const std::string name = "pad " + std::to_string(i + 1);
    pad.clipped = SquareClipped(rgbaImage, pads[i]);
    if (pad.clipped) {
      pad.refusal = name + " is clipped (over-exposed)";
      continue;
    }
    const PadWhite padWhite =
        whiteOfPad(rgbaImage, besidePad ? &beside.pads[i] : nullptr, referenceMean, referenceLight, name);
    pad.light = padWhite.light;
    pad.refusal = padWhite.problem;
    if (!pad.refusal.empty()) continue;
    pad.features = scaledFeatures(FilteredSquare(rgbaImage, pads[i]), padWhite.mean);
    if (!pad.features)
      pad.refusal = name + " reads brighter than its white: it is lit more than the white it is graded by";
  }
  return features;
}
