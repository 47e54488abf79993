#include "tools/results/ResultsSweep.h"

#include <algorithm>

#include "tools/results/ResultRecord.h"
#include "tools/results/TestLineFactor.h"

namespace {

bool selected(const std::vector<std::string>& wanted, const std::string& name) {
  return wanted.empty() || std::find(wanted.begin(), wanted.end(), name) != wanted.end();
}

int firstIndex(const ResultsOptions& options) { return (options.seed - 1) * 1000; }

void runStep(const ResultsJob& job, const EnvelopeFactor& factor, int step, bool inside, int photos,
             const ResultsOptions& options, std::FILE* out) {
  const double value = factor.StepsAt(job.size)[static_cast<size_t>(step)];
  for (int i = 0; i < photos; ++i) {
    const ResultShot shot{{job.family, &factor, value, job.size, firstIndex(options) + i}, step, inside};
    const KnownResult truth = shot.Truth();
    for (const ResultRecord& r : RecordsOf(shot, truth, RunResultShot(shot, truth))) r.Write(out);
  }
  std::fflush(out);
}

}  // namespace

std::vector<ResultsJob> ResultsJobs(const ResultsOptions& options) {
  std::vector<ResultsJob> jobs;
  for (const cv::Size& size : options.sizes)
    for (const EnvelopeFamily& family : EnvelopeFamilies())
      if (selected(options.families, family.name)) jobs.push_back({&family, size});
  std::stable_sort(jobs.begin(), jobs.end(),
                   [](const ResultsJob& a, const ResultsJob& b) { return a.size.area() > b.size.area(); });
  return jobs;
}

std::vector<const EnvelopeFactor*> ResultFactors(const EnvelopeFamily& family) {
  std::vector<const EnvelopeFactor*> factors;
  for (const EnvelopeFactor& factor : EnvelopeFactors()) factors.push_back(&factor);
  if (family.gold) factors.push_back(&TestLineFactor());
  return factors;
}

std::vector<int> StepsToSweep(const EnvelopeEdges& edges, const EnvelopeFamily& family, cv::Size size,
                              const EnvelopeFactor& factor) {
  std::vector<int> steps;
  if (&factor == &TestLineFactor()) {
    for (int step = 0; step < static_cast<int>(factor.steps.size()); ++step) steps.push_back(step);
    return steps;
  }
  const std::optional<HeldSteps> held = edges.RequestHeld(family.name, size.width, size.height, factor.Label());
  if (!held) return steps;
  for (int step = held->first; step >= 0 && step <= held->last; ++step)
    if (step > 0 || !factor.neutralFirst) steps.push_back(step);
  return steps;
}

std::vector<int> TargetStepsBeyond(const EnvelopeEdges& edges, const EnvelopeFamily& family, cv::Size size,
                                   const EnvelopeFactor& factor) {
  const std::pair<const char*, double> targets[] = {{"light-falloff", 3}, {"shadow", 0.6}};
  const std::vector<int> inside = StepsToSweep(edges, family, size, factor);
  std::vector<int> beyond;
  for (const auto& [name, upTo] : targets) {
    if (factor.Label() != name) continue;
    const std::vector<double> values = factor.StepsAt(size);
    for (int step = 1; step < static_cast<int>(values.size()) && values[static_cast<size_t>(step)] <= upTo; ++step)
      if (std::find(inside.begin(), inside.end(), step) == inside.end()) beyond.push_back(step);
  }
  return beyond;
}

void RunResultsJob(const ResultsJob& job, const ResultsOptions& options, const EnvelopeEdges& edges, std::FILE* out) {
  runStep(job, UnchangedFactor(), 0, true, options.unchangedPhotos, options, out);
  for (const EnvelopeFactor* factor : ResultFactors(*job.family)) {
    for (int step : StepsToSweep(edges, *job.family, job.size, *factor))
      runStep(job, *factor, step, true, options.photos, options, out);
    for (int step : TargetStepsBeyond(edges, *job.family, job.size, *factor))
      runStep(job, *factor, step, false, options.photos, options, out);
  }
}
