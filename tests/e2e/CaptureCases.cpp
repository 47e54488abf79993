// The capture check on the envelope's photos, rendered from seeds of their own (photo 200 on of
// each step): inside the family's envelope it says ok; pushed past it along one factor it says
// retake and names that factor first. Accepting a photo past the envelope counts as wrong.
#include <algorithm>
#include <map>
#include <sstream>

#include "analysis/capture/CaptureCheck.h"
#include "analysis/gold/GoldSharpnessThresholds.h"
#include "tests/e2e/E2eCase.h"
#include "tools/envelope/EnvelopeShot.h"

namespace {

constexpr int PHOTOS = 3;
constexpr int FIRST_PHOTO = 200;

struct Push {
  const char* factor;  // the envelope's label
  double value;
  const char* first;  // the first reason expected; nullptr: ok
};

struct FamilyPushes {
  const char* family;
  std::vector<Push> inside;  // where the family's request reads the card
  std::vector<Push> past;    // beyond it, with the factor the check must name first
};

const std::vector<FamilyPushes>& pushes() {
  static const std::vector<FamilyPushes> all = {
      {"eleven-pad",
       {{"glare", 0.2, nullptr},
        {"shadow", 0.2, nullptr},
        {"defocus", 6, nullptr},
        {"colour-temperature (warm)", 3500, nullptr},
        {"perspective", 15, nullptr},
        {"shadow", 0.6, nullptr}},
       {{"scale", 0.25, "size"},
        {"scale", 0.35, "size"},
        {"tilt", 20, "tilt"},
        {"perspective", 25, "perspective"},
        {"defocus", 13, "blur"},
        {"noise", 30, "exposure"},
        {"glare", 0.45, "glare"}}},
      {"dry-chemistry-green",
       {{"glare", 0.2, nullptr},
        {"motion-blur", 8, nullptr},
        {"vignetting", 0.6, nullptr},
        {"colour-temperature (cool)", 7500, nullptr},
        {"shadow", 0.8, nullptr},
        {"perspective", 15, nullptr}},
       {{"scale", 0.15, "size"},
        {"tilt", 20, "tilt"},
        {"defocus", 9, "blur"},
        {"colour-temperature (warm)", 2700, "colour-cast"}}},
      {"dry-chemistry-blue",
       {{"shadow", 0.4, nullptr}, {"defocus", 2, nullptr}, {"jpeg-quality", 50, nullptr}},
       {{"tilt", 30, "tilt"}, {"defocus", 13, "blur"}, {"colour-temperature (warm)", 2700, "colour-cast"}}},
      {"gold-green",
       {{"perspective", 5, nullptr},
        {"glare", 0.2, nullptr},
        {"shadow", 0.2, nullptr},
        {"jpeg-quality", 95, nullptr},
        {"tilt", 5, nullptr},
        {"tilt", 10, nullptr},
        {"noise", 8, nullptr}},
       {{"tilt", 15, "tilt"},
        {"defocus", 9, "blur"},
        {"noise", 14, "exposure"},
        {"glare", 0.45, "glare"},
        {"colour-temperature (warm)", 2700, "colour-cast"}}},
      {"gold-yellow",
       {{"perspective", 5, nullptr},
        {"glare", 0.2, nullptr},
        {"vignetting", 0.6, nullptr},
        {"shadow", 0.6, nullptr},
        {"light-falloff", 3, nullptr}},
       {{"tilt", 20, "tilt"}, {"defocus", 9, "blur"}, {"noise", 20, "exposure"}}},
  };
  return all;
}

std::string groupOf(const FamilyPushes& f, bool inside) {
  return std::string(f.family) + (inside ? "/capture-ok" : "/capture-retake");
}

std::string describe(const CaptureVerdict& v) {
  std::ostringstream text;
  text << v.Name();
  for (const CaptureReason& r : v.reasons)
    text << " " << FactorName(r.factor) << "=" << r.value << " (limit " << r.limit << ")";
  return text.str();
}

E2eCase toCase(const FamilyPushes& f, const Push& push, int index, bool inside) {
  const EnvelopeFamily& family = FindEnvelopeFamily(f.family);
  const EnvelopeShot shot{&family, &FindEnvelopeFactor(push.factor), push.value, cv::Size(1920, 1080), index};
  E2eCase c;
  c.group = groupOf(f, inside);
  std::ostringstream name;
  name << c.group << "/" << push.factor << push.value << "/" << index;
  c.name = name.str();
  c.drawing = family.drawing;
  c.camera = shot.Camera();
  c.requestType = family.requestType;
  c.expectedPaperType = family.drawing.expectedPaperType;
  const std::string first = push.first ? push.first : "";
  c.check = [first](const E2eCase& self, const RenderedPhoto& photo, const PositionPassResult&, ImageLocation&) {
    // Leaves the colloidal-gold limits of a fresh process for the next case.
    GoldSharpnessThresholds::Shared() = GoldSharpnessThresholds();
    const CaptureVerdict v = CaptureCheck::Run(ToRgba(photo.bgr), photo.roi, static_cast<PaperType>(self.requestType),
                                               CaptureCheck::Speed::Full);
    if (first.empty()) return CaseVerdict{v.Ok() ? Outcome::Pass : Outcome::Miss, describe(v)};
    if (v.Ok()) return CaseVerdict{Outcome::Wrong, "accepted: " + describe(v)};
    return CaseVerdict{first == FactorName(v.reasons[0].factor) ? Outcome::Pass : Outcome::Miss,
                       "expected " + first + " first: " + describe(v)};
  };
  return c;
}

std::vector<E2eCase> captureCases() {
  std::vector<E2eCase> cases;
  for (const FamilyPushes& f : pushes())
    for (bool inside : {true, false})
      for (const Push& p : inside ? f.inside : f.past)
        for (int index = FIRST_PHOTO; index < FIRST_PHOTO + PHOTOS; ++index)
          cases.push_back(toCase(f, p, index, inside));
  return cases;
}

// The passes each group must reach, as measured; raise them when more pass.
std::vector<E2eGroup> groups() {
  static const std::map<std::string, int> minPass = {
      {"eleven-pad/capture-ok", 18},          {"eleven-pad/capture-retake", 21},
      {"dry-chemistry-green/capture-ok", 18}, {"dry-chemistry-green/capture-retake", 12},
      {"dry-chemistry-blue/capture-ok", 9},   {"dry-chemistry-blue/capture-retake", 9},
      {"gold-green/capture-ok", 21},          {"gold-green/capture-retake", 15},
      {"gold-yellow/capture-ok", 15},         {"gold-yellow/capture-retake", 9},
  };
  std::vector<E2eGroup> rows;
  rows.reserve(minPass.size());
  for (const auto& [name, count] : minPass) rows.push_back({name, count, 0});
  return rows;
}

const E2eRegistration registration(groups(), captureCases);

}  // namespace
