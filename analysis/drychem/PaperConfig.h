// Geometry of one dry-chemistry strip kind, in units of a strip-specific length.
#pragma once

class PaperConfig {
 public:
  PaperConfig(int id, int padCount, int stripUnits, double firstPadUnits, double padStepUnits, double markDistance,
              double bigMarkRatio, double smallMarkRatio);
  virtual ~PaperConfig() = default;

  int id;  // the locator colour of the kind
  int padCount;
  int stripUnits;         // inner edge of one mark to inner edge of the other
  double firstPadUnits;   // inner edge of the left mark to the first pad centre
  double padStepUnits;    // pad centre to pad centre
  double markDistance;    // mark centre to mark centre, in mark sizes
  double bigMarkRatio;    // long side / short side of the larger mark
  double smallMarkRatio;  // along-strip / across-strip extent of the smaller mark
};
