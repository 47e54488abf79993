#include "tools/envelope/EnvelopeSweep.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "tools/envelope/EnvelopeShot.h"

namespace {

bool selected(const std::vector<std::string>& wanted, const std::string& name) {
  return wanted.empty() || std::find(wanted.begin(), wanted.end(), name) != wanted.end();
}

void writeLine(std::FILE* out, const EnvelopeShot& shot, int step, const char* pass, const PassJudgement& j) {
  std::fprintf(out, "%s\t%dx%d\t%s\t%d\t%g\t%d\t%s\t%s\t%d\t%d\t%s\t%s\n", shot.family->name.c_str(), shot.size.width,
               shot.size.height, shot.factor->Label().c_str(), step, shot.value, shot.index, pass,
               VerdictName(j.verdict), j.code, j.paperType, j.detail.c_str(),
               j.verdict == Verdict::Wrong ? shot.ReproduceCommand().c_str() : "");
}

struct StepCount {
  int photos = 0, correct[2] = {0, 0}, wrong[2] = {0, 0};
};

StepCount runStep(const EnvelopeSeries& series, int step, double value, int photos, std::FILE* out) {
  StepCount count;
  for (int i = 0; i < photos; ++i) {
    const EnvelopeShot shot{series.family, series.factor, value, series.size, i};
    const ShotResult r = RunShot(shot);
    const PassJudgement* passes[2] = {&r.request, &r.automatic};
    for (int p = 0; p < 2; ++p) {
      count.correct[p] += passes[p]->verdict == Verdict::Correct;
      count.wrong[p] += passes[p]->verdict == Verdict::Wrong;
      writeLine(out, shot, step, p == 0 ? "request" : "automatic", *passes[p]);
    }
  }
  count.photos = photos;
  std::fflush(out);
  return count;
}

bool holds(const StepCount& c) {
  return StepHolds(c.photos, c.correct[0], c.wrong[0]) && StepHolds(c.photos, c.correct[1], c.wrong[1]);
}

// Under three quarters located correctly in a pass, or anything wrong: the steps beyond can
// only do worse.
bool clearlyFails(const StepCount& c) {
  for (int p = 0; p < 2; ++p)
    if (c.wrong[p] > 0 || c.correct[p] * 4 < c.photos * 3) return true;
  return false;
}

void runSeries(const EnvelopeSeries& series, int photos, std::FILE* out) {
  const std::vector<double> steps = series.factor->StepsAt(series.size);
  int failedInARow = 0;
  for (size_t step = 0; step < steps.size(); ++step) {
    const StepCount count = runStep(series, static_cast<int>(step), steps[step], photos, out);
    if (holds(count)) {
      failedInARow = 0;
    } else if (clearlyFails(count) || ++failedInARow == 2) {
      return;
    }
  }
}

}  // namespace

bool StepHolds(int photos, int correct, int wrong) { return wrong == 0 && correct * 100 >= 95 * photos; }

std::vector<EnvelopeSeries> SweepSeries(const SweepOptions& options) {
  std::vector<EnvelopeSeries> all;
  for (const cv::Size& size : options.sizes)
    for (const EnvelopeFamily& family : EnvelopeFamilies())
      for (const EnvelopeFactor& factor : EnvelopeFactors())
        if (selected(options.families, family.name) && selected(options.factors, factor.Label()))
          all.push_back({&family, &factor, size});
  return all;
}

void RunSweep(const SweepOptions& options, std::FILE* out) {
  const std::vector<EnvelopeSeries> all = SweepSeries(options);
  if (options.series >= 0) {
    if (static_cast<size_t>(options.series) >= all.size()) throw std::invalid_argument("no such series");
    runSeries(all[static_cast<size_t>(options.series)], options.photos, out);
    return;
  }
  for (const EnvelopeSeries& series : all) runSeries(series, options.photos, out);
}

std::vector<int> SeriesOrder(const SweepOptions& options) {
  const std::vector<EnvelopeSeries> all = SweepSeries(options);
  std::vector<int> order(all.size());
  std::iota(order.begin(), order.end(), 0);
  // The small photos first, so that their figures are in early; within a size the long series
  // first, so that the last ones to finish are short.
  const auto key = [&](int i) {
    const EnvelopeSeries& s = all[static_cast<size_t>(i)];
    return std::make_pair(s.size.area(), -static_cast<int>(s.factor->steps.size()));
  };
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return key(a) < key(b); });
  return order;
}
