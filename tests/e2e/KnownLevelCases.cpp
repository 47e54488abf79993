// Cards with known results under neutral light: each family's flat, evenly lit photos of the
// envelope with the pads painted at levels drawn for them (the results sweep's photos), every
// pad graded through the reading chain as the level painted; colloidal-gold cards of each
// colour without a test line and with lines the eye sees, read with the polarity drawn. A
// located card with a level or polarity read wrongly, or a pad off its area, is wrong.
#include <sstream>

#include "analysis/gold/GoldSharpnessThresholds.h"
#include "tests/e2e/E2eCase.h"
#include "tools/results/ResultRecord.h"
#include "tools/results/TestLineFactor.h"

namespace {

const cv::Size HD(1920, 1080), LARGE(4032, 3024);
constexpr int HD_PHOTOS = 8, LARGE_PHOTOS = 2;
// Colloidal gold: no line, and lines from the faintest the eye sees to full ink.
const double GOLD_LINES[] = {0, VISIBLE_TEST_LINE, 0.2, 0.5, 1};

struct Row {
  const char* family;
  int minPass, maxWrong;
};

// Misses today (docs/results.md): painted eleven-pad cards whose saturated pads the locator takes
// for marks, and colloidal-gold cards at 4032 x 3024 whose faint test line fails the control
// line's test.
const Row ROWS[] = {{"eleven-pad", 8, 0},           {"eleven-pad-colour-blob", 10, 0},
                    {"dry-chemistry-green", 10, 0}, {"dry-chemistry-red", 10, 0},
                    {"dry-chemistry-blue", 10, 0},  {"gold-green", 9, 0},
                    {"gold-yellow", 9, 0},          {"gold-blue", 9, 0}};

std::string groupOf(const char* family) { return std::string("known-levels/") + family; }

E2eCase toCase(const ResultShot& shot) {
  const EnvelopeFamily& family = *shot.shot.family;
  const KnownResult truth = shot.Truth();
  std::ostringstream name;
  name << groupOf(family.name.c_str()) << "/" << shot.shot.size.width << "/";
  if (family.gold) name << "line" << truth.testLine << "/";
  name << shot.shot.index;
  E2eCase c;
  c.group = groupOf(family.name.c_str());
  c.name = name.str();
  c.drawing = truth.Paint(family);
  c.camera = shot.shot.Camera();
  c.requestType = family.requestType;
  c.expectedPaperType = family.drawing.expectedPaperType;
  c.prepare = [] { GoldSharpnessThresholds::Shared() = GoldSharpnessThresholds(); };
  c.check = [shot, truth](const E2eCase& self, const RenderedPhoto& photo, const PositionPassResult& pass,
                          ImageLocation& loc) {
    const ShotOutcome outcome = JudgeResultPass(*shot.shot.family, photo, self.camera, pass, loc);
    if (outcome.location.verdict != Verdict::Correct)
      return CaseVerdict{
          outcome.location.verdict == Verdict::Wrong ? Outcome::Wrong : Outcome::Miss,
          outcome.location.detail.empty() ? "code " + std::to_string(outcome.location.code) : outcome.location.detail};
    std::ostringstream wrong;
    for (const ResultRecord& r : RecordsOf(shot, truth, outcome)) {
      if (!r.WrongResult()) continue;
      if (r.Gold())
        wrong << "test line " << r.testLine << " read " << (r.readPositive ? "positive" : "negative") << "; ";
      else
        wrong << "pad " << r.pad << " item " << r.item << " level " << r.want << " graded " << r.got << "; ";
    }
    return CaseVerdict{wrong.str().empty() ? Outcome::Pass : Outcome::Wrong, wrong.str()};
  };
  return c;
}

std::vector<E2eCase> knownLevelCases() {
  std::vector<E2eCase> cases;
  for (const Row& row : ROWS) {
    const EnvelopeFamily& family = FindEnvelopeFamily(row.family);
    for (const auto& [size, photos] : {std::make_pair(HD, HD_PHOTOS), std::make_pair(LARGE, LARGE_PHOTOS)})
      if (family.gold) {
        // The test line's own factor: the unchanged camera, the line of that strength.
        int index = 0;
        for (double line : GOLD_LINES) cases.push_back(toCase({{&family, &TestLineFactor(), line, size, index++}, 0}));
      } else {
        for (int index = 0; index < photos; ++index)
          cases.push_back(toCase({{&family, &UnchangedFactor(), 0, size, index}, 0}));
      }
  }
  return cases;
}

std::vector<E2eGroup> groups() {
  std::vector<E2eGroup> rows;
  for (const Row& row : ROWS) rows.push_back({groupOf(row.family), row.minPass, row.maxWrong});
  return rows;
}

const E2eRegistration registration(groups(), knownLevelCases);

}  // namespace
