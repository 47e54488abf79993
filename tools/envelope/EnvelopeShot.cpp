/*
 * Renders a shot's photo and judges it under two passes, one requesting the family's type and one
 * automatic. The shot's fields are hashed into a seed, the seed drives the camera settings, and
 * those settings with the family's drawing give the photo that both passes read. The passes also
 * share the process-wide gold sharpness limits, so their order and the resets around them matter.
 */
#include "tools/envelope/EnvelopeShot.h"

#include <opencv2/imgcodecs.hpp>

#include <sstream>

#include "analysis/gold/GoldSharpnessThresholds.h"

namespace {

uint64_t fnv1a(const std::string& text) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}

PassJudgement runPass(const EnvelopeShot& shot, ImageLocation& dispatcher, const RenderedPhoto& photo,
                      const CameraSettings& camera, const cv::Mat& rgba, int type) {
  // Judge runs inside the try too, so an OpenCV error there also counts as wrong; any other
  // exception type leaves RunShot.
  try {
    const PositionPassResult pass = RunPositionPass(dispatcher, rgba, photo.roi, type, false);
    return shot.family->Judge(photo, camera, pass, dispatcher);
  } catch (const cv::Exception& e) {
    // Would end the app's process: reported with the wrong results.
    PassJudgement j;
    j.verdict = Verdict::Wrong;
    j.detail = std::string("exception: ") + e.what();
    return j;
  }
}

}  // namespace

// The value enters as stream text of six significant digits, so values that agree that far share a
// seed.
uint64_t EnvelopeShot::Seed() const {
  std::ostringstream key;
  key << family->name << '|' << factor->Label() << '|' << value << '|' << size.width << 'x' << size.height << '|'
      << index;
  return fnv1a(key.str());
}

CameraSettings EnvelopeShot::Camera() const {
  cv::RNG rng(Seed());
  CameraSettings camera = family->CameraFor(size, rng);
  factor->Apply(value, family->drawing, rng, camera);
  return camera;
}

std::string EnvelopeShot::ReproduceCommand() const {
  std::ostringstream command;
  command << "build/bin/envelope photo --family " << family->name << " --factor '" << factor->Label() << "' --value "
          << value << " --size " << size.width << 'x' << size.height << " --index " << index << " --out shot.png";
  return command.str();
}

ShotResult RunShot(const EnvelopeShot& shot, const std::string& photoPath) {
  const CameraSettings camera = shot.Camera();
  const RenderedPhoto photo = RenderPhoto(shot.family->drawing, camera);
  if (!photoPath.empty()) cv::imwrite(photoPath, photo.bgr);
  const cv::Mat rgba = ToRgba(photo.bgr);

  // Every photo starts from the colloidal-gold sharpness limits of a fresh process.
  GoldSharpnessThresholds::Shared() = GoldSharpnessThresholds();
  ShotResult result;
  ImageLocation requested;
  result.request = runPass(shot, requested, photo, camera, rgba, shot.family->requestType);
  // Colloidal-gold cards are found automatically only after a request of their colour.
  ImageLocation fresh;
  // For gold, both the limits and the dispatcher carry over from the request; other families get
  // new ones of each.
  if (!shot.family->gold) GoldSharpnessThresholds::Shared() = GoldSharpnessThresholds();
  result.automatic = runPass(shot, shot.family->gold ? requested : fresh, photo, camera, rgba, 0);
  return result;
}
