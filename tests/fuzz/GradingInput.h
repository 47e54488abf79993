// The call part of a grading input: which function, and its item (or colour k, or count n);
// the values follow (FuzzInput::Value).
#pragma once

#include <cstdint>
#include <vector>

#include "tests/fuzz/FuzzInput.h"

enum class GradingFunction : uint8_t { GRADE_PAD, GRADE_PAD_EXTENDED, COLOUR_SIMILARITY, WATER, CORRELATION, COUNT };

struct GradingCall {
  GradingFunction function = GradingFunction::GRADE_PAD;
  int selector = 0;  // mostly -2 to 13; sometimes the extremes of int
};

GradingCall ReadGradingCall(FuzzInput& in);

// Seed form of a call; the caller appends the values with AppendValue.
void AppendGradingCall(std::vector<uint8_t>& out, GradingFunction function, int selector);
