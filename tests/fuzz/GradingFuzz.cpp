// The grading functions of libZelmar on fuzzed vectors (not-a-number and infinite values
// included) and items: each reads exactly the values it is given, never more, and returns a
// level the item has.
#include <cstdint>
#include <vector>

#include "calc/Correlation.h"
#include "calc/ExtendedGrading.h"
#include "calc/Grading.h"
#include "calc/MainModel.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/GradingInput.h"

namespace {

// Exactly `n` values on the heap, so a read past them is caught.
std::vector<double> values(FuzzInput& in, int n) {
  std::vector<double> v(static_cast<size_t>(n));
  for (double& x : v) x = in.Value();
  return v;
}

bool isLevelOf(int level, int levels) { return level == 0 || (level > 0 && level < levels); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  const GradingCall call = ReadGradingCall(in);
  switch (call.function) {
    case GradingFunction::GRADE_PAD: {
      const std::vector<double> v = values(in, zelmar::CAL_INPUT_SIZE);
      const int level = zelmar::gradePad(v.data(), call.selector);
      FUZZ_CHECK(isLevelOf(level, zelmar::calLevels(call.selector)));
      FUZZ_CHECK(level == zelmar::gradePad(v.data(), call.selector));
      break;
    }
    case GradingFunction::GRADE_PAD_EXTENDED: {
      const std::vector<double> v = values(in, zelmar::NEWCAL_INPUT_SIZE);
      const int level = zelmar::gradePadExtended(v.data(), call.selector);
      FUZZ_CHECK(isLevelOf(level, zelmar::mainModelLevels(call.selector)));
      FUZZ_CHECK(level == zelmar::gradePadExtended(v.data(), call.selector));
      break;
    }
    case GradingFunction::COLOUR_SIMILARITY: {
      const std::vector<double> v = values(in, zelmar::CALT_INPUT_SIZE);
      const double similarity = zelmar::colourSimilarity(v.data(), call.selector);
      if (call.selector < 1 || call.selector > 4) FUZZ_CHECK(similarity == 0.0);
      break;
    }
    case GradingFunction::WATER: {
      const std::vector<double> blue = values(in, 12), green = values(in, 12), red = values(in, 12);
      (void)zelmar::followsWaterProfile(blue.data(), green.data(), red.data());
      break;
    }
    default: {
      const int n = call.selector < 0 ? 0 : call.selector % 32;
      const std::vector<double> x = values(in, n), y = values(in, n);
      (void)calculate(x.data(), y.data(), n);
      break;
    }
  }
  return 0;
}
