#include "tools/capture/SweepFigures.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <tuple>

#include "analysis/capture/CaptureJudge.h"
#include "analysis/capture/CaptureLimits.h"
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

void row(std::ostringstream& md, const std::string& name, const SweepCount& c) {
  md << "| " << name << " | " << c.photos << " | " << c.located << " | " << c.accepted << " | "
     << percent(c.Precision(), c.accepted) << " | " << percent(c.Recall(), c.located) << " | " << c.past << " | "
     << percent(c.Named(), c.past) << " | " << percent(c.First(), c.past) << " |\n";
}

}  // namespace

void SweepCount::Add(const SweepCount& o) {
  photos += o.photos;
  located += o.located;
  accepted += o.accepted;
  acceptedLocated += o.acceptedLocated;
  past += o.past;
  named += o.named;
  first += o.first;
  pastLocated += o.pastLocated;
}

double SweepCount::Precision() const { return share(acceptedLocated, accepted); }
double SweepCount::Recall() const { return share(acceptedLocated, located); }
double SweepCount::Named() const { return share(named, past); }
double SweepCount::First() const { return share(first, past); }

double SweepCount::RecallBoundAtNamed(double namedShare) const {
  const int mayAccept = std::min(pastLocated, static_cast<int>(std::floor((1 - namedShare) * past)));
  return share(located - pastLocated + mayAccept, located);
}

SweepFigures SweepFigures::Of(const std::vector<SweepRow>& rows, const std::optional<EnvelopeEdges>& edges) {
  SweepFigures figures;
  figures.fromEnvelopeEdges = edges.has_value();
  const std::map<SeriesKey, HeldSteps> ownHeld = edges ? std::map<SeriesKey, HeldSteps>() : sweepHeld(rows);
  for (const SweepRow& r : rows) {
    const EnvelopeFamily& family = FindEnvelopeFamily(r.family);
    const CaptureVerdict v = CaptureJudge::Judge(r.measures, CaptureLimits::For(family.requestType, r.measures.kind));
    SweepCount c;
    c.photos = 1;
    c.located = r.located == Verdict::Correct;
    c.accepted = v.Ok();
    c.acceptedLocated = c.accepted && c.located;
    const std::optional<CaptureFactor> cause = CheckFactorFor(FindEnvelopeFactor(r.factor).name);
    if (cause && pastEnvelope(r, edges, ownHeld)) {
      c.past = 1;
      c.named =
          std::any_of(v.reasons.begin(), v.reasons.end(), [&](const CaptureReason& x) { return x.factor == *cause; });
      c.first = !v.Ok() && v.reasons[0].factor == *cause;
      c.pastLocated = c.located;
    }
    figures.total.Add(c);
    figures.byFactor[r.factor].Add(c);
    figures.byFamily[r.family].Add(c);
    if (c.accepted && !c.located) figures.acceptedMisses.push_back(describe(r, v));
    if (!c.accepted && c.located)
      figures.refusedLocated.push_back((c.past ? "past the envelope: " : "") + describe(r, v));
    if (c.past && !c.named) figures.pastUnnamed.push_back(describe(r, v));
  }
  return figures;
}

std::string SweepFigures::pastRule() const {
  if (fromEnvelopeEdges)
    return "a step outside the first run of steps, from the mildest, at which the envelope's 20 photos a step "
           "held for the family's request at the photo's size: `docs/envelope/edges.tsv`";
  return "`docs/envelope/edges.tsv` missing: a step outside the first run of steps, from the mildest, at which at "
         "least 95 % of this sweep's photos are located correctly and none is wrong";
}

std::string SweepFigures::Markdown(const std::string& howRun) const {
  std::ostringstream md;
  md << "# Capture check: how well it predicts the locators\n\n"
     << "Written by `" << howRun << "` (do not edit by hand). The photos are the envelope sweep's "
     << "(`docs/envelope.md`: each camera factor alone per family, the same steps), rendered from other seeds "
     << "than those the check's limits were read from (photo 300 on of each step). Each photo goes through a "
     << "request of its family's type and through the full capture check with the same region and type.\n\n"
     << "- precision: of the photos the check accepts, the share located with correct pads (target "
     << 100 * PRECISION_TARGET << " %);\n"
     << "- recall: of the photos located correctly, the share the check accepts (target " << 100 * RECALL_TARGET
     << " %);\n"
     << "- cause: of the photos pushed past the envelope along one factor (" << pastRule()
     << "), the share refused with that factor among the reasons (named, target " << 100 * NAMED_TARGET
     << " %) and as the first reason "
     << "(first, target " << 100 * FIRST_TARGET << " %). Renderer factors map to the check's: perspective, "
     << "light-falloff/shadow/vignetting to shadow, glare, motion-blur/defocus to blur, colour-temperature to "
     << "colour-cast, tilt, scale to size, position, noise to exposure (grain is what too little light "
     << "leaves), jpeg-quality to blur (compression smooths away the detail the sharpness tests need).\n\n"
     << "| photos | located | accepted | precision | recall | past the envelope | named | first |\n"
     << "|---|---|---|---|---|---|---|---|\n"
     << "| " << total.photos << " | " << total.located << " | " << total.accepted << " | "
     << percent(total.Precision(), total.accepted) << " | " << percent(total.Recall(), total.located) << " | "
     << total.past << " | " << percent(total.Named(), total.past) << " | " << percent(total.First(), total.past)
     << " |\n\nOf the " << total.past << " photos past the envelope, " << total.pastLocated
     << " were located correctly all the same: each counts for recall when the check accepts it and against "
     << "the cause when it refuses it. A check that names the cause for " << 100 * NAMED_TARGET << " % of the "
     << "photos past the envelope can therefore reach a recall of at most "
     << percent(total.RecallBoundAtNamed(NAMED_TARGET), total.located) << ".\n\n## Per factor\n\n"
     << "| factor | photos | located | accepted | precision | recall | past | named | first |\n"
     << "|---|---|---|---|---|---|---|---|---|\n";
  for (const auto& [name, c] : byFactor) row(md, name, c);
  md << "\n## Per family\n\n"
     << "| family | photos | located | accepted | precision | recall | past | named | first |\n"
     << "|---|---|---|---|---|---|---|---|---|\n";
  for (const auto& [name, c] : byFamily) row(md, name, c);
  md << "\n## Accepted but not located correctly\n\n";
  // Sorted: the shards' rows arrive in whatever order the processes ended.
  std::vector<std::string> misses = acceptedMisses;
  std::sort(misses.begin(), misses.end());
  for (const std::string& line : misses) md << "- " << line << "\n";
  return md.str();
}
