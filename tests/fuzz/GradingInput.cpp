/*
 * Turns the first two bytes of a fuzz input into a grading call and writes such a pair for seeds.
 */
#include "tests/fuzz/GradingInput.h"

#include <limits>

namespace {

constexpr int SELECTOR_SPAN = 16;  // selectors -2 to 13
constexpr uint8_t SELECTOR_MIN = 254, SELECTOR_MAX = 255;

}  // namespace

GradingCall ReadGradingCall(FuzzInput& in) {
  GradingCall call;
  call.function = static_cast<GradingFunction>(in.Byte() % static_cast<uint8_t>(GradingFunction::COUNT));
  const uint8_t s = in.Byte();
  if (s == SELECTOR_MIN)
    call.selector = std::numeric_limits<int>::min();
  else if (s == SELECTOR_MAX)
    call.selector = std::numeric_limits<int>::max();
  else
    call.selector = s % SELECTOR_SPAN - 2;
  return call;
}

void AppendGradingCall(std::vector<uint8_t>& out, GradingFunction function, int selector) {
  out.push_back(static_cast<uint8_t>(function));
  // Undoes the reader's remainder and shift for selectors -2 to 13 only: 3 is written as 5, and 5
  // % 16 - 2 gives 3.
  out.push_back(static_cast<uint8_t>(selector + 2));
}
