// What can make a photo unreadable, in the order a person should fix them.
#pragma once

#include <string>

enum class CaptureFactor {
  NotFound,
  Size,
  Position,
  Tilt,
  Perspective,
  Blur,
  Exposure,
  Glare,
  Shadow,
  ColourCast,
  // After a pass: it located nothing, or its sample squares do not lie on the pads.
  NotLocated,
  Pads,
};

// "not-found", "size", "position", "tilt", "perspective", "blur", "exposure", "glare",
// "shadow", "colour-cast", "not-located", "pads".
const char* FactorName(CaptureFactor factor);
