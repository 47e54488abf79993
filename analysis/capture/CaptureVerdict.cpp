#include "analysis/capture/CaptureVerdict.h"

#include <algorithm>

CaptureVerdict CaptureVerdict::With(const CaptureVerdict& other) const {
  CaptureVerdict both = *this;
  both.reasons.insert(both.reasons.end(), other.reasons.begin(), other.reasons.end());
  std::stable_sort(both.reasons.begin(), both.reasons.end(), [](const CaptureReason& a, const CaptureReason& b) {
    return static_cast<int>(a.factor) < static_cast<int>(b.factor);
  });
  return both;
}
