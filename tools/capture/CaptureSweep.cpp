// capture_sweep: how well the capture check predicts the locators. Tuning photos: the envelope
// sweep's, rendered from seeds of their own (photo 300 on of each step; the envelope uses 0 to
// 19), on which the limits were read. Validation photos: another generator configuration
// (ValidationShot), which chose no limit. Each goes through a request of its family, the full
// check and the pad confirmation of the pass.
//   capture_sweep run [--photos N] [--first I] [--shard K/N] [--family F,...] [--factor X,...] [--size WxH,...]
//   capture_sweep validate [--photos N] [--first I] [--shard K/N] [--family F,...] [--size WxH,...]
//   capture_sweep photo --family F --size WxH --index I --out FILE   (a validation photo, its region and type)
//   capture_sweep recheck ROWS...   (renders, passes and measures again: after a change to the check)
//   capture_sweep report [--docs DIR] [--edges TSV] [--refused 1] [--unnamed 1] ROWS...   (figures on stdout,
//     DIR/capture.md; past the envelope from TSV, docs/envelope/edges.tsv unless said)
#include <opencv2/core/utils/logger.hpp>
#include <opencv2/imgcodecs.hpp>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <stdexcept>

#include "analysis/capture/CaptureCheck.h"
#include "analysis/gold/GoldSharpnessThresholds.h"
#include "analysis/padconfirm/PadConfirmation.h"
#include "tools/capture/SweepFigures.h"
#include "tools/capture/ValidationShot.h"
#include "tools/envelope/EnvelopeShot.h"
#include "tools/envelope/EnvelopeSweep.h"
#include "tools/envelope/SweepArguments.h"
#include "tools/envelope/SweepCommand.h"

namespace {

struct Shot {
  const EnvelopeFamily* family;
  CameraSettings camera;
  RenderedPhoto photo;
  cv::Mat rgba;
};

Shot render(const EnvelopeFamily& family, const CameraSettings& camera) {
  RenderedPhoto photo = RenderPhoto(family.drawing, camera);
  cv::Mat rgba = ToRgba(photo.bgr);
  return {&family, camera, std::move(photo), std::move(rgba)};
}

// A request of the family's type from the colloidal-gold sharpness limits of a fresh process,
// as the app starts; then the full check, and the pad confirmation of what the pass located.
void passAndCheck(const Shot& s, SweepRow& row) {
  GoldSharpnessThresholds::Shared() = GoldSharpnessThresholds();
  ImageLocation loc;
  const PositionPassResult pass = RunPositionPass(loc, s.rgba, s.photo.roi, s.family->requestType, false);
  const PassJudgement j = s.family->Judge(s.photo, s.camera, pass, loc);
  row.located = j.verdict;
  row.code = j.code;
  row.confirmation = loc.paperType == PAPER_ANY
                         ? SweepRow::NOT_LOCATED
                         : static_cast<int>(PadConfirmation::Of(pass.region, pass.points).finding);
  GoldSharpnessThresholds::Shared() = GoldSharpnessThresholds();
  row.measures = CaptureCheck::Measure(s.rgba, s.photo.roi, s.family->requestType, CaptureCheck::Speed::Full);
}

SweepRow sweepOne(const EnvelopeShot& shot) {
  const Shot s = render(*shot.family, shot.Camera());
  SweepRow row;
  row.family = shot.family->name;
  row.factor = shot.factor->Label();
  row.value = shot.value;
  row.width = shot.size.width;
  row.height = shot.size.height;
  row.index = shot.index;
  passAndCheck(s, row);
  return row;
}

SweepRow validateOne(const ValidationShot& shot) {
  const ValidationShot::Drawn drawn = shot.Draw();
  Shot s = render(*shot.family, drawn.camera);
  s.photo.roi = ValidationShot::RegionOf(s.photo, drawn.margins);
  SweepRow row;
  row.family = shot.family->name;
  row.factor = ValidationShot::Label(drawn.factors);
  row.value = static_cast<double>(drawn.factors.size());
  row.width = shot.size.width;
  row.height = shot.size.height;
  row.index = shot.index;
  row.validation = true;
  passAndCheck(s, row);
  return row;
}

// One validation photo written out with its region, to look at or to locate again.
int photo(const SweepArguments& a) {
  const ValidationShot shot{&FindEnvelopeFamily(a.Get("family")), a.GetSize("size"), a.GetInt("index", 0)};
  const ValidationShot::Drawn drawn = shot.Draw();
  RenderedPhoto rendered = RenderPhoto(shot.family->drawing, drawn.camera);
  const cv::Rect roi = ValidationShot::RegionOf(rendered, drawn.margins);
  if (!cv::imwrite(a.Get("out"), rendered.bgr)) throw std::invalid_argument("cannot write " + a.Get("out"));
  std::printf("%s --roi %d,%d,%d,%d --type %s  (%s)\n", a.Get("out").c_str(), roi.x, roi.y, roi.width, roi.height,
              RequestTypeName(shot.family->requestType).c_str(), ValidationShot::Label(drawn.factors).c_str());
  return 0;
}

std::pair<int, int> shardOf(const SweepArguments& a) {
  int shard = 0, shards = 1;  // this process sweeps every shards-th series
  if (std::sscanf(a.Get("shard", "0/1").c_str(), "%d/%d", &shard, &shards) != 2 || shards < 1 || shard < 0 ||
      shard >= shards)
    throw std::invalid_argument("--shard K/N with 0 <= K < N");
  return {shard, shards};
}

// The validation photos: --photos of each family at each size.
int validate(const SweepArguments& a) {
  const SweepOptions options = a.Selection(SweepOptions());
  const auto [shard, shards] = shardOf(a);
  const int photos = a.GetInt("photos", 40), first = a.GetInt("first", 0);
  cv::setNumThreads(1);
  int job = 0;
  for (const EnvelopeFamily& family : EnvelopeFamilies()) {
    if (!options.families.empty() &&
        std::find(options.families.begin(), options.families.end(), family.name) == options.families.end())
      continue;
    for (const cv::Size& size : options.sizes)
      for (int index = first; index < first + photos; ++index)
        if (job++ % shards == shard) {
          validateOne({&family, size, index}).Write(stdout);
          std::fflush(stdout);
        }
  }
  return 0;
}

int run(const SweepArguments& a) {
  const SweepOptions options = a.Selection(SweepOptions());
  const auto [shard, shards] = shardOf(a);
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
  for (const SweepRow& row : readRows(files)) {
    const EnvelopeFamily& family = FindEnvelopeFamily(row.family);
    const cv::Size size(row.width, row.height);
    const SweepRow again = row.validation
                               ? validateOne({&family, size, row.index})
                               : sweepOne({&family, &FindEnvelopeFactor(row.factor), row.value, size, row.index});
    again.Write(stdout);
  }
  return 0;
}

int report(const SweepArguments& a) {
  const std::string edgesPath = a.Get("edges", "docs/envelope/edges.tsv");
  const std::optional<EnvelopeEdges> edges = EnvelopeEdges::Read(edgesPath);
  if (!edges)
    std::fprintf(stderr, "capture_sweep: no %s: past the envelope by this sweep's own photos\n", edgesPath.c_str());
  std::vector<SweepRow> tuningRows, validationRows;
  for (SweepRow& r : readRows(a.Rest())) (r.validation ? validationRows : tuningRows).push_back(std::move(r));
  const SweepFigures tuning = SweepFigures::Of(tuningRows, edges), validation = SweepFigures::Of(validationRows, edges);
  for (const auto& [name, f] : {std::pair{"validation", &validation}, std::pair{"tuning", &tuning}}) {
    const SweepCount& t = f->total;
    std::printf(
        "%s: %d photos, %d located correctly; check alone: %d accepted, precision %.1f %%, recall %.1f %%, %d wrong "
        "accepted; with the pass: %d accepted, precision %.1f %%, recall %.1f %%, %d wrong accepted\n",
        name, t.photos, t.located, t.accepted, 100 * t.Precision(), 100 * t.Recall(), t.acceptedWrong, t.confirmed,
        100 * t.PrecisionWithPass(), 100 * t.RecallWithPass(), t.confirmedWrong);
    if (a.Has("refused"))
      for (const std::string& line : f->refusedLocated) std::printf("%s refused, located: %s\n", name, line.c_str());
  }
  if (a.Has("unnamed"))
    for (const std::string& line : tuning.pastUnnamed) std::printf("past, not named: %s\n", line.c_str());
  if (a.Has("docs")) {
    const std::string path = a.Get("docs") + "/capture.md";
    std::ofstream out(path);
    out << SweepFigures::Markdown(tuning, validation, "scripts/capture-sweep.sh");
    if (!out) throw std::invalid_argument("cannot write " + path);
  }
  return 0;
}

const char* const USAGE =
    "usage: capture_sweep run [--photos N] [--first I] [--shard K/N] [--family F,...] [--factor X,...] "
    "[--size WxH,...] | validate [--photos N] [--first I] [--shard K/N] [--family F,...] [--size WxH,...] | "
    "photo --family F --size WxH --index I --out FILE | recheck ROWS... | report [--docs DIR] [--edges TSV] "
    "[--refused 1] [--unnamed 1] ROWS...\n";

}  // namespace

int main(int argc, char** argv) {
  return RunSweepCommand(argc, argv, "capture_sweep",
                         {{"run", run},
                          {"validate", validate},
                          {"photo", photo},
                          {"recheck", [](const SweepArguments& a) { return recheck(a.Rest()); }},
                          {"report", report}},
                         USAGE);
}
