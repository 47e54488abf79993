// The answer of a capture check: ok, or retake with what to change, most urgent first.
#pragma once

#include <string>
#include <vector>

#include "analysis/capture/CaptureFactor.h"

struct CaptureReason {
  CaptureFactor factor;
  double value;       // what was measured
  double limit;       // the limit it crossed
  std::string hint;   // what the person should do, in plain words
};

struct CaptureVerdict {
  std::vector<CaptureReason> reasons;  // in the order of CaptureFactor

  bool Ok() const { return reasons.empty(); }
  // "ok" or "retake".
  const char* Name() const { return Ok() ? "ok" : "retake"; }
};
