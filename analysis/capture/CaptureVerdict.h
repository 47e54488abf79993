// The answer of a capture check: ok, or retake with what to change, most urgent first.
#pragma once

#include <string>
#include <vector>

#include "analysis/capture/CaptureFactor.h"

// Whether a value must stay at or below its limit, or at or above it.
enum class LimitType { Maximum, Minimum };

// Which way to turn the phone, as its user sees the screen.
enum class Turn { None, Clockwise, Anticlockwise };

struct CaptureReason {
  CaptureFactor factor;
  double value;      // what was measured
  double limit;      // the limit it crossed
  std::string hint;  // what the person should do, in plain words
  std::string unit;  // of value and limit: "px", "degrees", "of the frame", ...
  LimitType limitType = LimitType::Maximum;
  Turn turn = Turn::None;  // tilt: the way that levels the strip
};

struct CaptureVerdict {
  std::vector<CaptureReason> reasons;  // in the order of CaptureFactor

  bool Ok() const { return reasons.empty(); }
  // Both verdicts' reasons, still in the order of CaptureFactor.
  CaptureVerdict With(const CaptureVerdict& other) const;
  // "ok" or "retake".
  const char* Name() const { return Ok() ? "ok" : "retake"; }
};
