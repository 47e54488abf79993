/*
 * Solves the seen length ratio for the turn angle, whichever length is longer.
 */
#include "analysis/capture/PlaneTurn.h"

#include <opencv2/core.hpp>

#include <algorithm>
#include <cmath>

double PlaneTurnDegrees(double a, double b, double apart, double focalPixels) {
  if (std::min(a, b) <= 0 || apart <= 0) return 0;
  const double sine = (std::max(a, b) / std::min(a, b) - 1) * focalPixels / apart;
  // Capped because asin is undefined above 1; such ratios read 90 degrees.
  return std::asin(std::min(1.0, sine)) * 180 / CV_PI;
}
