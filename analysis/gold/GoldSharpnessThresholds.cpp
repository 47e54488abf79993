#include "analysis/gold/GoldSharpnessThresholds.h"

#include "analysis/core/StripVocabulary.h"

void GoldSharpnessThresholds::Adapt(int resultCode) {
  if (resultCode == GOLD_LOCATED) {
    // Once a strip has been located the phone and light are known to work: stay lenient.
    maxRowsAboveMean = 15;
    minEdgeRatio = 2.0;
    minEdgeJump = 100.0;
    sharpnessFailures = 0;
    relaxations = 0;
  } else if (resultCode == GOLD_NOT_SHARP) {
    if (sharpnessFailures > 5) {
      sharpnessFailures = 0;
      relaxations += 1;
      if (relaxations <= 3) {
        maxRowsAboveMean += 1;
        minEdgeRatio -= 0.1;
        minEdgeJump -= 5.0;
      }
    } else {
      sharpnessFailures += 1;
    }
  }
}

GoldSharpnessThresholds& GoldSharpnessThresholds::Shared() {
  static GoldSharpnessThresholds shared;
  return shared;
}
