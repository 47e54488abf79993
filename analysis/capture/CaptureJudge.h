// Turns what a capture check measured into its verdict: every limit crossed, in the order a
// person should fix them, each with a hint.
#pragma once

#include "analysis/capture/CaptureLimits.h"
#include "analysis/capture/CaptureMeasures.h"
#include "analysis/capture/CaptureVerdict.h"
#include "analysis/padconfirm/PadConfirmation.h"

class CaptureJudge {
 public:
  static CaptureVerdict Judge(const CaptureMeasures& measures, const CaptureLimits& limits);
  // What a pass's pad confirmation leaves to change: nothing, a clipped white (exposure) or a
  // retake for the pads; a pass that located nothing (located false) is refused with its code.
  static CaptureVerdict JudgePass(bool located, int resultCode, const PadConfirmation& confirmation);
};
