// Photos as a phone takes them at home: perspective, uneven light, a shadow, glare,
// vignetting, motion blur, defocus, the light's colour temperature, sensor noise and JPEG.
// Each group sets one factor to a value inside the family's envelope at 1920 x 1080 (the
// envelope sweep's own photos: scripts/envelope.sh, docs/envelope.md); the mixed groups combine
// moderate values of several. Wrong results the locators give, and photos they refuse on
// purpose, are kept in groups of their own, FAMILY/FACTOR-procedure, whose cases expect exactly
// the wrong result the sweep recorded, or the refusal: a change in it needs a new examination.
// Every case starts from the
// colloidal-gold sharpness limits of a fresh process, as every photo of the sweep does,
// whatever ran before it.
#include <iterator>
#include <map>
#include <sstream>
#include <utility>

#include "analysis/gold/GoldSharpnessThresholds.h"
#include "tests/e2e/E2eCase.h"
#include "tools/envelope/EnvelopeShot.h"
#include "tools/render/GoldCard.h"

namespace {

struct FactorValue {
  const char* factor;
  double value;
};

struct Shot {
  const char* family;
  std::string group;  // after the family's name
  std::vector<FactorValue> factors;
  cv::Size size;
  int index;  // which photo of the sweep's step
  bool automatic = false;
  const char* procedureWrong = nullptr;  // the wrong result the procedure gives, as the sweep words it
  double testLine = -1;  // colloidal gold: the test line drawn, a share of its ink (0: none); -1 the family's own
  int procedureRefusal = RESULT_LOCATED;  // or the code a request is refused with (the automatic pass: nothing)
  // The region: the card's box grown by this share of it on each side and moved by shift
  // (shares of the box); a negative margin keeps the family's own region.
  double regionMargin = -1;
  cv::Point2d regionShift{};
};

const cv::Size HD(1920, 1080), LARGE(4032, 3024);
constexpr int PHOTOS = 6;  // per group and photo size

std::string procedureGroup(const std::string& factor) { return factor + "-procedure"; }
// Apart from the families' own groups of the same factor (eleven-pad/tilt, ...).
std::string insideGroup(const std::string& factor) { return "envelope-" + factor; }

GoldColour goldColour(const EnvelopeFamily& family) {
  if (family.requestType == PAPER_GOLD_BLUE_REQUEST) return GoldColour::Blue;
  return family.requestType == PAPER_GOLD_YELLOW ? GoldColour::Yellow : GoldColour::Green;
}

// A colloidal-gold family's card with another test line, framed, photographed and judged as the
// family's own: the same photo of the sweep shows the card positive or negative.
const EnvelopeFamily& goldCardWith(const char* name, double testLine) {
  static std::map<std::pair<std::string, double>, EnvelopeFamily> cards;
  const auto key = std::make_pair(std::string(name), testLine);
  auto found = cards.find(key);
  if (found == cards.end()) {
    EnvelopeFamily family = FindEnvelopeFamily(name);
    GoldCardOptions card;
    card.colour = goldColour(family);
    card.testLine = testLine > 0;
    card.testLineStrength = testLine;
    family.drawing = GoldCard(card);
    family.testLine = card.testLine;
    found = cards.emplace(key, family).first;
  }
  return found->second;
}

E2eCase toCase(const Shot& s) {
  const EnvelopeFamily& family = s.testLine < 0 ? FindEnvelopeFamily(s.family) : goldCardWith(s.family, s.testLine);
  std::ostringstream name;
  name << s.family << "/" << s.group << "/";
  if (s.testLine >= 0) name << "test-line" << s.testLine << "/";
  for (const FactorValue& f : s.factors) name << f.factor << f.value << "/";
  if (s.regionMargin >= 0) name << "margin" << s.regionMargin << "/";
  name << s.size.width << "/" << s.index << (s.automatic ? "/automatic" : "");
  // The first factor's shot draws the photo's chance settings; the others set theirs on top.
  const EnvelopeShot shot{&family, &FindEnvelopeFactor(s.factors.front().factor), s.factors.front().value, s.size,
                          s.index};
  E2eCase c;
  c.group = std::string(s.family) + "/" + s.group;
  c.name = name.str();
  c.drawing = family.drawing;
  c.camera = shot.Camera();
  cv::RNG rng(shot.Seed() + 1);
  for (size_t i = 1; i < s.factors.size(); ++i)
    FindEnvelopeFactor(s.factors[i].factor).Apply(s.factors[i].value, family.drawing, rng, c.camera);
  if (s.regionMargin >= 0) {
    c.camera.roiMargin = s.regionMargin;
    c.camera.roiShift = s.regionShift;
  }
  c.requestType = s.automatic ? PAPER_ANY : family.requestType;
  c.expectedPaperType = family.drawing.expectedPaperType;
  c.prepare = [] { GoldSharpnessThresholds::Shared() = GoldSharpnessThresholds(); };
  c.check = [&family, expected = s.procedureWrong, refusal = s.procedureRefusal](
                const E2eCase& self, const RenderedPhoto& photo, const PositionPassResult& pass, ImageLocation& loc) {
    const PassJudgement j = family.Judge(photo, self.camera, pass, loc);
    if (refusal != RESULT_LOCATED && j.verdict != Verdict::Wrong) {
      const bool refused = j.verdict == Verdict::Miss && (self.requestType == PAPER_ANY || j.code == refusal);
      if (refused) return CaseVerdict{Outcome::Pass, "code " + std::to_string(j.code)};
      return CaseVerdict{Outcome::Miss, "the procedure's refusal (code " + std::to_string(refusal) + ") changed: " +
                                            VerdictName(j.verdict) + ", code " + std::to_string(j.code)};
    }
    if (expected) {
      if (j.verdict == Verdict::Wrong && j.detail == expected) return CaseVerdict{Outcome::Pass, j.detail};
      return CaseVerdict{Outcome::Miss, "the procedure's result changed (was: " + std::string(expected) +
                                            "): " + (j.detail.empty() ? VerdictName(j.verdict) : j.detail)};
    }
    const Outcome outcome = j.verdict == Verdict::Correct ? Outcome::Pass
                            : j.verdict == Verdict::Wrong ? Outcome::Wrong
                                                          : Outcome::Miss;
    return CaseVerdict{outcome, j.detail.empty() ? "code " + std::to_string(j.code) : j.detail};
  };
  return c;
}

// Per family: the factors' values inside its envelope at 1920 x 1080 (the last step that holds
// in docs/envelope.md), with the photos of that step that are not located correctly in the
// sweep, and the factors its mixed photos combine.
struct Inside {
  FactorValue factor;
  int minPass;  // of the group's cases
};

struct FamilyRange {
  const char* family;
  std::vector<Inside> inside;
  std::vector<FactorValue> mixed;
  int mixedMinPass;
};

const std::vector<FamilyRange>& ranges() {
  static const std::vector<FamilyRange> all = {
      {"eleven-pad",
       {{{"light-falloff", 3}, 12},
        {{"shadow", 0.2}, 12},
        {{"glare", 0.3}, 12},
        {{"vignetting", 0.8}, 12},
        {{"motion-blur", 18}, 12},
        {{"defocus", 9}, 12},
        {{"colour-temperature (warm)", 2700}, 12},
        {{"colour-temperature (cool)", 7500}, 12},
        {{"noise", 14}, 12},
        {{"jpeg-quality", 10}, 12},
        {{"tilt", 5}, 12},
        {{"scale", 0.6}, 12},
        {{"position", 0.08}, 12}},
       {{"colour-temperature (warm)", 3500}, {"noise", 4}, {"motion-blur", 4}, {"jpeg-quality", 80}},
       12},
      {"eleven-pad-colour-blob",
       {{{"perspective", 5}, 12},
        {{"light-falloff", 2}, 12},
        {{"shadow", 0.4}, 12},
        {{"glare", 0.2}, 12},
        {{"vignetting", 0.8}, 12},
        {{"motion-blur", 26}, 12},
        {{"defocus", 13}, 12},
        {{"colour-temperature (warm)", 2700}, 12},
        {{"colour-temperature (cool)", 7500}, 12},
        {{"noise", 8}, 12},
        {{"jpeg-quality", 35}, 12},
        {{"tilt", 30}, 12},
        {{"scale", 0.25}, 12},
        {{"position", 0.12}, 12}},
       {{"colour-temperature (warm)", 3500}, {"noise", 4}, {"motion-blur", 4}, {"jpeg-quality", 80}},
       12},
      {"dry-chemistry-green",
       {{{"perspective", 15}, 12},
        {{"light-falloff", 3}, 12},
        {{"shadow", 0.8}, 12},
        {{"glare", 0.3}, 10},
        {{"vignetting", 0.8}, 12},
        {{"motion-blur", 12}, 12},
        {{"defocus", 4}, 12},
        {{"colour-temperature (warm)", 2700}, 12},
        {{"colour-temperature (cool)", 7500}, 12},
        {{"noise", 30}, 12},
        {{"jpeg-quality", 10}, 12},
        {{"tilt", 10}, 12},
        {{"scale", 0.35}, 12},
        {{"position", 0.02}, 12}},
       {{"colour-temperature (warm)", 3500}, {"noise", 4}, {"motion-blur", 4}, {"jpeg-quality", 80}},
       12},
      {"dry-chemistry-red",
       {{{"perspective", 15}, 12},
        {{"light-falloff", 3}, 12},
        {{"shadow", 0.8}, 12},
        {{"glare", 0.45}, 12},
        {{"vignetting", 0.8}, 12},
        {{"motion-blur", 12}, 12},
        {{"defocus", 4}, 12},
        {{"colour-temperature (warm)", 2700}, 12},
        {{"colour-temperature (cool)", 7500}, 12},
        {{"noise", 30}, 12},
        {{"jpeg-quality", 10}, 12},
        {{"tilt", 10}, 12},
        {{"scale", 0.35}, 12},
        {{"position", 0.02}, 12}},
       {{"colour-temperature (warm)", 3500}, {"noise", 4}, {"motion-blur", 4}, {"jpeg-quality", 80}},
       12},
      {"dry-chemistry-blue",
       {{{"perspective", 20}, 12},
        {{"light-falloff", 3}, 12},
        {{"shadow", 0.8}, 12},
        {{"glare", 0.45}, 12},
        {{"vignetting", 0.8}, 12},
        {{"motion-blur", 12}, 12},
        {{"defocus", 4}, 12},
        {{"colour-temperature (warm)", 3500}, 12},
        {{"colour-temperature (cool)", 7500}, 12},
        {{"noise", 14}, 12},
        {{"jpeg-quality", 10}, 12},
        {{"tilt", 5}, 12},
        {{"scale", 0.25}, 12},
        {{"position", 0.08}, 12}},
       {{"colour-temperature (warm)", 3500}, {"noise", 4}, {"motion-blur", 4}, {"jpeg-quality", 80}},
       12},
      {"gold-green",
       {{{"perspective", 10}, 6},
        {{"light-falloff", 3}, 6},
        {{"shadow", 0.2}, 6},
        {{"glare", 0.3}, 6},
        {{"vignetting", 0.8}, 6},
        {{"motion-blur", 4}, 6},
        {{"colour-temperature (warm)", 3500}, 6},
        {{"colour-temperature (cool)", 7500}, 6},
        {{"position", 0.12}, 6}},
       {{"colour-temperature (warm)", 3500}, {"motion-blur", 4}},
       6},
      {"gold-yellow",
       {{{"perspective", 10}, 6},
        {{"light-falloff", 2}, 6},
        {{"glare", 0.3}, 6},
        {{"vignetting", 0.8}, 6},
        {{"motion-blur", 4}, 6},
        {{"defocus", 2}, 6},
        {{"colour-temperature (warm)", 2700}, 6},
        {{"colour-temperature (cool)", 7500}, 6},
        {{"scale", 0.25}, 6},
        {{"position", 0.12}, 6}},
       {{"colour-temperature (warm)", 3500}, {"motion-blur", 4}},
       6},
      {"gold-blue",
       {{{"perspective", 10}, 6},
        {{"light-falloff", 3}, 6},
        {{"shadow", 0.2}, 6},
        {{"glare", 0.3}, 6},
        {{"vignetting", 0.8}, 6},
        {{"motion-blur", 4}, 6},
        {{"defocus", 2}, 6},
        {{"colour-temperature (warm)", 3500}, 6},
        {{"colour-temperature (cool)", 7500}, 6},
        {{"position", 0.12}, 6}},
       {{"colour-temperature (warm)", 3500}, {"motion-blur", 4}},
       6},
  };
  return all;
}

// Photos of the sweep located wrongly by the locators' procedure (the wrong results
// in docs/envelope.md, each examined there), with what the sweep found wrong; or refused by it
// on purpose, with the request's code.
struct ProcedureResult {
  const char* family;
  FactorValue factor;
  int index;
  const char* detail;  // nullptr: refused
  int refusal = RESULT_LOCATED;
  cv::Size size = HD;
};

// The blue strip at 0.15 of a 1920-pixel photo's width: pads about 15 px wide, too narrow for
// the square the app reads around a point up to 2 px off the pad's centre. These photos were
// once reported located with a square off its pad; they must be refused.
const std::vector<ProcedureResult>& procedureResults() {
  static const std::vector<ProcedureResult> all = {
      {"dry-chemistry-blue", {"scale", 0.15}, 2, nullptr, DRY_CHEMISTRY_NOT_SHARP},
      {"dry-chemistry-blue", {"scale", 0.15}, 3, nullptr, DRY_CHEMISTRY_NOT_SHARP},
      {"dry-chemistry-blue", {"scale", 0.15}, 8, nullptr, DRY_CHEMISTRY_NOT_SHARP},
  };
  return all;
}

// A colloidal-gold card is found automatically only after a request in the same process, which
// a case of its own cannot show; the other families' photos go through both passes.
// By name: the table rows are made while the program starts, before the families' cards may be
// drawn.
bool bothPasses(const std::string& family) { return family.rfind("gold-", 0) != 0; }

void addPhoto(std::vector<Shot>& all, const Shot& shot) {
  all.push_back(shot);
  if (!bothPasses(shot.family)) return;
  all.push_back(shot);
  all.back().automatic = true;
}

void addPhoto(std::vector<Shot>& all, const char* family, const std::string& group,
              const std::vector<FactorValue>& factors, cv::Size size, int index) {
  addPhoto(all, Shot{family, group, factors, size, index});
}

// A card held by hand: turned 5, 10 and 15 degrees about an axis in its plane (pitch, yaw or
// both, as the sweep draws them), at both photo sizes; no wrong pad allowed.
struct HandHeld {
  const char* family;
  int minPass;  // of the group's photos, each through both passes where the family has two
};

const std::vector<HandHeld>& handHeld() {
  static const std::vector<HandHeld> all = {{"eleven-pad", 18},          {"eleven-pad-colour-blob", 18},
                                            {"dry-chemistry-green", 18}, {"dry-chemistry-red", 18},
                                            {"dry-chemistry-blue", 18},  {"gold-green", 9},
                                            {"gold-yellow", 9},          {"gold-blue", 9}};
  return all;
}

constexpr double HAND_HELD_DEGREES[] = {5, 10, 15};

// A blue colloidal-gold card across 0.9 of a 4032-pixel photo: its faint test line, wider than
// the lines' threshold block at that size, was read as absent. The region is now read reduced
// to the length the limits were made for; the test line must be read as drawn.
constexpr int GOLD_LARGE_CARD_PHOTOS[] = {4, 10};

// Highlights that wash out an end of the eleven-pad card's large mark: the box the mask shows
// is shorter than the mark, and the points placed from it were read off their pads (the white
// reference, pad 11). The pass now refuses the photo; no wrong point allowed.
constexpr int GLARE_CUT_MARK_PHOTOS[] = {10, 17};

// Light falling off across a colloidal-gold card up to 3:1, or a shadow taking up to 0.6 of it:
// the ramp, or the shadow's edge, across the blank test-line patch was read as a test line
// (gold-yellow, light fall-off 2.5 photos 1 and 17, shadow 0.4 photo 7), and a shadow's dark side
// reaching the window's end as a second line (gold-yellow, shadow 0.6 at 4032 x 3024, photo 18);
// a test line of 0.1 of the ink, the faintest a user sees, was read as absent, or refused as
// flat at 4032 x 3024. Every colour's card as the family draws it, without a test line and with
// one of 0.1; no wrong polarity allowed.
struct UnevenLight {
  const char* family;
  int minPass;
  std::vector<double> otherCards;  // test lines drawn beside the family's own card (0: none)
};

const std::vector<UnevenLight>& unevenLight() {
  static const std::vector<UnevenLight> all = {
      {"gold-green", 45, {0, 0.1}}, {"gold-yellow", 34, {0.1}}, {"gold-blue", 51, {0, 0.1}}};
  return all;
}

// Photos of the sweep's seeds once read with the wrong polarity, beside those of every card.
struct OnceWrong {
  const char* family;
  double testLine;  // as Shot::testLine
  FactorValue light;
  cv::Size size;
  int index;
};

const std::vector<OnceWrong>& onceWrong() {
  static const std::vector<OnceWrong> all = {
      {"gold-yellow", -1, {"shadow", 0.6}, LARGE, 18},    {"gold-green", 0.1, {"shadow", 0.4}, LARGE, 13},
      {"gold-green", 0.1, {"shadow", 0.6}, HD, 12},       {"gold-green", 0.1, {"light-falloff", 3}, HD, 10},
      {"gold-yellow", 0.1, {"shadow", 0.4}, HD, 19},      {"gold-yellow", 0.1, {"shadow", 0.6}, HD, 12},
      {"gold-yellow", 0.1, {"light-falloff", 3}, HD, 18}, {"gold-blue", 0.1, {"shadow", 0.4}, HD, 12},
      {"gold-blue", 0.1, {"shadow", 0.6}, HD, 10},        {"gold-blue", 0.1, {"light-falloff", 3}, HD, 16},
  };
  return all;
}

const std::vector<FactorValue>& unevenLights() {
  static const std::vector<FactorValue> all = {
      {"light-falloff", 2.5}, {"light-falloff", 3}, {"shadow", 0.4}, {"shadow", 0.6}};
  return all;
}

constexpr int UNEVEN_LIGHT_PHOTOS[] = {1, 7, 17};

// A card on every desk of the sweep (beige, light and dark wood, a red cloth, checks) at
// 1920 x 1080, and on dark wood at 4032 x 3024: the table shows around the card in the region;
// no wrong pad allowed.
constexpr const char* DESK_FAMILIES[] = {"eleven-pad",          "eleven-pad-colour-blob",
                                         "dry-chemistry-green", "dry-chemistry-red",
                                         "dry-chemistry-blue",  "gold-green",
                                         "gold-yellow",         "gold-blue"};
constexpr double DESKS[] = {1, 2, 3, 4, 5};
constexpr double DARK_WOOD = 3;

int deskPhotos(const char* family) { return static_cast<int>(std::size(DESKS) + 1) * (bothPasses(family) ? 2 : 1); }

// A dry-chemistry strip framed loosely, as the app's guide frames it: the region is the card's
// box with 2 to 20 % of it on each side (grown by a share, moved within it), so the desk shows
// around the card, on every desk (the family's plain one too), at both photo sizes; no wrong pad
// allowed. The strip's card alone was once searched only when framed tightly.
struct LooseFraming {
  double margin;
  cv::Point2d shift;
};
constexpr const char* LOOSE_FAMILIES[] = {"dry-chemistry-green", "dry-chemistry-red", "dry-chemistry-blue"};
const LooseFraming LOOSE_FRAMINGS[] = {{0.02, {0, 0}}, {0.11, {0.09, -0.05}}, {0.2, {0, 0}}, {0.11, {-0.06, 0.09}}};
constexpr int LOOSE_DESKS = 6;
// At 1920 x 1080 every desk in every framing, at 4032 x 3024 every desk in one.
constexpr int LOOSE_PHOTOS = LOOSE_DESKS * (static_cast<int>(std::size(LOOSE_FRAMINGS)) + 1);

std::vector<Shot> shots() {
  std::vector<Shot> all;
  for (int index : GLARE_CUT_MARK_PHOTOS) addPhoto(all, "eleven-pad", "glare-cut-mark", {{"glare", 0.45}}, HD, index);
  for (int index : GOLD_LARGE_CARD_PHOTOS) addPhoto(all, "gold-blue", "large-card", {{"scale", 0.9}}, LARGE, index);
  for (const char* family : DESK_FAMILIES) {
    for (double desk : DESKS) addPhoto(all, family, "desk", {{"desk", desk}}, HD, 0);
    addPhoto(all, family, "desk", {{"desk", DARK_WOOD}}, LARGE, 0);
  }
  for (const char* family : LOOSE_FAMILIES)
    for (int desk = 0; desk < LOOSE_DESKS; ++desk) {
      const auto loose = [&](cv::Size size, int index, const LooseFraming& f) {
        Shot shot{family, "loose-region", {{"desk", static_cast<double>(desk)}}, size, index};
        shot.regionMargin = f.margin;
        shot.regionShift = f.shift;
        addPhoto(all, shot);
      };
      for (size_t i = 0; i < std::size(LOOSE_FRAMINGS); ++i) loose(HD, static_cast<int>(i), LOOSE_FRAMINGS[i]);
      loose(LARGE, 0, LOOSE_FRAMINGS[static_cast<size_t>(desk) % std::size(LOOSE_FRAMINGS)]);
    }
  for (const HandHeld& h : handHeld())
    for (double degrees : HAND_HELD_DEGREES) {
      for (int index = 0; index < 2; ++index)
        addPhoto(all, h.family, "hand-held", {{"perspective", degrees}}, HD, index);
      addPhoto(all, h.family, "hand-held", {{"perspective", degrees}}, LARGE, 0);
    }
  for (const UnevenLight& u : unevenLight())
    for (const FactorValue& light : unevenLights()) {
      for (int index : UNEVEN_LIGHT_PHOTOS) addPhoto(all, u.family, "uneven-light", {light}, HD, index);
      addPhoto(all, u.family, "uneven-light", {light}, LARGE, 0);
    }
  for (const ProcedureResult& w : procedureResults())
    addPhoto(
        all,
        Shot{w.family, procedureGroup(w.factor.factor), {w.factor}, w.size, w.index, false, w.detail, -1, w.refusal});
  for (const FamilyRange& range : ranges()) {
    for (const Inside& in : range.inside)
      for (int index = 0; index < PHOTOS; ++index)
        addPhoto(all, range.family, insideGroup(in.factor.factor), {in.factor}, HD, index);
    for (const cv::Size& size : {HD, LARGE})
      for (int index = 0; index < PHOTOS / 2; ++index) addPhoto(all, range.family, "mixed", range.mixed, size, index);
  }
  // Added later, at the end so that the cases above keep their place.
  for (const UnevenLight& u : unevenLight())
    for (double testLine : u.otherCards)
      for (const FactorValue& light : unevenLights()) {
        for (int index : UNEVEN_LIGHT_PHOTOS)
          addPhoto(all, Shot{u.family, "uneven-light", {light}, HD, index, false, nullptr, testLine});
        addPhoto(all, Shot{u.family, "uneven-light", {light}, LARGE, 0, false, nullptr, testLine});
      }
  for (const OnceWrong& w : onceWrong())
    addPhoto(all, Shot{w.family, "uneven-light", {w.light}, w.size, w.index, false, nullptr, w.testLine});
  return all;
}

std::vector<E2eCase> realisticCases() {
  const std::vector<Shot> all = shots();
  std::vector<E2eCase> cases;
  cases.reserve(all.size());
  for (const Shot& s : all) cases.push_back(toCase(s));
  return cases;
}

std::vector<E2eGroup> groups() {
  std::vector<E2eGroup> rows;
  std::map<std::string, int> procedureCases;
  for (const ProcedureResult& w : procedureResults())
    procedureCases[std::string(w.family) + "/" + procedureGroup(w.factor.factor)] += bothPasses(w.family) ? 2 : 1;
  size_t total = procedureCases.size();
  for (const FamilyRange& range : ranges()) total += range.inside.size() + 1;
  rows.reserve(total + handHeld().size() + std::size(DESK_FAMILIES) + std::size(LOOSE_FAMILIES) + unevenLight().size() +
               2);
  for (const HandHeld& h : handHeld()) rows.push_back({std::string(h.family) + "/hand-held", h.minPass, 0});
  for (const char* family : DESK_FAMILIES) rows.push_back({std::string(family) + "/desk", deskPhotos(family), 0});
  for (const char* family : LOOSE_FAMILIES)
    rows.push_back({std::string(family) + "/loose-region", 2 * LOOSE_PHOTOS, 0});
  for (const UnevenLight& u : unevenLight()) rows.push_back({std::string(u.family) + "/uneven-light", u.minPass, 0});
  rows.push_back({"eleven-pad/glare-cut-mark", 0, 0});
  rows.push_back({"gold-blue/large-card", static_cast<int>(std::size(GOLD_LARGE_CARD_PHOTOS)), 0});
  for (const auto& [name, count] : procedureCases) rows.push_back({name, count, 0});
  for (const FamilyRange& range : ranges()) {
    for (const Inside& in : range.inside)
      rows.push_back({std::string(range.family) + "/" + insideGroup(in.factor.factor), in.minPass, 0});
    rows.push_back({std::string(range.family) + "/mixed", range.mixedMinPass, 0});
  }
  return rows;
}

const E2eRegistration registration(groups(), realisticCases);

}  // namespace
