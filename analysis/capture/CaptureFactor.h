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
};

// "not-found", "size", "position", "tilt", "perspective", "blur", "exposure", "glare",
// "shadow", "colour-cast".
const char* FactorName(CaptureFactor factor);
