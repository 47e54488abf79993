#include "tools/capture/SweepFigures.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <tuple>

#include "analysis/capture/CaptureJudge.h"
#include "analysis/capture/CaptureLimits.h"
#include "tools/capture/ValidationShot.h"
#include "tools/envelope/EnvelopeFactor.h"
#include "tools/envelope/EnvelopeSweep.h"

namespace {

constexpr double PRECISION_TARGET = 0.99, RECALL_TARGET = 0.9, NAMED_TARGET = 0.9, FIRST_TARGET = 0.75;

double share(int part, int whole) { return whole > 0 ? static_cast<double>(part) / whole : 0; }

std::string percent(double value, int whole) {
  if (whole == 0) return "–";
  std::ostringstream text;
  text.precision(1);
  text << std::fixed << 100 * value << " %";
  return text.str();
}

using SeriesKey = std::tuple<std::string, std::string, int>;  // family, factor, photo width

// Per series, the steps that hold by the sweep's own photos, by the factor's order (mildest first).
std::map<SeriesKey, HeldSteps> sweepHeld(const std::vector<SweepRow>& rows) {
  std::map<SeriesKey, std::map<double, std::pair<int, int>>> counts;  // by value: photos, correct
  std::map<SeriesKey, std::map<double, int>> wrong;
  for (const SweepRow& r : rows) {
    auto& c = counts[{r.family, r.factor, r.width}][r.value];
    ++c.first;
    c.second += r.located == Verdict::Correct;
    wrong[{r.family, r.factor, r.width}][r.value] += r.located == Verdict::Wrong;
  }
  std::map<SeriesKey, HeldSteps> held;
  for (const auto& [key, steps] : counts) {
    const EnvelopeFactor& factor = FindEnvelopeFactor(std::get<1>(key));
    const std::vector<double> order = factor.StepsAt(cv::Size(std::get<2>(key), 1));
    std::map<int, bool> holds;
    for (size_t i = 0; i < order.size(); ++i) {
      const auto step = steps.find(order[i]);
      if (step != steps.end())
        holds[static_cast<int>(i)] = StepHolds(step->second.first, step->second.second, wrong[key][order[i]]);
    }
    held[key] = HeldSteps::Of(holds);
  }
  return held;
}

int stepIndex(const SweepRow& r) {
  const std::vector<double> order = FindEnvelopeFactor(r.factor).StepsAt(cv::Size(r.width, 1));
  return static_cast<int>(std::find(order.begin(), order.end(), r.value) - order.begin());
}

// Whether the row's step lies outside the steps that hold for its series.
bool pastEnvelope(const SweepRow& r, const std::optional<EnvelopeEdges>& edges,
                  const std::map<SeriesKey, HeldSteps>& ownHeld) {
  if (!edges) return !ownHeld.at({r.family, r.factor, r.width}).Contains(stepIndex(r));
  const std::optional<HeldSteps> held = edges->RequestHeld(r.family, r.width, r.height, r.factor);
  if (!held)
    throw std::invalid_argument("the envelope's edges have no request line for " + r.family + " " +
                                std::to_string(r.width) + "x" + std::to_string(r.height) + " " + r.factor);
  return !held->Contains(stepIndex(r));
}

std::string describe(const SweepRow& r, const CaptureVerdict& v) {
  std::ostringstream text;
  text << r.family << " " << r.factor << " " << r.value << " " << r.width << "x" << r.height << " #" << r.index << ": "
       << VerdictName(r.located) << " (code " << r.code << "), check " << v.Name();
  for (const CaptureReason& reason : v.reasons) text << " " << FactorName(reason.factor) << "=" << reason.value;
  return text.str();
}

}  // namespace

void SweepCount::Add(const SweepCount& o) {
  photos += o.photos;
  located += o.located;
  accepted += o.accepted;
  acceptedLocated += o.acceptedLocated;
  acceptedWrong += o.acceptedWrong;
  confirmed += o.confirmed;
  confirmedLocated += o.confirmedLocated;
  confirmedWrong += o.confirmedWrong;
  past += o.past;
  named += o.named;
  first += o.first;
  pastLocated += o.pastLocated;
}

double SweepCount::Precision() const { return share(acceptedLocated, accepted); }
double SweepCount::Recall() const { return share(acceptedLocated, located); }
double SweepCount::PrecisionWithPass() const { return share(confirmedLocated, confirmed); }
double SweepCount::RecallWithPass() const { return share(confirmedLocated, located); }
double SweepCount::Named() const { return share(named, past); }
double SweepCount::First() const { return share(first, past); }

double SweepCount::RecallBoundAtNamed(double namedShare) const {
  const int mayAccept = std::min(pastLocated, static_cast<int>(std::floor((1 - namedShare) * past)));
  return share(located - pastLocated + mayAccept, located);
}

SweepFigures SweepFigures::Of(const std::vector<SweepRow>& rows, const std::optional<EnvelopeEdges>& edges) {
  SweepFigures figures;
  figures.fromEnvelopeEdges = edges.has_value();
  std::vector<SweepRow> tuning;
  for (const SweepRow& r : rows)
    if (!r.validation) tuning.push_back(r);
  const std::map<SeriesKey, HeldSteps> ownHeld = edges ? std::map<SeriesKey, HeldSteps>() : sweepHeld(tuning);
  for (const SweepRow& r : rows) {
    const EnvelopeFamily& family = FindEnvelopeFamily(r.family);
    const CaptureVerdict v = CaptureJudge::Judge(r.measures, CaptureLimits::For(family.requestType, r.measures.kind));
    const bool located = r.confirmation != SweepRow::NOT_LOCATED;
    PadConfirmation confirmation;
    if (located) confirmation.finding = static_cast<PadConfirmation::Finding>(r.confirmation);
    const CaptureVerdict withPass = v.With(CaptureJudge::JudgePass(located, r.code, confirmation));
    SweepCount c;
    c.photos = 1;
    c.located = r.located == Verdict::Correct;
    c.accepted = v.Ok();
    c.acceptedLocated = c.accepted && c.located;
    c.acceptedWrong = c.accepted && r.located == Verdict::Wrong;
    c.confirmed = withPass.Ok();
    c.confirmedLocated = c.confirmed && c.located;
    c.confirmedWrong = c.confirmed && r.located == Verdict::Wrong;
    const std::optional<CaptureFactor> cause =
        r.validation ? std::nullopt : CheckFactorFor(FindEnvelopeFactor(r.factor).name);
    if (cause && pastEnvelope(r, edges, ownHeld)) {
      c.past = 1;
      c.named =
          std::any_of(v.reasons.begin(), v.reasons.end(), [&](const CaptureReason& x) { return x.factor == *cause; });
      c.first = !v.Ok() && v.reasons[0].factor == *cause;
      c.pastLocated = c.located;
    }
    figures.add(r.factor, c, r);
    if (c.accepted && !c.located) figures.acceptedMisses.push_back(describe(r, v));
    if (c.confirmed && !c.located) figures.confirmedMisses.push_back(describe(r, withPass));
    if (!c.confirmed && c.located)
      figures.refusedLocated.push_back((c.past ? "past the envelope: " : "") + describe(r, withPass));
    if (c.past && !c.named) figures.pastUnnamed.push_back(describe(r, v));
  }
  return figures;
}

void SweepFigures::add(const std::string& label, const SweepCount& c, const SweepRow& r) {
  total.Add(c);
  byFamily[r.family].Add(c);
  bySize[std::to_string(r.width) + "x" + std::to_string(r.height)].Add(c);
  if (!r.validation) {
    byFactor[label].Add(c);
    return;
  }
  const std::vector<std::string> factors = ValidationShot::FactorsOf(label);
  for (const std::string& f : factors) byFactor[f].Add(c);
  byFactorCount[static_cast<int>(factors.size())].Add(c);
}

std::string SweepFigures::pastRule() const {
  if (fromEnvelopeEdges)
    return "a step outside the first run of steps, from the mildest, at which the envelope's 20 photos a step "
           "held for the family's request at the photo's size: `docs/envelope/edges.tsv`";
  return "`docs/envelope/edges.tsv` missing: a step outside the first run of steps, from the mildest, at which at "
         "least 95 % of this sweep's photos are located correctly and none is wrong";
}

namespace {

void header(std::ostringstream& md, const std::string& first, bool cause) {
  md << "| " << first << " | photos | located | accepted | precision | recall | wrong accepted | "
     << "with the pass: accepted | precision | recall | wrong accepted |" << (cause ? " past | named | first |" : "")
     << "\n|---|---|---|---|---|---|---|---|---|---|---|" << (cause ? "---|---|---|" : "") << "\n";
}

void line(std::ostringstream& md, const std::string& name, const SweepCount& c, bool cause) {
  md << "| " << name << " | " << c.photos << " | " << c.located << " | " << c.accepted << " | "
     << percent(c.Precision(), c.accepted) << " | " << percent(c.Recall(), c.located) << " | " << c.acceptedWrong
     << " | " << c.confirmed << " | " << percent(c.PrecisionWithPass(), c.confirmed) << " | "
     << percent(c.RecallWithPass(), c.located) << " | " << c.confirmedWrong << " |";
  if (cause) md << " " << c.past << " | " << percent(c.Named(), c.past) << " | " << percent(c.First(), c.past) << " |";
  md << "\n";
}

template <typename Key>
void table(std::ostringstream& md, const std::string& title, const std::string& first,
           const std::map<Key, SweepCount>& counts, bool cause, const std::string& suffix = "") {
  md << "\n### " << title << "\n\n";
  header(md, first, cause);
  for (const auto& [key, c] : counts) {
    std::ostringstream name;
    name << key << suffix;
    line(md, name.str(), c, cause);
  }
}

void listed(std::ostringstream& md, const std::string& title, std::vector<std::string> lines) {
  md << "\n### " << title << "\n\n";
  // Sorted: the shards' rows arrive in whatever order the processes ended.
  std::sort(lines.begin(), lines.end());
  if (lines.empty()) md << "None.\n";
  for (const std::string& l : lines) md << "- " << l << "\n";
}

void section(std::ostringstream& md, const SweepFigures& f, bool cause) {
  md << "\n";
  header(md, "", cause);
  line(md, "all", f.total, cause);
  table(md, "Per photo size", "size", f.bySize, cause);
  table(md, "Per family", "family", f.byFamily, cause);
  table(md, "Per factor", "factor", f.byFactor, cause);
  if (!f.byFactorCount.empty())
    table(md, "Per number of factors at once", "factors", f.byFactorCount, cause, " at once");
  listed(md, "Accepted with the pass but not located correctly", f.confirmedMisses);
  listed(md, "Accepted by the check alone but not located correctly", f.acceptedMisses);
}

}  // namespace

std::string SweepFigures::Markdown(const SweepFigures& tuning, const SweepFigures& validation,
                                   const std::string& howRun) {
  std::ostringstream md;
  md << "# Capture check: how well it predicts the locators\n\n"
     << "Written by `" << howRun << "` (do not edit by hand). Two sets of photos, each through a request of its "
     << "family's type (colloidal-gold sharpness limits of a fresh process) and through the full capture check "
     << "with the same region and type:\n\n"
     << "- **validation** photos, none of which chose a limit: another generator configuration "
     << "(`tools/capture/ValidationShot.cpp`): the region is the card with 2 to 20 % on each side and the card "
     << "moved within it; focal length 0.55 to 1.3 of the photo's longer side; the card printed up to 2 % wider or "
     << "narrower; every desk, in colours of chance; read, shot and correlated noise; sharpening; JPEG at 82 to 96, "
     << "a quarter saved again; and two to four mild factors at once at values between the envelope's steps;\n"
     << "- **tuning** photos, the envelope's (`docs/envelope.md`: each camera factor alone per family, the same "
     << "steps) from seeds of their own (photo 300 on), on which the limits were read.\n\n"
     << "Each figure twice: the check alone (what the preview and the check before a pass say) and **with the "
     << "pass**, as the app uses it: the check, then the pass, whose pads the check confirms on the photo "
     << "(a pass that locates nothing is refused).\n\n"
     << "- precision: of the photos accepted, the share located with correct pads (target " << 100 * PRECISION_TARGET
     << " %, and no accepted photo with pads off their pads: wrong accepted 0);\n"
     << "- recall: of the photos located correctly, the share accepted (target " << 100 * RECALL_TARGET << " %);\n"
     << "- tuning photos only, cause: of the photos pushed past the envelope along one factor (" << tuning.pastRule()
     << "), the share the check alone refuses with that factor among the reasons (named, target " << 100 * NAMED_TARGET
     << " %) and as the first reason (first, target " << 100 * FIRST_TARGET << " %). "
     << "Renderer factors map to the check's: perspective, light-falloff/shadow/vignetting to shadow, glare, "
     << "motion-blur/defocus to blur, colour-temperature to colour-cast, tilt, scale to size, position, noise to "
     << "exposure, jpeg-quality to blur.\n\n"
     << "## Side by side\n\n";
  header(md, "set", false);
  line(md, "validation", validation.total, false);
  line(md, "tuning", tuning.total, false);
  md << "\n## Validation photos\n";
  section(md, validation, false);
  md << "\n## Tuning photos\n";
  section(md, tuning, true);
  md << "\nOf the " << tuning.total.past << " tuning photos past the envelope, " << tuning.total.pastLocated
     << " were located correctly all the same: each counts for recall when the check accepts it and against the "
     << "cause when it refuses it, so a check that names the cause for " << 100 * NAMED_TARGET << " % of them can "
     << "reach a recall of at most " << percent(tuning.total.RecallBoundAtNamed(NAMED_TARGET), tuning.total.located)
     << " before the pass.\n";
  return md.str();
}
