#include "tools/envelope/EnvelopeSweep.h"

#include <algorithm>
#include <map>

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

// Runs every photo of one step; whether it holds in both passes.
bool runStep(const EnvelopeSeries& series, int step, double value, int photos, std::FILE* out) {
  int correct[2] = {0, 0}, wrong[2] = {0, 0};
  const auto failed = [&](int done) {
    return !StepHolds(photos, correct[0] + photos - done, wrong[0]) || !StepHolds(photos, correct[1] + photos - done, wrong[1]);
  };
  // A step that can no longer hold stops after a quarter of its photos: enough for the codes
  // beyond the edge, at a quarter of the cost.
  int done = 0;
  for (; done < photos && !(failed(done) && done >= (photos + 3) / 4); ++done) {
    const int i = done;
    const EnvelopeShot shot{series.family, series.factor, value, series.size, i};
    const ShotResult r = RunShot(shot);
    const PassJudgement* passes[2] = {&r.request, &r.automatic};
    for (int p = 0; p < 2; ++p) {
      correct[p] += passes[p]->verdict == Verdict::Correct;
      wrong[p] += passes[p]->verdict == Verdict::Wrong;
      writeLine(out, shot, step, p == 0 ? "request" : "automatic", *passes[p]);
    }
  }
  std::fflush(out);
  return !failed(done);
}

void runSeries(const EnvelopeSeries& series, int photos, std::FILE* out) {
  const std::vector<double> steps = series.factor->StepsAt(series.size);
  const auto holds = [&](int step) { return runStep(series, step, steps[static_cast<size_t>(step)], photos, out); };
  int failing = static_cast<int>(steps.size()) - 1;
  if (holds(failing)) return;
  int holding = 0;
  if (!holds(holding)) return;
  while (failing - holding > 1) {
    const int mid = (holding + failing) / 2;
    (holds(mid) ? holding : failing) = mid;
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
  for (size_t i = static_cast<size_t>(options.shard); i < all.size(); i += static_cast<size_t>(options.shards))
    runSeries(all[i], options.photos, out);
}
