#include "bench/CaptureBench.h"

#include <benchmark/benchmark.h>
#include <opencv2/imgproc.hpp>

#include <cstdio>
#include <deque>

#include "analysis/capture/CaptureCheck.h"
#include "analysis/jni/PositionPass.h"
#include "bench/BenchPhotos.h"

namespace {

// The full check with the pad confirmation of the pass's points within half a location pass of
// the same photo at 4032 x 3024; the preview check of a 1280 x 720 frame within 5 ms, so that
// the app can run it on every frame.
constexpr double FULL_TARGET = 0.5;
constexpr double PREVIEW_TARGET_MS = 5;
const cv::Size PREVIEW_SIZE(1280, 720);

struct Frame {
  cv::Mat rgba;
  cv::Rect roi;
  int requestType;
};

// What the photo's location pass left for the confirmation.
struct Located {
  PositionPassResult pass;
  bool located = false;
};

void preview(benchmark::State& state, const cv::Mat* rgba, cv::Rect roi, int requestType) {
  int ok = 0;
  for (auto _ : state)
    ok = CaptureCheck::Run(*rgba, roi, static_cast<PaperType>(requestType), CaptureCheck::Speed::Preview).Ok();
  state.counters["ok"] = ok;
}

void full(benchmark::State& state, const cv::Mat* rgba, cv::Rect roi, int requestType, const Located* located) {
  int ok = 0;
  for (auto _ : state) {
    const CaptureVerdict before =
        CaptureCheck::Run(*rgba, roi, static_cast<PaperType>(requestType), CaptureCheck::Speed::Full);
    const CaptureVerdict after = CaptureCheck::ConfirmPass(located->pass.region, located->pass.points, located->located,
                                                           static_cast<int>(located->pass.colour[3]));
    ok = before.With(after).Ok();
  }
  state.counters["ok"] = ok;
}

std::string previewName(const BenchPhoto& photo) {
  return "check/preview/" + photo.card + "/" + SizeName(PREVIEW_SIZE);
}
std::string fullName(const BenchPhoto& photo) { return "check/full/" + photo.card + "/" + SizeName(photo.size); }

}  // namespace

void RegisterCaptureChecks() {
  static std::deque<Frame> frames;  // the preview frames and passes live as long as their benchmarks
  static std::deque<Located> passes;
  for (const BenchPhoto& photo : BenchPhotos()) {
    ImageLocation loc;
    passes.push_back({RunPositionPass(loc, photo.rgba, photo.roi, photo.requestType, false), false});
    passes.back().located = loc.paperType != PAPER_ANY;
    benchmark::RegisterBenchmark(fullName(photo).c_str(), full, &photo.rgba, photo.roi, photo.requestType,
                                 &passes.back())
        ->Unit(benchmark::kMillisecond);
    if (photo.size != BenchSizes().front()) continue;
    // A live frame: the smaller photo as the camera's preview stream delivers it.
    const double fx = static_cast<double>(PREVIEW_SIZE.width) / photo.size.width;
    const double fy = static_cast<double>(PREVIEW_SIZE.height) / photo.size.height;
    Frame frame{cv::Mat(),
                cv::Rect(cvRound(photo.roi.x * fx), cvRound(photo.roi.y * fy), cvRound(photo.roi.width * fx),
                         cvRound(photo.roi.height * fy)) &
                    cv::Rect(cv::Point(), PREVIEW_SIZE),
                photo.requestType};
    cv::resize(photo.rgba, frame.rgba, PREVIEW_SIZE, 0, 0, cv::INTER_AREA);
    frames.push_back(frame);
    benchmark::RegisterBenchmark(previewName(photo).c_str(), preview, &frames.back().rgba, frames.back().roi,
                                 photo.requestType)
        ->Unit(benchmark::kMillisecond);
  }
}

bool PrintCaptureSummary(const std::map<std::string, double>& ms) {
  std::printf("\n%-40s %10s %10s %8s %12s\n", "capture check", "full+pads ms", "pass ms", "x pass", "preview ms");
  bool met = true;
  for (const BenchPhoto& photo : BenchPhotos()) {
    const auto full = ms.find(fullName(photo));
    const std::string mode = photo.requestType == PAPER_ANY ? "automatic/" : "request/";
    const auto pass = ms.find("pass/" + mode + photo.card + "/" + SizeName(photo.size));
    const auto preview = ms.find(previewName(photo));
    const bool large = photo.size == BenchSizes().back();
    const double ratio = full == ms.end() || pass == ms.end() ? -1 : full->second / pass->second;
    const double previewMs = preview == ms.end() || large ? -1 : preview->second;
    if (ratio < 0 && previewMs < 0) continue;  // filtered out
    const bool ok = (!large || ratio <= FULL_TARGET) && previewMs <= PREVIEW_TARGET_MS;
    met = met && ok;
    std::printf("%-40s %10.2f %10.2f %8.2f %12.2f %s\n", (photo.card + "/" + SizeName(photo.size)).c_str(),
                full == ms.end() ? -1.0 : full->second, pass == ms.end() ? -1.0 : pass->second, ratio, previewMs,
                ok ? "" : "<- over target");
  }
  std::printf(
      "\ntargets: full check at 4032x3024 within %.1f x the pass, preview check of a %dx%d frame within %.0f ms: %s\n",
      FULL_TARGET, PREVIEW_SIZE.width, PREVIEW_SIZE.height, PREVIEW_TARGET_MS, met ? "all met" : "NOT all met");
  return met;
}
