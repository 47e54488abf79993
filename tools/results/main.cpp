// results: from photo to result, per family, camera factor and photo size (scripts/results-sweep.sh).
#include <opencv2/core/utils/logger.hpp>

#include <malloc.h>

#include <cstdio>
#include <iostream>
#include <stdexcept>

#include "tools/envelope/SweepArguments.h"
#include "tools/envelope/SweepCommand.h"
#include "tools/results/ResultRecord.h"
#include "tools/results/ResultsReport.h"
#include "tools/results/ResultsSweep.h"
#include "tools/results/TestLineFactor.h"

namespace {

const char* USAGE =
    "usage:\n"
    "  results jobs [--family F,...] [--size WxH,...]   (the jobs' indices, in the order to run them in parallel)\n"
    "  results run --job I [--edges TSV] [--photos N] [--unchanged-photos N] [--seed S] [--family F,...] [--size "
    "WxH,...]\n"
    "      (one line per pad or colloidal-gold card on stdout; TSV: the envelope's edges, docs/envelope/edges.tsv)\n"
    "  results report --docs DIR [--how TEXT] LINES...   (DIR/results.md, DIR/results/*.dat and .gp)\n"
    "  results photo --family F --factor X --value V --size WxH --index I [--out PHOTO.png]\n";

ResultsOptions resultsOptions(const SweepArguments& a) {
  ResultsOptions options;
  const SweepOptions selection = a.Selection(SweepOptions());
  options.families = selection.families;
  options.sizes = selection.sizes;
  options.photos = a.GetInt("photos", options.photos);
  options.unchangedPhotos = a.GetInt("unchanged-photos", options.unchangedPhotos);
  options.seed = a.GetInt("seed", options.seed);
  if (options.photos < 0 || options.unchangedPhotos < 0 || options.seed < 1)
    throw std::invalid_argument("--photos and --unchanged-photos at least 0, --seed at least 1");
  return options;
}

int jobs(const SweepArguments& a) {
  const std::vector<ResultsJob> all = ResultsJobs(resultsOptions(a));
  for (size_t i = 0; i < all.size(); ++i) std::printf("%zu\n", i);
  return 0;
}

int run(const SweepArguments& a) {
  const ResultsOptions options = resultsOptions(a);
  const std::vector<ResultsJob> all = ResultsJobs(options);
  const int job = a.GetInt("job", -1);
  if (job < 0 || job >= static_cast<int>(all.size())) throw std::invalid_argument("--job: one of `results jobs`");
  const std::string path = a.Get("edges", "docs/envelope/edges.tsv");
  const std::optional<EnvelopeEdges> edges = EnvelopeEdges::Read(path);
  if (!edges) throw std::invalid_argument("cannot read the envelope's edges " + path);
  // One sweep process per core, as the envelope's; photo-sized buffers stay with the process.
  cv::setNumThreads(1);
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  RunResultsJob(all[static_cast<size_t>(job)], options, *edges, stdout);
  return 0;
}

int photo(const SweepArguments& a) {
  const EnvelopeFactor& factor = FindResultFactor(a.Get("factor"));
  const double value = std::stod(a.Get("value"));
  const cv::Size size = a.GetSize("size");
  const std::vector<double> steps = factor.StepsAt(size);
  const auto at = std::find(steps.begin(), steps.end(), value);
  const ResultShot shot{{&FindEnvelopeFamily(a.Get("family")), &factor, value, size, std::stoi(a.Get("index"))},
                        at == steps.end() ? 0 : static_cast<int>(at - steps.begin())};
  const KnownResult truth = shot.Truth();
  const ShotOutcome outcome = RunResultShot(shot, truth, a.Has("out") ? a.Get("out") : "");
  std::printf("location %s, code %d%s%s\n", VerdictName(outcome.location.verdict), outcome.location.code,
              outcome.location.detail.empty() ? "" : ": ", outcome.location.detail.c_str());
  for (const ResultRecord& r : RecordsOf(shot, truth, outcome)) {
    if (r.Gold()) {
      std::printf("test line %g (%s): read %s\n", r.testLine, r.testLine > 0 ? "positive" : "negative",
                  r.readPositive < 0 ? "-"
                  : r.readPositive   ? "positive"
                                     : "negative");
    } else {
      std::printf("pad %2d item %2d level %d: graded %s%s%s; local %s%s%s\n", r.pad, r.item, r.want,
                  r.got < 0 ? "-" : std::to_string(r.got).c_str(), r.detail.empty() ? "" : ", ", r.detail.c_str(),
                  r.refused     ? "refused"
                  : r.local < 0 ? "-"
                                : std::to_string(r.local).c_str(),
                  r.localDetail.empty() ? "" : ", ", r.localDetail.c_str());
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return RunSweepCommand(
      argc, argv, "results",
      {{"jobs", jobs},
       {"run", run},
       {"photo", photo},
       {"report",
        [](const SweepArguments& a) { return WriteResultsReport(a.Get("docs"), a.Get("how", "-"), a.Rest()); }}},
      USAGE);
}
