/*
 * Expands the selected families, factors and sizes into a list of jobs, then runs one of them or
 * all. Each job renders its photos step by step, writes a line per photo and pass, and uses the
 * step's counts to decide whether to go on. Photos that several factors share as their first step
 * are rendered once in a job of their own, whose counts reach the later series through a map in a
 * whole sweep or through result files when a series runs alone. Job indices are positions in
 * SweepJobs, so they mean the same thing only under the same selection.
 */
#include "tools/envelope/EnvelopeSweep.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <tuple>

#include "tools/envelope/EnvelopeShot.h"
#include "tools/envelope/ResultLine.h"

namespace {

bool selected(const std::vector<std::string>& wanted, const std::string& name) {
  return wanted.empty() || std::find(wanted.begin(), wanted.end(), name) != wanted.end();
}

// The factor, step and value are passed apart from the shot because an unchanged photo is listed
// under other factors, while its command still names the shot as rendered. ReadResultLines picks
// these twelve fields by position, so the order must change in both places.
void writeLine(std::FILE* out, const EnvelopeShot& shot, const EnvelopeFactor& factor, int step, double value,
               const char* pass, const PassJudgement& j) {
  std::fprintf(out, "%s\t%dx%d\t%s\t%d\t%g\t%d\t%s\t%s\t%d\t%d\t%s\t%s\n", shot.family->name.c_str(), shot.size.width,
               shot.size.height, factor.Label().c_str(), step, value, shot.index, pass, VerdictName(j.verdict), j.code,
               j.paperType, j.detail.c_str(), j.verdict == Verdict::Wrong ? shot.ReproduceCommand().c_str() : "");
}

struct StepCount {
  int photos = 0, correct[2] = {0, 0}, wrong[2] = {0, 0};
};

// The photos of one step, each written as a step of every factor in `as`.
StepCount runStep(const EnvelopeSeries& series, double value, int photos,
                  const std::vector<std::pair<const EnvelopeFactor*, int>>& as, std::FILE* out) {
  // The shot is rendered at `value`, but each line carries the listed factor's own value for its
  // step. The counts go up once per photo and pass, however many factors are listed.
  StepCount count;
  for (int i = 0; i < photos; ++i) {
    const EnvelopeShot shot{series.family, series.factor, value, series.size, i};
    const ShotResult r = RunShot(shot);
    const PassJudgement* passes[2] = {&r.request, &r.automatic};
    for (int p = 0; p < 2; ++p) {
      count.correct[p] += passes[p]->verdict == Verdict::Correct;
      count.wrong[p] += passes[p]->verdict == Verdict::Wrong;
      for (const auto& [factor, step] : as)
        writeLine(out, shot, *factor, step, factor->StepsAt(series.size)[static_cast<size_t>(step)],
                  p == 0 ? "request" : "automatic", *passes[p]);
    }
  }
  count.photos = photos;
  // Hands a finished step's lines to the system at once, so they are not lost if a later step ends
  // the process.
  std::fflush(out);
  return count;
}

bool holds(const StepCount& c) {
  return StepHolds(c.photos, c.correct[0], c.wrong[0]) && StepHolds(c.photos, c.correct[1], c.wrong[1]);
}

// Under three quarters located correctly in a pass, or anything wrong: the steps beyond can
// only do worse.
bool clearlyFails(const StepCount& c) {
  // With 20 photos, 14 correct fails clearly (56 < 60) and 15 does not (60 < 60 is false).
  for (int p = 0; p < 2; ++p)
    if (c.wrong[p] > 0 || c.correct[p] * 4 < c.photos * 3) return true;
  return false;
}

std::vector<const EnvelopeFactor*> selectedFactors(const SweepOptions& options) {
  std::vector<const EnvelopeFactor*> factors;
  for (const EnvelopeFactor& factor : EnvelopeFactors())
    if (selected(options.factors, factor.Label())) factors.push_back(&factor);
  return factors;
}

// The unchanged photos, written as the first step of every selected factor that leaves them so.
StepCount runNeutralSteps(const EnvelopeSeries& series, const SweepOptions& options, std::FILE* out) {
  // Every neutral factor gets these photos as its step 0, which is why runSeries starts such a
  // factor at step 1.
  std::vector<std::pair<const EnvelopeFactor*, int>> as;
  for (const EnvelopeFactor* factor : selectedFactors(options))
    if (factor->neutralFirst) as.emplace_back(factor, 0);
  return runStep(series, 0, options.photos, as, out);
}

// A neutral series' first step as the unchanged photos' lines give it.
StepCount firstStepFrom(const std::vector<ResultLine>& lines, const EnvelopeSeries& series) {
  const std::string size = std::to_string(series.size.width) + "x" + std::to_string(series.size.height);
  StepCount count;
  for (const ResultLine& l : lines) {
    if (l.family != series.family->name || l.size != size || l.factor != series.factor->Label() || l.step != 0)
      continue;
    const int p = l.pass == "request" ? 0 : 1;
    // Each photo has a line for both passes, so only the request lines count photos. If no line
    // matches, the count stays at zero photos, which StepHolds accepts, and the series goes on as
    // if the step held.
    count.photos += p == 0;
    count.correct[p] += l.verdict == VerdictName(Verdict::Correct);
    count.wrong[p] += l.verdict == VerdictName(Verdict::Wrong);
  }
  return count;
}

// firstStep: the counts of a neutral factor's first step, from the unchanged photos; none, as if
// it held.
void runSeries(const EnvelopeSeries& series, const SweepOptions& options, const StepCount* firstStep, std::FILE* out) {
  int failedInARow = 0;
  // Whether to go on after a step.
  const auto goOn = [&](const StepCount& count) {
    if (holds(count)) {
      failedInARow = 0;
      return true;
    }
    // With 20 photos, a pass with 15 to 18 correct and none wrong is a plain failure: the first
    // lets the series go on, a second in a row ends it. A step that holds in between sets the
    // count back to zero.
    return !clearlyFails(count) && ++failedInARow < 2;
  };
  size_t step = 0;
  if (series.factor->neutralFirst) {
    // A plain failure here already counts as the first of two in a row, so a failing step 1 then
    // ends the series.
    if (firstStep && !goOn(*firstStep)) return;
    step = 1;
  }
  const std::vector<double> steps = series.factor->StepsAt(series.size);
  for (; step < steps.size(); ++step)
    if (!goOn(runStep(series, steps[step], options.photos, {{series.factor, static_cast<int>(step)}}, out))) return;
}

// Compares addresses, so a job must point at the UnchangedFactor() object itself, not at a copy of
// it.
bool isUnchanged(const EnvelopeSeries& job) { return job.factor == &UnchangedFactor(); }

}  // namespace

// Whole-number arithmetic keeps the limit exact: of 20 photos, 19 correct holds (1900 >= 1900) and
// 18 does not (1800).
bool StepHolds(int photos, int correct, int wrong) { return wrong == 0 && correct * 100 >= 95 * photos; }

// The map yields steps in ascending order. Failures before the first held step are skipped and the
// first one after it ends the run: with steps 0 to 4 as no, yes, yes, no, yes, the result is 1 to
// 2 and step 4 is left out.
HeldSteps HeldSteps::Of(const std::map<int, bool>& holds) {
  HeldSteps held;
  for (const auto& [step, holdsThere] : holds) {
    if (!holdsThere) {
      if (held.first >= 0) break;
      continue;
    }
    if (held.first < 0) held.first = step;
    held.last = step;
  }
  return held;
}

// Size is the outer loop and family the next, so all series of one family and size stand together;
// SweepJobs relies on that to add their unchanged photos once.
std::vector<EnvelopeSeries> SweepSeries(const SweepOptions& options) {
  std::vector<EnvelopeSeries> all;
  for (const cv::Size& size : options.sizes)
    for (const EnvelopeFamily& family : EnvelopeFamilies())
      for (const EnvelopeFactor& factor : EnvelopeFactors())
        if (selected(options.families, family.name) && selected(options.factors, factor.Label()))
          all.push_back({&family, &factor, size});
  return all;
}

std::vector<EnvelopeSeries> SweepJobs(const SweepOptions& options) {
  std::vector<EnvelopeSeries> jobs;
  const std::vector<const EnvelopeFactor*> factors = selectedFactors(options);
  const bool anyNeutral =
      std::any_of(factors.begin(), factors.end(), [](const EnvelopeFactor* f) { return f->neutralFirst; });
  for (const EnvelopeSeries& series : SweepSeries(options)) {
    // Each family's unchanged photos ahead of its first series.
    if (anyNeutral && (jobs.empty() || jobs.back().family != series.family || jobs.back().size != series.size))
      jobs.push_back({series.family, &UnchangedFactor(), series.size});
    jobs.push_back(series);
  }
  return jobs;
}

void RunSweep(const SweepOptions& options, std::FILE* out) {
  const std::vector<EnvelopeSeries> jobs = SweepJobs(options);
  // A series run alone has no counts in memory: a neutral factor takes them from the files if some
  // are given, and otherwise runs from step 1 without them.
  if (options.series >= 0) {
    if (static_cast<size_t>(options.series) >= jobs.size()) throw std::invalid_argument("no such series");
    const EnvelopeSeries& job = jobs[static_cast<size_t>(options.series)];
    if (isUnchanged(job)) {
      runNeutralSteps(job, options, out);
    } else if (job.factor->neutralFirst && !options.unchangedResults.empty()) {
      const StepCount first = firstStepFrom(ReadResultLines(options.unchangedResults), job);
      runSeries(job, options, &first, out);
    } else {
      runSeries(job, options, nullptr, out);
    }
    return;
  }
  // SweepJobs puts the unchanged photos ahead of the series that use them, so their counts are
  // stored before the lookup. The lookup finds nothing when no selected factor is neutral, and
  // then runSeries has no use for them.
  std::map<std::tuple<const EnvelopeFamily*, int, int>, StepCount> unchanged;
  for (const EnvelopeSeries& job : jobs) {
    const auto key = std::make_tuple(job.family, job.size.width, job.size.height);
    if (isUnchanged(job)) {
      unchanged[key] = runNeutralSteps(job, options, out);
    } else {
      const auto found = unchanged.find(key);
      runSeries(job, options, found == unchanged.end() ? nullptr : &found->second, out);
    }
  }
}

std::vector<int> SeriesOrder(const SweepOptions& options, bool unchangedPhotos) {
  const std::vector<EnvelopeSeries> all = SweepJobs(options);
  std::vector<int> order;
  for (size_t i = 0; i < all.size(); ++i)
    if (isUnchanged(all[i]) == unchangedPhotos) order.push_back(static_cast<int>(i));
  // Series: the small photos first, so that their figures are in early; within a size the long
  // series first, so that the last ones to finish are short. The unchanged photos (all one
  // step): the large first, for the same reason.
  const auto key = [&](int i) {
    const EnvelopeSeries& s = all[static_cast<size_t>(i)];
    if (unchangedPhotos) return std::make_pair(-s.size.area(), 0);
    return std::make_pair(s.size.area(), -static_cast<int>(s.factor->steps.size()));
  };
  // Ascending order with negated keys puts the larger first: -12192768 for 4032x3024 comes before
  // -2073600 for 1920x1080. Being stable, the sort keeps jobs with equal keys in SweepJobs order.
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return key(a) < key(b); });
  return order;
}
