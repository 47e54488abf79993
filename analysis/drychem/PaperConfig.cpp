/*
 * Stores one strip kind's geometry exactly as passed in, converting nothing between the different
 * units.
 */
#include "analysis/drychem/PaperConfig.h"

// Inside the parentheses each name means the parameter, which hides the member it initialises.
PaperConfig::PaperConfig(int id, int padCount, int stripUnits, double firstPadUnits, double padStepUnits,
                         double markDistance, double bigMarkRatio, double smallMarkRatio)
    : id(id),
      padCount(padCount),
      stripUnits(stripUnits),
      firstPadUnits(firstPadUnits),
      padStepUnits(padStepUnits),
      markDistance(markDistance),
      bigMarkRatio(bigMarkRatio),
      smallMarkRatio(smallMarkRatio) {}
