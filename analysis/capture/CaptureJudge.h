// Turns what a capture check measured into its verdict: every limit crossed, in the order a
// person should fix them, each with a hint.
#pragma once

#include "analysis/capture/CaptureLimits.h"
#include "analysis/capture/CaptureMeasures.h"
#include "analysis/capture/CaptureVerdict.h"

class CaptureJudge {
 public:
  static CaptureVerdict Judge(const CaptureMeasures& measures, const CaptureLimits& limits);
};
