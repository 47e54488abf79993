#include "analysis/capture/CaptureFactor.h"

const char* FactorName(CaptureFactor factor) {
  switch (factor) {
    case CaptureFactor::NotFound: return "not-found";
    case CaptureFactor::Size: return "size";
    case CaptureFactor::Position: return "position";
    case CaptureFactor::Tilt: return "tilt";
    case CaptureFactor::Perspective: return "perspective";
    case CaptureFactor::Blur: return "blur";
    case CaptureFactor::Exposure: return "exposure";
    case CaptureFactor::Glare: return "glare";
    case CaptureFactor::Shadow: return "shadow";
    case CaptureFactor::ColourCast: return "colour-cast";
    case CaptureFactor::NotLocated: return "not-located";
    case CaptureFactor::Pads: return "pads";
  }
  return "unknown";
}
