// The sharpness limits of the colloidal-gold locator. One set serves the whole process: they
// start strict, relax a little after repeated blur failures, and become lenient after the
// first strip that was located.
#pragma once

struct GoldSharpnessThresholds {
  int maxRowsAboveMean = 10;       // upper limit for the smallest rows-above-mean count
  double minEdgeRatio = 2.9;       // lower limit for the largest edge ratio
  double minEdgeJump = 150.0;      // lower limit for the largest edge jump
  unsigned sharpnessFailures = 0;  // code-4 results since this counter was last reset
  unsigned relaxations = 0;        // relaxations since the last success

  // Takes the result of a finished run: a success sets the lenient limits, every seventh
  // sharpness failure relaxes them one step (three steps at most).
  void Adapt(int resultCode);

  // The set the process shares; not locked (runs never overlap).
  static GoldSharpnessThresholds& Shared();
};
