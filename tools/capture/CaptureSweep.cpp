// capture_sweep: how well the capture check predicts the locators, on the envelope sweep's photos
// rendered from seeds of their own (photo 300 on of each step; the envelope uses 0 to 19, the
// check's limits were read from 100 to 102, the later ones from 100 to 109).
//   capture_sweep run [--photos N] [--first I] [--shard K/N] [--family F,...] [--factor X,...] [--size WxH,...]
//   capture_sweep recheck ROWS...   (measures again, keeps the request's judgement: after a change to the check)
//   capture_sweep report [--docs DIR] [--edges TSV] [--refused 1] [--unnamed 1] ROWS...   (figures on stdout,
//     DIR/capture.md; past the envelope from TSV, docs/envelope/edges.tsv unless said)
#include <opencv2/core/utils/logger.hpp>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>

#include "analysis/capture/CaptureCheck.h"
#include "analysis/gold/GoldSharpnessThresholds.h"
#include "tools/capture/SweepFigures.h"
#include "tools/envelope/EnvelopeShot.h"
#include "tools/envelope/EnvelopeSweep.h"
#include "tools/envelope/SweepArguments.h"

namespace {

struct Shot {
  EnvelopeShot shot;
  RenderedPhoto photo;
  cv::Mat rgba;
};

Shot render(const EnvelopeShot& shot) {
  RenderedPhoto photo = RenderPhoto(shot.family->drawing, shot.Camera());
  cv::Mat rgba = ToRgba(photo.bgr);
  return {shot, std::move(photo), std::move(rgba)};
}

CaptureMeasures measure(const Shot& s) {
  return CaptureCheck::Measure(s.rgba, s.photo.roi, s.shot.family->requestType, CaptureCheck::Speed::Full);
}

SweepRow sweepOne(const EnvelopeShot& shot) {
  const Shot s = render(shot);
  // Every photo from the colloidal-gold sharpness limits of a fresh process, as the app starts.
  GoldSharpnessThresholds::Shared() = GoldSharpnessThresholds();
  ImageLocation loc;
  const PositionPassResult pass = RunPositionPass(loc, s.rgba, s.photo.roi, shot.family->requestType, false);
  const PassJudgement j = shot.family->Judge(s.photo, shot.Camera(), pass, loc);
  SweepRow row{shot.family->name, shot.factor->Label(), shot.value, shot.size.width,
               shot.size.height,  shot.index,           j.verdict,  j.code,
               measure(s)};
  return row;
}

int run(const SweepArguments& a) {
  SweepOptions defaults;
  defaults.sizes = {{1920, 1080}};
  const SweepOptions options = a.Selection(defaults);
  int shard = 0, shards = 1;  // this process sweeps every shards-th series
  if (std::sscanf(a.Get("shard", "0/1").c_str(), "%d/%d", &shard, &shards) != 2 || shards < 1 || shard < 0 ||
      shard >= shards)
    throw std::invalid_argument("--shard K/N with 0 <= K < N");
  const int photos = a.GetInt("photos", 5), first = a.GetInt("first", 300);
  cv::setNumThreads(1);
  const std::vector<EnvelopeSeries> all = SweepSeries(options);
  for (size_t i = static_cast<size_t>(shard); i < all.size(); i += static_cast<size_t>(shards)) {
    const EnvelopeSeries& series = all[i];
    for (double value : series.factor->StepsAt(series.size))
      for (int index = first; index < first + photos; ++index) {
        sweepOne({series.family, series.factor, value, series.size, index}).Write(stdout);
        std::fflush(stdout);
      }
  }
  return 0;
}

std::vector<SweepRow> readRows(const std::vector<std::string>& files) {
  std::vector<SweepRow> rows;
  for (const std::string& file : files) {
    std::ifstream in(file);
    if (!in) throw std::invalid_argument("cannot read " + file);
    for (std::string line; std::getline(in, line);)
      if (const std::optional<SweepRow> r = SweepRow::Parse(line)) rows.push_back(*r);
  }
  return rows;
}

int recheck(const std::vector<std::string>& files) {
  cv::setNumThreads(1);
  for (SweepRow row : readRows(files)) {
    const EnvelopeShot shot{&FindEnvelopeFamily(row.family), &FindEnvelopeFactor(row.factor), row.value,
                            cv::Size(row.width, row.height), row.index};
    row.measures = measure(render(shot));
    row.Write(stdout);
  }
  return 0;
}

int report(const SweepArguments& a) {
  const std::string edgesPath = a.Get("edges", "docs/envelope/edges.tsv");
  const std::optional<EnvelopeEdges> edges = EnvelopeEdges::Read(edgesPath);
  if (!edges)
    std::fprintf(stderr, "capture_sweep: no %s: past the envelope by this sweep's own photos\n", edgesPath.c_str());
  const SweepFigures f = SweepFigures::Of(readRows(a.Rest()), edges);
  std::printf(
      "%d photos, %d located correctly, %d accepted: precision %.1f %%, recall %.1f %%; %d past the envelope: "
      "named %.1f %%, first %.1f %%\n",
      f.total.photos, f.total.located, f.total.accepted, 100 * f.total.Precision(), 100 * f.total.Recall(),
      f.total.past, 100 * f.total.Named(), 100 * f.total.First());
  if (a.Has("refused"))
    for (const std::string& line : f.refusedLocated) std::printf("refused, located: %s\n", line.c_str());
  if (a.Has("unnamed"))
    for (const std::string& line : f.pastUnnamed) std::printf("past, not named: %s\n", line.c_str());
  if (a.Has("docs")) {
    const std::string path = a.Get("docs") + "/capture.md";
    std::ofstream out(path);
    out << f.Markdown("scripts/capture-sweep.sh");
    if (!out) throw std::invalid_argument("cannot write " + path);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  cv::utils::logging::setLogLevel(cv::utils::logging::LOG_LEVEL_ERROR);
  try {
    const std::string command = argc > 1 ? argv[1] : "";
    const SweepArguments a(argc, argv, 2);
    if (command == "run") return run(a);
    if (command == "recheck") return recheck(a.Rest());
    if (command == "report") return report(a);
  } catch (const std::invalid_argument& e) {
    std::cerr << "capture_sweep: " << e.what() << "\n";
  }
  std::cerr
      << "usage: capture_sweep run [--photos N] [--first I] [--shard K/N] [--family F,...] [--factor X,...] "
         "[--size WxH,...] | recheck ROWS... | report [--docs DIR] [--edges TSV] [--refused 1] [--unnamed 1] ROWS...\n";
  return 2;
}
