// Not a test: renders every sample card pushed along one factor at a time, and prints per
// photo whether a request of the card's type located it with correct pads beside what the
// capture check measured and said. The check's limits are set from these tables.
#include <opencv2/core.hpp>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "analysis/capture/CaptureCheck.h"
#include "analysis/capture/CaptureJudge.h"
#include "analysis/capture/CaptureLimits.h"
#include "e2e/E2eCase.h"
#include "tools/qorvex/ResultCodes.h"
#include "tools/render/SampleCards.h"

namespace {

struct Push {
  const char* factor;
  std::vector<double> values;
  // Size, position and tilt change the sample's own setting, so a size of 1 is the unpushed photo;
  // blur and the tints replace it. Warm and cool are mirror images with the middle channel fixed:
  // k = 2 gives {0.5, 1, 2} and {2, 1, 0.5}.
  std::function<void(CameraSettings&, double)> apply;
};

const std::vector<Push>& pushes() {
  // Built on the first call and kept for the whole run, so the returned reference stays valid.
  static const std::vector<Push> all = {
      {"size", {1, 0.95, 0.9, 0.85, 0.8, 0.7, 0.6, 0.45, 0.3}, [](CameraSettings& c, double f) { c.cardScale *= f; }},
      {"position", {0.05, 0.1, 0.15, 0.2, 0.25}, [](CameraSettings& c, double d) { c.centre.x += d; }},
      {"tilt", {3, 6, 9, 12, 15, 20, 30}, [](CameraSettings& c, double t) { c.tiltDegrees += t; }},
      {"blur", {1, 2, 3, 4, 5, 6, 8, 10}, [](CameraSettings& c, double s) { c.blurSigma = s; }},
      {"dark", {0.7, 0.5, 0.35, 0.25, 0.18, 0.12}, [](CameraSettings& c, double g) { c.tint = {g, g, g}; }},
      {"bright", {1.1, 1.25, 1.4, 1.7, 2.0}, [](CameraSettings& c, double g) { c.tint = {g, g, g}; }},
      {"warm", {1.15, 1.3, 1.5, 1.75, 2.0, 2.5}, [](CameraSettings& c, double k) { c.tint = {1 / k, 1, k}; }},
      {"cool", {1.15, 1.3, 1.5, 1.75, 2.0, 2.5}, [](CameraSettings& c, double k) { c.tint = {k, 1, 1 / k}; }},
  };
  return all;
}

// Located by a request of the card's type, with every pad where it is printed.
bool locatedRight(ImageLocation& loc, const SampleCard& sample, const RenderedPhoto& photo, int requestType) {
  // Has to run first: the checks below take its result together with the same loc.
  const PositionPassResult pass = RunPositionPass(loc, ToRgba(photo.bgr), photo.roi, requestType, false);
  E2eCase c;
  c.drawing = sample.drawing;
  c.camera = sample.camera;
  c.requestType = requestType;
  c.expectedPaperType = sample.drawing.expectedPaperType;
  // Grows with the card but never drops below 3: a scale of 2 allows 6, a scale of 0.5 still 3. It
  // follows the sample's own scale, so a size push leaves it unchanged.
  c.padTolerance = 3 * std::max(1.0, sample.camera.cardScale);
  if (photo.padAreas.empty()) return DefaultCheck(c, photo, pass, loc).outcome == Outcome::Pass;
  // The remainder brings any angle into -180 to 180: 200 becomes -160 and counts as turned, 350
  // becomes -10 and does not.
  const bool turned = std::fabs(std::remainder(sample.camera.tiltDegrees, 360.0)) > 90;
  return SampleSquaresCheck(c, photo, pass, loc, turned).outcome == Outcome::Pass;
}

}  // namespace

int main(int argc, char** argv) {
  // The arguments are the first seed and the number of seeds, both 1 by default: "5 3" runs seeds
  // 5, 6 and 7.
  const uint64_t firstSeed = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1;
  const int seeds = argc > 2 ? std::atoi(argv[2]) : 1;
  // The names follow the order of the row's printf below, so change both together. The share
  // column holds two numbers joined by a slash, the strip's and the marks'.
  std::printf("card factor value seed located verdict first marks length share margin tilt persp blur motion level "
              "clipped glare shadow cast\n");
  for (uint64_t seed = firstSeed; seed < firstSeed + seeds; ++seed) {
    for (const SampleCard& sample : SampleCards(seed)) {
      if (sample.drawing.expectedPaperType == 0) continue;
      const int requestType = RequestTypeFromName(sample.requestType);
      const cv::Rect roi = RenderPhoto(sample.drawing, sample.camera).roi;
      for (const Push& push : pushes()) {
        for (double value : push.values) {
          // A fresh copy for each value keeps pushes from adding up: after 0.95, the size 0.9
          // gives 0.9 of the sample's scale, not 0.855.
          CameraSettings camera = sample.camera;
          push.apply(camera, value);
          RenderedPhoto photo = RenderPhoto(sample.drawing, camera);
          photo.roi = roi;  // the app's framing guide stays where it is
          ImageLocation loc;
          const bool located = locatedRight(loc, sample, photo, requestType);
          // Measuring and judging separately, instead of through Run, lets the row show the raw
          // measures beside the verdict drawn from them.
          const CaptureMeasures m = CaptureCheck::Measure(ToRgba(photo.bgr), roi, requestType, CaptureCheck::Speed::Full);
          const CaptureVerdict v = CaptureJudge::Judge(m, CaptureLimits::ForType(requestType));
          std::printf("%s %s %g %llu %d %s %s %d %.0f %.3f/%.4f %.3f %.1f %.1f %.2f %d %.0f %.3f %.4f %.3f %.3f\n",
                      sample.name.c_str(), push.factor, value, static_cast<unsigned long long>(seed), located,
                      v.Name(), v.Ok() ? "-" : FactorName(v.reasons[0].factor), m.marks, m.stripLength, m.stripShare, m.markShare,
                      m.edgeMargin, m.tiltDegrees, m.perspectiveDegrees, m.blurSigma, m.motionBlur, m.paperLevel,
                      m.clippedShare, m.glareShare, m.shadowDepth, m.colourCast);
          // Flushing each row keeps the finished ones when a long run is stopped or its output
          // goes to a pipe.
          std::fflush(stdout);
        }
      }
    }
  }
  return 0;
}
