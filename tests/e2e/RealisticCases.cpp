// Photos as a phone takes them at home: perspective, uneven light, a shadow, glare,
// vignetting, motion blur, defocus, the light's colour temperature, sensor noise and JPEG.
// Each group sets one factor of the operating envelope to a value the family works at (the
// envelope sweep's own photos: scripts/envelope.sh, docs/envelope.md), the mixed groups
// combine moderate values of several; wrong results the locators produce by their procedure
// are kept in groups of their own with the count they give.
#include <map>
#include <sstream>

#include "analysis/gold/GoldSharpnessThresholds.h"
#include "tests/e2e/E2eCase.h"
#include "tools/envelope/EnvelopeShot.h"

namespace {

struct FactorValue {
  const char* factor;
  double value;
};

struct Shot {
  const char* family;
  const char* group;   // after the family's name; none: FACTOR-procedure
  std::vector<FactorValue> factors;
  cv::Size size;
  int index;           // which photo of the sweep's step
  bool automatic = false;
};

const cv::Size HD(1920, 1080), LARGE(4032, 3024);

std::string procedureGroup(const std::string& factor) { return factor + "-procedure"; }

E2eCase toCase(const Shot& s) {
  const EnvelopeFamily& family = FindEnvelopeFamily(s.family);
  const std::string group = s.group ? s.group : procedureGroup(s.factors.front().factor);
  std::ostringstream name;
  name << s.family << "/" << group << "/";
  for (const FactorValue& f : s.factors) name << f.factor << f.value << "/";
  name << s.size.width << "/" << s.index << (s.automatic ? "/automatic" : "");
  // The first factor's shot draws the photo's chance settings; the others set theirs on top.
  const EnvelopeShot shot{&family, &FindEnvelopeFactor(s.factors.front().factor), s.factors.front().value, s.size, s.index};
  E2eCase c;
  c.group = std::string(s.family) + "/" + group;
  c.name = name.str();
  c.drawing = family.drawing;
  c.camera = shot.Camera();
  cv::RNG rng(shot.Seed() + 1);
  for (size_t i = 1; i < s.factors.size(); ++i)
    FindEnvelopeFactor(s.factors[i].factor).Apply(s.factors[i].value, family.drawing, rng, c.camera);
  c.requestType = s.automatic ? 0 : family.requestType;
  c.expectedPaperType = family.drawing.expectedPaperType;
  c.check = [&family](const E2eCase& self, const RenderedPhoto& photo, const PositionPassResult& pass,
                      ImageLocation& loc) {
    const PassJudgement j = family.Judge(photo, self.camera, pass, loc);
    // Leaves the colloidal-gold limits of a fresh process, as every gold case does.
    GoldSharpnessThresholds::Shared() = GoldSharpnessThresholds();
    const Outcome outcome = j.verdict == Verdict::Correct ? Outcome::Pass
                            : j.verdict == Verdict::Wrong ? Outcome::Wrong
                                                          : Outcome::Miss;
    return CaseVerdict{outcome, j.detail.empty() ? "code " + std::to_string(j.code) : j.detail};
  };
  return c;
}

// Per family, a value of each factor inside its envelope at 1920 x 1080 (docs/envelope.md).
struct FamilyRange {
  const char* family;
  std::vector<FactorValue> inside;
};

const std::vector<FamilyRange>& ranges() {
  static const std::vector<FamilyRange> all = {
      // Turned even 5 degrees, the eleven-pad card's pads leave the straight row the locator
      // measures (see eleven-pad/perspective-procedure).
      {"eleven-pad", {{"light-falloff", 1.25}, {"shadow", 0.2}, {"glare", 0.3}, {"vignetting", 0.8}, {"motion-blur", 18},
                      {"defocus", 9}, {"colour-temperature (warm)", 2700}, {"colour-temperature (cool)", 7500},
                      {"noise", 14}, {"jpeg-quality", 10}}},
      {"eleven-pad-colour-blob", {{"perspective", 5}, {"light-falloff", 2}, {"shadow", 0.4}, {"glare", 0.2},
                                  {"vignetting", 0.8}, {"motion-blur", 26}, {"defocus", 13},
                                  {"colour-temperature (warm)", 2700}, {"colour-temperature (cool)", 7500},
                                  {"noise", 8}, {"jpeg-quality", 35}}},
      {"dry-chemistry-green", {{"light-falloff", 3}, {"shadow", 0.8}, {"glare", 0.2}, {"vignetting", 0.8},
                               {"motion-blur", 12}, {"defocus", 4}, {"colour-temperature (warm)", 2700},
                               {"colour-temperature (cool)", 7500}, {"noise", 30}, {"jpeg-quality", 10}}},
      {"dry-chemistry-red", {{"light-falloff", 3}, {"shadow", 0.8}, {"glare", 0.2}, {"vignetting", 0.8},
                             {"motion-blur", 12}, {"defocus", 4}, {"colour-temperature (warm)", 2700},
                             {"colour-temperature (cool)", 7500}, {"noise", 30}, {"jpeg-quality", 10}}},
      {"dry-chemistry-blue", {{"perspective", 10}, {"light-falloff", 3}, {"shadow", 0.8}, {"glare", 0.2},
                              {"vignetting", 0.8}, {"motion-blur", 12}, {"defocus", 4},
                              {"colour-temperature (warm)", 3500}, {"colour-temperature (cool)", 7500}, {"noise", 8},
                              {"jpeg-quality", 10}}},
      // A fresh process's sharpness limits refuse many colloidal-gold photos after any JPEG round
      // trip or the least defocus (code 4): no JPEG group, and defocus only where it holds.
      {"gold-green", {{"perspective", 10}, {"light-falloff", 1.5}, {"shadow", 0.2}, {"glare", 0.05}, {"vignetting", 0.8},
                      {"motion-blur", 4}, {"colour-temperature (warm)", 3500}, {"colour-temperature (cool)", 7500},
                      {"noise", 4}}},
      {"gold-yellow", {{"perspective", 10}, {"light-falloff", 1.5}, {"shadow", 0.2}, {"glare", 0.05}, {"vignetting", 0.8},
                       {"motion-blur", 4}, {"defocus", 2}, {"colour-temperature (warm)", 3500},
                       {"colour-temperature (cool)", 7500}, {"noise", 4}}},
      {"gold-blue", {{"perspective", 10}, {"light-falloff", 1.5}, {"shadow", 0.2}, {"glare", 0.05}, {"vignetting", 0.8},
                     {"motion-blur", 4}, {"defocus", 2}, {"colour-temperature (warm)", 3500},
                     {"colour-temperature (cool)", 7500}, {"noise", 4}}},
  };
  return all;
}

// Moderate values of several factors at once: a warm room, some vignetting, noise, a little
// shake and (but for colloidal gold, see above) JPEG.
std::vector<FactorValue> mixed(bool gold) {
  std::vector<FactorValue> factors = {{"colour-temperature (warm)", 3500}, {"vignetting", 0.3}, {"noise", 4}, {"motion-blur", 4}};
  if (!gold) factors.push_back({"jpeg-quality", 80});
  return factors;
}

// Photos of the sweep located with a pad off its area by the locators' own procedure (see the
// wrong results in docs/envelope.md): kept with the count of wrong results they give.
struct ProcedureWrong {
  const char* family;
  FactorValue factor;
  std::vector<int> indices;
};

const std::vector<ProcedureWrong>& procedureWrong() {
  static const std::vector<ProcedureWrong> all = {
      {"eleven-pad", {"perspective", 5}, {3, 4}},
      {"eleven-pad", {"perspective", 10}, {0}},
      {"eleven-pad", {"glare", 0.45}, {10}},
      {"eleven-pad-colour-blob", {"perspective", 10}, {0, 1}},
      {"dry-chemistry-green", {"perspective", 5}, {11}},
      {"dry-chemistry-green", {"perspective", 10}, {1}},
      {"dry-chemistry-red", {"perspective", 5}, {0}},
      {"dry-chemistry-red", {"perspective", 10}, {0}},
      {"dry-chemistry-blue", {"perspective", 25}, {2}},
      {"dry-chemistry-blue", {"scale", 0.15}, {2, 3}},
      // A negative card read as positive: the light's ramp across the test patch.
      {"gold-yellow", {"light-falloff", 2.5}, {1}},
      {"gold-yellow", {"light-falloff", 3}, {17}},
  };
  return all;
}

std::vector<Shot> shots() {
  std::vector<Shot> all;
  for (const ProcedureWrong& w : procedureWrong())
    for (int index : w.indices) all.push_back({w.family, nullptr, {w.factor}, HD, index});
  for (const FamilyRange& range : ranges()) {
    for (const FactorValue& f : range.inside)
      for (int index : {0, 1}) all.push_back({range.family, f.factor, {f}, HD, index});
    const bool gold = FindEnvelopeFamily(range.family).gold;
    all.push_back({range.family, "mixed", mixed(gold), HD, 0});
    // Colloidal-gold cards are found automatically only after a request in the same process.
    all.push_back({range.family, "mixed", mixed(gold), HD, 1, !gold});
    all.push_back({range.family, "mixed", mixed(gold), LARGE, 0});
  }
  return all;
}

std::vector<E2eCase> realisticCases() {
  std::vector<E2eCase> cases;
  for (const Shot& s : shots()) cases.push_back(toCase(s));
  return cases;
}

std::vector<E2eGroup> groups() {
  std::vector<E2eGroup> rows;
  std::map<std::string, int> wrong;
  for (const ProcedureWrong& w : procedureWrong())
    wrong[std::string(w.family) + "/" + procedureGroup(w.factor.factor)] += static_cast<int>(w.indices.size());
  for (const auto& [name, count] : wrong) rows.push_back({name, 0, count});
  for (const FamilyRange& range : ranges()) {
    for (const FactorValue& f : range.inside) rows.push_back({std::string(range.family) + "/" + f.factor, 2, 0});
    rows.push_back({std::string(range.family) + "/mixed", 3, 0});
  }
  return rows;
}

const E2eRegistration registration(groups(), realisticCases);

}  // namespace
