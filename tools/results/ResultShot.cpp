#include "tools/results/ResultShot.h"

#include <opencv2/imgcodecs.hpp>

#include <sstream>

#include "analysis/gold/GoldSharpnessThresholds.h"
#include "tools/qorvex/PadReading.h"
#include "tools/results/ChainReading.h"
#include "tools/results/TestLineFactor.h"

namespace {

// The levels' seed: the shot's, mixed (splitmix64's finaliser) so that the draws stand apart
// from the camera's, which use the shot's seed itself. The image library's generator takes a
// seed as its first state: the seeds of neighbouring shots, unmixed, draw alike (a coin came up
// the same side nine times in ten).
uint64_t levelsSeed(uint64_t shotSeed) {
  uint64_t z = shotSeed + 0x9e3779b97f4a7c15ULL;
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

}  // namespace

KnownResult ResultShot::Truth() const {
  cv::RNG rng(levelsSeed(shot.Seed()));
  if (!shot.family->gold) return KnownResult::DrawLevels(*shot.family, rng);
  KnownResult truth;
  if (shot.factor == &TestLineFactor()) {
    truth.testLine = shot.value;
  } else if (rng.uniform(0, 2) == 1) {
    std::vector<double> visible;
    for (double s : TestLineFactor().steps)
      if (s >= VISIBLE_TEST_LINE) visible.push_back(s);
    truth.testLine = visible[static_cast<size_t>(rng.uniform(0, static_cast<int>(visible.size())))];
  }
  return truth;
}

std::string ResultShot::ReproduceCommand() const {
  std::ostringstream command;
  command << "build/bin/results photo --family " << shot.family->name << " --factor '" << shot.factor->Label()
          << "' --value " << shot.value << " --size " << shot.size.width << 'x' << shot.size.height << " --index "
          << shot.index << " --out shot.png";
  return command.str();
}

ShotOutcome RunResultShot(const ResultShot& shot, const KnownResult& truth, const std::string& photoPath) {
  const CameraSettings camera = shot.shot.Camera();
  const RenderedPhoto photo = RenderPhoto(truth.Paint(*shot.shot.family), camera);
  if (!photoPath.empty()) cv::imwrite(photoPath, photo.bgr);
  GoldSharpnessThresholds::Shared() = GoldSharpnessThresholds();
  ImageLocation dispatcher;
  try {
    const PositionPassResult pass =
        RunPositionPass(dispatcher, ToRgba(photo.bgr), photo.roi, shot.shot.family->requestType, false);
    return JudgeResultPass(*shot.shot.family, photo, camera, pass, dispatcher);
  } catch (const cv::Exception& e) {
    // Would end the app's process.
    ShotOutcome outcome;
    outcome.location.verdict = Verdict::Wrong;
    outcome.location.detail = std::string("exception: ") + e.what();
    return outcome;
  }
}

ShotOutcome JudgeResultPass(const EnvelopeFamily& family, const RenderedPhoto& photo, const CameraSettings& camera,
                            const PositionPassResult& pass, const ImageLocation& located) {
  ShotOutcome outcome;
  // A colloidal-gold card is judged against the line it was read with: the verdict is where it
  // was read, its polarity is the result.
  EnvelopeFamily judge = family;
  if (family.gold) judge.testLine = !located.IsNegative();
  outcome.location = judge.Judge(photo, camera, pass, located);
  if (outcome.location.verdict != Verdict::Correct) return outcome;
  if (family.gold) {
    outcome.readPositive = !located.IsNegative();
    return outcome;
  }
  try {
    // The corrected reading gives a pad no vector exactly when it refuses it.
    for (const PadGrade& pad : ReadLocatedPads(pass, located).pads)
      outcome.pads.push_back({pad.item, pad.level, pad.error, pad.localLevel, pad.localError, !pad.localFeatures});
  } catch (const PadReadError& e) {
    // Every pad, so that each counts as not graded by either reading.
    outcome.pads.assign(pass.points.size() - 1, {std::nullopt, std::nullopt, e.what(), std::nullopt, e.what(), false});
  }
  return outcome;
}
