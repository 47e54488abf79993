#include "analysis/capture/CaptureJudge.h"

#include <cmath>

namespace {

const char* const HINT_NOT_FOUND = "Put the strip on its card inside the frame";
const char* const HINT_TOO_FAR = "Move the phone closer to the strip";
const char* const HINT_TOO_CLOSE = "Move the phone further away from the strip";
const char* const HINT_CUT_OFF = "Keep the whole strip inside the frame, away from its edges";
const char* const HINT_TILT = "Turn the phone until the strip lies level in the frame";
const char* const HINT_PERSPECTIVE = "Hold the phone parallel to the card";
const char* const HINT_MOTION = "Hold the phone still while the photo is taken";
const char* const HINT_DEFOCUS = "Tap the strip to focus, or move the phone a little further away";
const char* const HINT_DARK = "Add light: the photo is too dark";
const char* const HINT_GRAINY = "Add light: the photo is grainy";
const char* const HINT_CLIPPED = "Use softer light: the white of the card is burnt out";
const char* const HINT_GLARE = "Move out of the reflection of the lamp";
const char* const HINT_SHADOW = "Light the card evenly, without the shadow of the phone or your hand";
const char* const HINT_CAST = "Use daylight or white light, not coloured light";
const char* const HINT_NOT_LOCATED =
    "The strip could not be read: take the photo again, the strip flat, level and sharp";
const char* const HINT_PADS =
    "Take the photo again from straight above, the strip flat on its card: its pads were not "
    "where its marks put them";

// Units of values and limits: grey levels on 0 to 255.
const char* const UNIT_DEGREES = "degrees";
const char* const UNIT_GREY = "grey levels";

constexpr double MIN_MARK_CONTRAST = 40;

// The tilt is measured from the photo's x axis away from its y axis (which points down), so a
// positive tilt shows the strip turned anticlockwise on the screen. Turning the phone one way
// turns the picture on its screen the other, so the phone is turned the way the strip leans.
Turn levellingTurn(double tiltDegrees) { return tiltDegrees > 0 ? Turn::Anticlockwise : Turn::Clockwise; }

}  // namespace

CaptureVerdict CaptureJudge::Judge(const CaptureMeasures& m, const CaptureLimits& limits) {
  CaptureVerdict verdict;
  auto add = [&](CaptureFactor factor, double value, double limit, const char* hint, const char* unit,
                 LimitType type = LimitType::Maximum) {
    verdict.reasons.push_back({factor, value, limit, hint, unit, type});
  };
  const LimitType least = LimitType::Minimum;
  if (!m.found && m.markAtEdge) {
    // A mark at the region's edge and its partner missing: the strip runs out of the frame.
    add(CaptureFactor::Position, 0, limits.minMarginPixels, HINT_CUT_OFF, "px", least);
  } else if (!m.found) {
    add(CaptureFactor::NotFound, m.marks, limits.minMarks, HINT_NOT_FOUND, "marks", least);
  } else {
    const double ls = m.locatorScale;
    if (m.stripLength * ls < limits.minStripPixels)
      add(CaptureFactor::Size, m.stripLength * ls, limits.minStripPixels, HINT_TOO_FAR, "px", least);
    const double needBeyond = limits.minEndRoomLengths * m.bigLength * ls + limits.minEndRoomPixels;
    if (std::min(m.marginX, m.marginY) * ls < limits.minMarginPixels)
      add(CaptureFactor::Position, std::min(m.marginX, m.marginY) * ls, limits.minMarginPixels, HINT_CUT_OFF, "px",
          least);
    else if (m.marginShareX < limits.minMarginShareX)
      add(CaptureFactor::Position, m.marginShareX, limits.minMarginShareX, HINT_CUT_OFF, "of the frame's width", least);
    else if (m.endRoom * ls < needBeyond)
      add(CaptureFactor::Position, m.endRoom * ls, needBeyond, HINT_CUT_OFF, "px beyond the largest mark", least);
    if (std::fabs(m.tiltDegrees) > limits.maxTiltDegrees) {
      add(CaptureFactor::Tilt, m.tiltDegrees, limits.maxTiltDegrees, HINT_TILT, UNIT_DEGREES);
      verdict.reasons.back().turn = levellingTurn(m.tiltDegrees);
    }
  }
  if (m.perspectiveDegrees > limits.maxPerspectiveDegrees)
    add(CaptureFactor::Perspective, m.perspectiveDegrees, limits.maxPerspectiveDegrees, HINT_PERSPECTIVE, UNIT_DEGREES);
  // Blur in the locator's pixels, against a limit that grows with the strip where the locator
  // reads their shapes rather than their edges' slopes.
  const double perMark =
      limits.blurPerStripLength > 0 ? m.stripLength * m.locatorScale / limits.blurPerStripLength : 1.0;
  const double maxBlur = (m.motionBlur ? limits.maxMotionSigma : limits.maxBlurSigma) * perMark;
  const double sigma = m.blurSigma * m.locatorScale;
  const char* blurHint = m.motionBlur ? HINT_MOTION : HINT_DEFOCUS;
  if (m.found && limits.edgeJumpShare > 0 && m.locatorMinJump > 0) {
    // The step the locator's sharpness test will see, against its limit of now: it takes the
    // sharpest of its patches, which cross the marks' edges both ways. Marks too faint in
    // saturation fail the locator's mask before that test: the light's colour or the exposure
    // says why, not blur.
    const double sharper = m.sharperBlur * m.locatorScale;
    const double jump = sharper > 0 ? CaptureLimits::JUMP_PER_CONTRAST * m.markContrast / (sharper * sharper) : 1e9;
    const double least = limits.edgeJumpShare * m.locatorMinJump;
    if (jump < least && m.markContrast >= MIN_MARK_CONTRAST)
      add(CaptureFactor::Blur, jump, least, blurHint, "edge step", LimitType::Minimum);
  } else if (m.found && sigma > maxBlur) {
    add(CaptureFactor::Blur, sigma, maxBlur, blurHint, "px");
  }
  if (m.paperLevel < limits.minPaperLevel)
    add(CaptureFactor::Exposure, m.paperLevel, limits.minPaperLevel, HINT_DARK, UNIT_GREY, least);
  else if (m.clippedShare > limits.maxClippedShare)
    add(CaptureFactor::Exposure, m.clippedShare, limits.maxClippedShare, HINT_CLIPPED, "of the paper");
  else if (m.noiseSigma > limits.maxNoiseSigma)
    add(CaptureFactor::Exposure, m.noiseSigma, limits.maxNoiseSigma, HINT_GRAINY, UNIT_GREY);
  if (m.glareShare > limits.maxGlareShare && m.clippedShare <= limits.maxClippedShare)
    add(CaptureFactor::Glare, m.glareShare, limits.maxGlareShare, HINT_GLARE, "of the card");
  if (m.shadowDepth > limits.maxShadowDepth)
    add(CaptureFactor::Shadow, m.shadowDepth, limits.maxShadowDepth, HINT_SHADOW, "of the light");
  else if (m.patchStep > limits.maxPatchStep)
    add(CaptureFactor::Shadow, m.patchStep, limits.maxPatchStep, HINT_SHADOW, UNIT_GREY);
  if (m.colourCast > limits.maxColourCast)
    add(CaptureFactor::ColourCast, m.colourCast, limits.maxColourCast, HINT_CAST, "of the dimmest channel");
  return verdict;
}

CaptureVerdict CaptureJudge::JudgePass(bool located, int resultCode, const PadConfirmation& c) {
  CaptureVerdict verdict;
  if (!located) {
    verdict.reasons.push_back(
        {CaptureFactor::NotLocated, static_cast<double>(resultCode), RESULT_LOCATED, HINT_NOT_LOCATED, "result code"});
    return verdict;
  }
  using Finding = PadConfirmation::Finding;
  const LimitType least = LimitType::Minimum;
  switch (c.finding) {
    case Finding::Confirmed: break;
    case Finding::Outside:
      verdict.reasons.push_back({CaptureFactor::Pads, c.value, c.limit, HINT_PADS, "px", least});
      break;
    case Finding::AcrossEdge:
      verdict.reasons.push_back({CaptureFactor::Pads, c.value, c.limit, HINT_PADS, "of the square on its pad", least});
      break;
    case Finding::OnWhite:
      verdict.reasons.push_back({CaptureFactor::Pads, c.value, c.limit, HINT_PADS, UNIT_GREY, least});
      break;
    case Finding::Glare:
      verdict.reasons.push_back({CaptureFactor::Glare, c.value, c.limit, HINT_GLARE, "of the pad's square clipped"});
      break;
    case Finding::Unbounded: verdict.reasons.push_back({CaptureFactor::Pads, c.value, c.limit, HINT_PADS, "px"}); break;
    case Finding::WhiteUneven:
      verdict.reasons.push_back({CaptureFactor::Pads, c.value, c.limit, HINT_PADS, UNIT_GREY});
      break;
    case Finding::WhiteDim:
      verdict.reasons.push_back({CaptureFactor::Pads, c.value, c.limit, HINT_PADS, "of the white beside it", least});
      break;
    case Finding::WhiteClipped:
      verdict.reasons.push_back({CaptureFactor::Exposure, c.value, c.limit, HINT_CLIPPED, "of the white reference"});
      break;
  }
  return verdict;
}
