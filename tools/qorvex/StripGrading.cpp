#include "tools/qorvex/StripGrading.h"

#include <opencv2/imgproc.hpp>

#include <cmath>
#include <stdexcept>

#include "calc/ExtendedGrading.h"
#include "calc/ModelArray.h"
#include "tools/qorvex/PadReading.h"

using zelmar::Feature;

namespace {

// The reference features NewCal divides the pad's by (its ratios); a zero makes them infinite.
std::string zeroReferenceFeature(const ColourFeatureVector& reference) {
  // The order decides which name is reported when several features are zero: with G and a both 0
  // the answer is "G".
  const std::pair<Feature, const char*> divisors[] = {
      {Feature::BLUE, "B"},  {Feature::GREEN, "G"}, {Feature::RED, "R"},   {Feature::LIGHTNESS, "L"},
      {Feature::CIE_A, "a"}, {Feature::CIE_B, "b"}, {Feature::CIE_U, "u"}, {Feature::CIE_V, "v"}};
  for (const auto& [feature, name] : divisors)
    if (reference[feature] == 0) return name;
  return "";
}

// An empty result means the pad can be graded. The test for a missing item has to come first,
// because the range test dereferences it.
std::string gradeError(const std::optional<int>& item, const std::string& zeroFeature) {
  if (!item) return "no item in the table for this pad";
  if (!zelmar::inRange(*item, zelmar::ITEM_COUNT))
    return "item " + std::to_string(*item) + " is not graded (items 0-10)";
  if (!zeroFeature.empty()) return "the white reference reads 0 in " + zeroFeature + ": no ratio to grade by";
  return "";
}

// For output only, as grading uses the unrounded values: 12.346 becomes 1234.6, then 1235, then
// 12.35.
nlohmann::json rounded(const ColourFeatureVector& features) {
  nlohmann::json values = nlohmann::json::array();
  for (double v : features) values.push_back(std::round(v * 100) / 100);
  return values;
}

int newCal(const ColourFeatureVector& pad, const ColourFeatureVector& white, int item) {
  double input[zelmar::NEWCAL_INPUT_SIZE];
  std::copy(pad.begin(), pad.end(), input);
  std::copy(white.begin(), white.end(), input + zelmar::FEATURE_COUNT);
  return zelmar::gradePadExtended(input, item);
}

}  // namespace

StripGrading StripGrading::Grade(const StripFeatures& features, const ItemTable& items) {
  StripGrading grading;
  grading.items = items.name;
  grading.whiteReference = features.whiteReference;
  const std::string zeroFeature = zeroReferenceFeature(features.whiteReference);
  for (size_t i = 0; i < features.pads.size(); ++i) {
    PadGrade pad;
    pad.features = features.pads[i];
    pad.item = items.ItemOf(i);
    pad.error = gradeError(pad.item, zeroFeature);
    if (pad.error.empty()) pad.level = newCal(pad.features, features.whiteReference, *pad.item);
    grading.pads.push_back(pad);
  }
  return grading;
}

void StripGrading::GradeLocal(const CorrectedFeatures& corrected) {
  localWhite = corrected.white;
  whiteClipped = corrected.whiteClipped;
  const std::string zeroFeature = zeroReferenceFeature(corrected.white);
  for (size_t i = 0; i < pads.size() && i < corrected.pads.size(); ++i) {
    PadGrade& pad = pads[i];
    const CorrectedPad& local = corrected.pads[i];
    // Graded against a clipped white, or clipped itself, the pad's level says nothing.
    if ((whiteClipped || local.clipped) && pad.level) {
      pad.level.reset();
      pad.error = local.refusal;
    }
    pad.localFeatures = local.features;
    pad.light = local.light;
    pad.localError = gradeError(pad.item, zeroFeature);
    if (pad.localError.empty()) pad.localError = local.refusal;
    if (pad.localError.empty()) pad.localLevel = newCal(*local.features, corrected.white, *pad.item);
  }
}

StripGrading StripGrading::OfPhoto(const LocatedPhoto& photo, const ItemTable& items) {
  // The points are in the region's coordinates; the region comes back blue first.
  cv::Mat regionRgba;
  cv::cvtColor(photo.pass.region, regionRgba, cv::COLOR_BGRA2RGBA);
  const std::vector<cv::Point> pads(photo.pass.points.begin(), photo.pass.points.end() - 1);
  StripFeatures features;
  CorrectedFeatures corrected;
  try {
    features = ReadColourFeatures(regionRgba, pads, photo.pass.points.back());
    corrected = ReadCorrectedColourFeatures(regionRgba, pads, photo.pass.points.back(),
                                            static_cast<PaperType>(photo.paperType), WhiteChoice::BesidePad);
  } catch (const std::invalid_argument& e) {
    throw PadReadError(e.what());
  }
  StripGrading grading = Grade(features, items);
  grading.GradeLocal(corrected);
  for (size_t i = 0; i < pads.size(); ++i) grading.pads[i].at = pads[i];
  grading.whiteAt = photo.pass.points.back();
  return grading;
}

bool StripGrading::AllGraded() const {
  // With no pads at all the loop finds nothing ungraded and the answer is true.
  for (const PadGrade& pad : pads)
    if (!pad.level) return false;
  return true;
}

bool StripGrading::AllGradedLocally() const {
  for (const PadGrade& pad : pads)
    if (!pad.localLevel) return false;
  return true;
}

nlohmann::json GradingJson(const StripGrading& grading) {
  nlohmann::json pads = nlohmann::json::array();
  for (size_t i = 0; i < grading.pads.size(); ++i) {
    const PadGrade& pad = grading.pads[i];
    nlohmann::json entry = {{"pad", i + 1}, {"at", {pad.at.x, pad.at.y}}};
    entry["item"] = pad.item ? nlohmann::json(*pad.item) : nlohmann::json();
    if (pad.level)
      entry["level"] = *pad.level;
    else
      entry["error"] = pad.error;
    entry["features"] = rounded(pad.features);
    nlohmann::json local = {{"light", std::round(pad.light * 1000) / 1000}};
    if (pad.localLevel)
      local["level"] = *pad.localLevel;
    else
      local["error"] = pad.localError;
    if (pad.localFeatures) local["features"] = rounded(*pad.localFeatures);
    entry["local"] = local;
    pads.push_back(entry);
  }
  return {{"items", grading.items},
          {"whiteReference",
           {{"at", {grading.whiteAt.x, grading.whiteAt.y}},
            {"features", rounded(grading.whiteReference)},
            {"clipped", grading.whiteClipped}}},
          {"localWhite", {{"features", rounded(grading.localWhite)}}},
          {"pads", pads}};
}

nlohmann::json GradingJson(const LocatedPhoto& photo, const ItemTable& items) {
  if (!HasPadsToRead(photo)) return nlohmann::json::object();
  try {
    return {{"grading", GradingJson(StripGrading::OfPhoto(photo, items))}};
  } catch (const PadReadError& e) {
    return {{"gradingError", e.what()}};
  }
}
