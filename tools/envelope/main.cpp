// envelope: where each locator stops working under each camera factor (scripts/envelope.sh).
#include <opencv2/core/utils/logger.hpp>

#include <malloc.h>

#include <cstdio>
#include <iostream>
#include <stdexcept>

#include "tools/envelope/EnvelopeReport.h"
#include "tools/envelope/EnvelopeShot.h"
#include "tools/envelope/EnvelopeSweep.h"
#include "tools/envelope/SweepArguments.h"
#include "tools/envelope/SweepCommand.h"

namespace {

const char* USAGE =
    "usage:\n"
    "  envelope run [--series I [--unchanged LINES]] [--photos N] [--family F,...] [--factor X,...] [--size WxH,...]\n"
    "      (lines on stdout; LINES: the output of the unchanged photos' jobs, which the series that start unchanged "
    "read)\n"
    "  envelope series [--jobs series|unchanged] [the options of run]\n"
    "      (the indices of the series' jobs, or of the unchanged photos', in the order to run them in parallel)\n"
    "  envelope report --docs DIR RESULTS...   (DIR/envelope.md, DIR/envelope/FAMILY.dat and .gp; reads "
    "DIR/envelope/findings.md)\n"
    "  envelope photo --family F --factor X --value V --size WxH --index I [--out PHOTO.png]\n";

// Shared by run and series, so that the indices series prints and the index run takes by --series
// refer to one selection when both get the same options. An option that is not given keeps the
// default of SweepOptions.
SweepOptions sweepOptions(const SweepArguments& a) {
  SweepOptions options = a.Selection(SweepOptions());
  options.photos = a.GetInt("photos", options.photos);
  options.series = a.GetInt("series", options.series);
  if (a.Has("unchanged")) options.unchangedResults = {a.Get("unchanged")};
  return options;
}

// Any word but these two throws, which main turns into the message, the usage and exit code 2.
bool jobKind(const std::string& jobs) {
  if (jobs != "series" && jobs != "unchanged") throw std::invalid_argument("--jobs series|unchanged");
  return jobs == "unchanged";
}

int series(const SweepArguments& a) {
  for (int i : SeriesOrder(sweepOptions(a), jobKind(a.Get("jobs", "series")))) std::printf("%d\n", i);
  return 0;
}

int run(const SweepArguments& a) {
  const SweepOptions options = sweepOptions(a);
  // One sweep process per core: the image library's own threads would only contend. Photo-sized
  // buffers stay with the process (no mapping of their own) instead of being mapped afresh for
  // every photo.
  cv::setNumThreads(1);
  // With no mappings allowed, malloc serves large buffers from the heap, and the 1 GiB trim
  // threshold (1 << 30) keeps freed memory there for the next photo. Both must be set before
  // RunSweep starts to allocate.
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  RunSweep(options, stdout);
  return 0;
}

// Runs a single shot. Every option but --out is required, because Get without a default throws
// when the option is missing.
int photo(const SweepArguments& a) {
  const EnvelopeShot shot{&FindEnvelopeFamily(a.Get("family")), &FindEnvelopeFactor(a.Get("factor")),
                          std::stod(a.Get("value")), a.GetSize("size"), std::stoi(a.Get("index"))};
  // The Has test is needed because Get with an empty default is an error, while here an absent
  // --out has to become an empty path.
  const ShotResult r = RunShot(shot, a.Has("out") ? a.Get("out") : "");
  for (const auto& [name, j] : {std::make_pair("request", r.request), std::make_pair("automatic", r.automatic)})
    std::printf("%-9s %-7s code %d, paper type %d%s%s\n", name, VerdictName(j.verdict), j.code, j.paperType,
                j.detail.empty() ? "" : ": ", j.detail.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return RunSweepCommand(
      argc, argv, "envelope",
      {{"run", run},
       {"photo", photo},
       {"series", series},
       {"report", [](const SweepArguments& a) { return WriteEnvelopeReport(a.Get("docs"), a.Rest()); }}},
      USAGE);
}
