// Benchmarks of the native core: automatic and request passes of every strip family at
// 1920 x 1080 and 4032 x 3024, the floor of full-frame work a pass cannot avoid, pad colour
// reading on 16 points and NewCal on every item. After the runs a summary gives each pass as
// a ratio to the floor of its photo size (measured in the same run) and its peak resident
// memory as a multiple of the photo's size, against the targets.
//
//   qorvex_bench [google benchmark flags] [--no-peak] [--fresh-pages]
//
// --fresh-pages models Android's allocator, which returns every large block to the system when
// it is freed: run with GLIBC_TUNABLES=glibc.malloc.mmap_threshold=1048576, it compares each
// pass with the two swaps of the frame into kept buffers and counts, for memory, everything the
// pass needs beyond the photo.
#include <benchmark/benchmark.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "analysis/core/ImageLibCompat.h"
#include "analysis/dispatch/ImageLocation.h"
#include "analysis/jni/PadColours.h"
#include "analysis/jni/PositionPass.h"
#include "bench/BenchPhotos.h"
#include "bench/CaptureBench.h"
#include "bench/PeakMemory.h"
#include "calc/ExtendedGrading.h"

namespace {

constexpr double NEWCAL_TARGET = 1e6;          // calls a second
constexpr double PAD_COLOURS_TARGET_MS = 0.3;  // GetHsvLabVals, 16 points at 4032 x 3024
constexpr const char* FRESH_PAGES_SETTING = "glibc.malloc.mmap_threshold=1048576";

// What a summary compares with: the floor, the time targets at 4032 x 3024 and the memory target
// for every pass (peak over the photo's size).
struct Targets {
  const char* floor;
  double request;
  double automatic;
  double memory;
  bool countKept;  // memory counts the caller's matrix and everything the dispatcher keeps
};
constexpr Targets TODAY{"floor/", 3.0, 3.0, 6.0, false};
constexpr Targets FRESH_PAGES{"floor/two swaps/", 8.0, 15.0, 3.0, true};

const BenchPhoto* photoWithMostPads(cv::Size size) {
  const BenchPhoto* best = nullptr;
  for (const BenchPhoto& p : BenchPhotos())
    if (p.size == size && (!best || p.rendered.pads.size() > best->rendered.pads.size())) best = &p;
  return best;
}

// The full-frame work of GetPosition whatever the locators do: the photo swapped into the
// working image, the result swapped back, one copy into the caller's matrix; each into a
// buffer that stays allocated, so that nothing but the three passes over the pixels counts.
void floorWork(benchmark::State& state, cv::Size size) {
  const BenchPhoto& photo = *photoWithMostPads(size);
  cv::Mat work, back, destination;
  for (auto _ : state) {
    compat::cvtColor(photo.rgba, work, cv::COLOR_RGBA2BGRA);
    compat::cvtColor(work, back, cv::COLOR_RGBA2BGRA);
    back.copyTo(destination);
    benchmark::DoNotOptimize(destination.data);
  }
}

// The least any pass must do to the frame: red and blue swapped into a kept working image,
// then swapped back into the caller's kept matrix.
void twoSwaps(benchmark::State& state, cv::Size size) {
  const BenchPhoto& photo = *photoWithMostPads(size);
  cv::Mat work, destination;
  for (auto _ : state) {
    compat::cvtColor(photo.rgba, work, cv::COLOR_RGBA2BGRA);
    compat::cvtColor(work, destination, cv::COLOR_RGBA2BGRA);
    benchmark::DoNotOptimize(destination.data);
  }
}

// GetPosition's C++ work: the pass and its picture written into the caller's matrix.
void pass(benchmark::State& state, const BenchPhoto* photo, int paperType) {
  ImageLocation dispatcher;
  // One request of the card's own type first, as the app makes: the automatic pass then finds
  // colloidal-gold strips of the colour last requested.
  if (photo->requestType != PAPER_ANY) RunPositionPass(dispatcher, photo->rgba, photo->roi, photo->requestType, false);
  // And one untimed pass of the type measured: the timed passes are of a photo size the
  // dispatcher has seen, whose buffers it keeps. (A slow machine may time a single iteration,
  // which would otherwise be the first pass of a locator that has not run yet.)
  RunPositionPass(dispatcher, photo->rgba, photo->roi, paperType, false);
  cv::Mat destination(photo->rgba.size(), CV_8UC4);
  int located = 0;
  for (auto _ : state) {
    const PositionPassResult result = LocatePosition(dispatcher, photo->rgba, photo->roi, paperType, false);
    WriteLocated(result.located, destination);
    located = dispatcher.paperType;
    benchmark::DoNotOptimize(destination.data);
  }
  state.counters["located"] = located;
}

// 15 pads and the white reference of the card with the most pads, read from its region.
void padColours(benchmark::State& state, const BenchPhoto* photo) {
  const cv::Mat region = photo->rgba(photo->roi);
  cv::Mat points(2, 16, CV_32SC1, cv::Scalar(0));
  const std::vector<cv::Point2d>& pads = photo->rendered.pads;
  for (int i = 0; i < 16; ++i) {
    const cv::Point2d p =
        i == 15 || pads.empty() ? photo->rendered.whiteReference : pads[static_cast<size_t>(i) % pads.size()];
    points.at<int>(0, i) = cvRound(p.x) - photo->roi.x;
    points.at<int>(1, i) = cvRound(p.y) - photo->roi.y;
  }
  cv::Mat output(15, 6, CV_32FC1, cv::Scalar(0));
  for (auto _ : state) {
    ReadHsvLabVals(points, region, output);
    benchmark::DoNotOptimize(output.data);
  }
}

// A pad and a white reference as measured on a strip: B, G, R, H, S, V, L, a, b, u, v each.
const double NEWCAL_INPUT[22] = {118, 152, 196, 18, 101, 196, 168, 141, 158, 152, 161,
                                 226, 232, 238, 21, 12,  238, 236, 127, 130, 128, 131};

void newCal(benchmark::State& state) {
  const int item = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(zelmar::gradePadExtended(NEWCAL_INPUT, item));
  state.SetItemsProcessed(state.iterations());
}

struct PassEntry {
  std::string name;
  const BenchPhoto* photo;
  int paperType;
};

std::vector<PassEntry> registerAll() {
  std::vector<PassEntry> passes;
  for (cv::Size size : BenchSizes()) {
    benchmark::RegisterBenchmark(("floor/" + SizeName(size)).c_str(), floorWork, size)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("floor/two swaps/" + SizeName(size)).c_str(), twoSwaps, size)
        ->Unit(benchmark::kMillisecond);
  }
  for (const BenchPhoto& photo : BenchPhotos()) {
    std::vector<int> types = {0};
    if (photo.requestType != PAPER_ANY) types.push_back(photo.requestType);
    for (int paperType : types) {
      const std::string name =
          std::string(paperType == PAPER_ANY ? "automatic/" : "request/") + photo.card + "/" + SizeName(photo.size);
      passes.push_back({"pass/" + name, &photo, paperType});
      benchmark::RegisterBenchmark(("pass/" + name).c_str(), pass, &photo, paperType)->Unit(benchmark::kMillisecond);
    }
  }
  for (cv::Size size : BenchSizes())
    if (const BenchPhoto* p = photoWithMostPads(size))
      benchmark::RegisterBenchmark(("GetHsvLabVals/16 points/" + SizeName(size)).c_str(), padColours, p)
          ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("NewCal", newCal)->DenseRange(0, 10)->ArgName("item");
  return passes;
}

// Keeps every run's time to build the summary: with repetitions, the fastest of them, which is
// the least disturbed by whatever else the machine runs.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> milliseconds;
  std::map<std::string, double> perSecond;
  std::map<std::string, int> located;
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate) continue;
      const double ms = run.GetAdjustedCPUTime() * benchmark::GetTimeUnitMultiplier(benchmark::kMillisecond) /
                        benchmark::GetTimeUnitMultiplier(run.time_unit);
      const auto known = milliseconds.find(run.run_name.function_name);
      if (known == milliseconds.end() || ms < known->second) milliseconds[run.run_name.function_name] = ms;
      const auto paperType = run.counters.find("located");
      if (paperType != run.counters.end()) located[run.run_name.function_name] = static_cast<int>(paperType->second);
      const auto items = run.counters.find("items_per_second");
      if (items != run.counters.end())
        perSecond[run.benchmark_name()] = std::max(perSecond[run.benchmark_name()], static_cast<double>(items->second));
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

void printSummary(const SummaryReporter& r, const std::vector<PassEntry>& passes, const char* self, bool peak,
                  const Targets& targets) {
  std::printf("\n%-52s %6s %10s %8s %10s %8s\n", "pass", "type", "ms", "x floor", "peak MB", "x photo");
  bool met = true;
  for (const PassEntry& p : passes) {
    const auto time = r.milliseconds.find(p.name);
    const auto floor = r.milliseconds.find(targets.floor + SizeName(p.photo->size));
    if (time == r.milliseconds.end() || floor == r.milliseconds.end()) continue;  // filtered out
    const double ratio = time->second / floor->second;
    const double photoBytes = 4.0 * p.photo->size.area();
    const double bytes = peak ? PeakOfPass(self, p.photo->card, p.photo->size, p.paperType, targets.countKept) : -1;
    const bool large = p.photo->size == BenchSizes().back();
    const double timeTarget = p.paperType == PAPER_ANY ? targets.automatic : targets.request;
    const bool ok = (!large || ratio <= timeTarget) && (bytes < 0 || bytes / photoBytes <= targets.memory);
    met = met && ok;
    std::printf("%-52s %6d %10.1f %8.2f %10.1f %8.2f %s\n", p.name.c_str(), r.located.at(p.name), time->second, ratio,
                bytes < 0 ? -1.0 : bytes / 1048576.0, bytes < 0 ? -1.0 : bytes / photoBytes,
                ok ? "" : "<- over target");
  }
  const auto padColours = r.milliseconds.find("GetHsvLabVals/16 points/" + SizeName(BenchSizes().back()));
  if (padColours != r.milliseconds.end()) {
    met = met && padColours->second <= PAD_COLOURS_TARGET_MS;
    std::printf("\nGetHsvLabVals, 16 points at %s: %.3f ms (target within %.1f ms)\n",
                SizeName(BenchSizes().back()).c_str(), padColours->second, PAD_COLOURS_TARGET_MS);
  }
  double slowest = 0;
  for (const auto& item : r.perSecond)
    if (item.first.rfind("NewCal", 0) == 0) slowest = slowest == 0 ? item.second : std::min(slowest, item.second);
  if (slowest > 0) {
    met = met && slowest >= NEWCAL_TARGET;
    std::printf("\nNewCal, slowest item: %.2f million calls a second (target above %.0f million)\n", slowest / 1e6,
                NEWCAL_TARGET / 1e6);
  }
  std::printf(
      "\nfloor: %s; targets: at 4032x3024 request within %.0f x floor, automatic pass within %.0f x floor; "
      "peak within %.0f x photo (RGBA bytes%s); GetHsvLabVals within 0.3 ms; NewCal above 1e6/s: %s\n",
      targets.floor, targets.request, targets.automatic, targets.memory,
      targets.countKept ? ", counting the caller's matrix and everything the dispatcher keeps" : "",
      met ? "all met" : "NOT all met");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 6 && (!std::strcmp(argv[1], "--peak") || !std::strcmp(argv[1], "--peak-kept")))
    return MeasurePeakInThisProcess(argv[2], cv::Size(std::atoi(argv[3]), std::atoi(argv[4])), std::atoi(argv[5]),
                                    !std::strcmp(argv[1], "--peak-kept"));
  bool peak = true;
  const Targets* targets = &TODAY;
  std::vector<char*> args;
  for (int i = 0; i < argc; ++i)
    if (!std::strcmp(argv[i], "--no-peak"))
      peak = false;
    else if (!std::strcmp(argv[i], "--fresh-pages"))
      targets = &FRESH_PAGES;
    else
      args.push_back(argv[i]);
  const char* tunables = std::getenv("GLIBC_TUNABLES");
  if (targets == &FRESH_PAGES && (!tunables || !std::strstr(tunables, FRESH_PAGES_SETTING))) {
    std::fprintf(stderr, "--fresh-pages needs GLIBC_TUNABLES=%s\n", FRESH_PAGES_SETTING);
    return 2;
  }
  int count = static_cast<int>(args.size());
  // One core, all work on this thread: the figures are this thread's processor time, which
  // does not depend on what else runs on the machine.
  cv::setNumThreads(1);
  const std::vector<PassEntry> passes = registerAll();
  RegisterCaptureChecks();
  benchmark::Initialize(&count, args.data());
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  printSummary(reporter, passes, std::filesystem::read_symlink("/proc/self/exe").c_str(), peak, *targets);
  PrintCaptureSummary(reporter.milliseconds);
  benchmark::Shutdown();
  return 0;
}
