// One photo of the capture sweep: which shot of the envelope it is, whether a request of its
// family located it correctly, and what the capture check measured on it. The verdict is not
// stored: the report judges the measures against the limits of the build that reads them.
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "analysis/capture/CaptureFactor.h"
#include "analysis/capture/CaptureMeasures.h"
#include "tools/envelope/EnvelopeFamily.h"

struct SweepRow {
  std::string family;
  // The envelope's label, e.g. "colour-temperature (warm)"; for a validation photo its factors,
  // "perspective=7.2;shadow=0.31" (ValidationShot::Label).
  std::string factor;
  double value = 0;
  int width = 0, height = 0;
  int index = 0;
  Verdict located = Verdict::Miss;  // request pass of the family's type
  int code = RESULT_LOCATED;
  CaptureMeasures measures;
  // The pad confirmation of the pass's points: a PadConfirmation::Finding, or NOT_LOCATED.
  static constexpr int NOT_LOCATED = -1;
  int confirmation = NOT_LOCATED;
  bool validation = false;  // a photo of the validation set, which chose no limit

  void Write(std::FILE* out) const;
  // A line as Write wrote it; nothing for a line of another form.
  static std::optional<SweepRow> Parse(const std::string& line);
};

// The check's factor that should name a photo pushed along a renderer factor: grain is what too
// little light leaves (exposure), compression smooths away the detail the sharpness tests need
// (blur).
std::optional<CaptureFactor> CheckFactorFor(const std::string& envelopeFactorName);
