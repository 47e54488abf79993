#include "analysis/elevenpad/MarkerPerspective.h"

#include <cmath>

namespace {

// In logs of far scales. The bars' spacing lies along the row, which perspective scales by the
// square of the far scale (a marker's height by the far scale itself): half the log of the two
// spacings' ratio is the far scale's. Up to MARKERS_ALIKE, or spacings no further apart than
// the bar centres' whole pixels explain (a pixel either way, turned), the markers are alike, as
// on a flat photo.
constexpr double MARKERS_ALIKE = 0.05;
constexpr double SPACING_RESOLUTION = 1.5;
// The blobs' sizes show the far scale less steadily (sensor noise moves their outlines by up to
// 0.12): a spacing further from them was taken between other bars of a marker than the other's.
constexpr double MEASURES_LEEWAY = 0.2;
// The pads' far scale counts when it agrees with the markers': a card turned further than the
// pads' measure reaches leaves it at a false match near the even row, 0.3 or more away.
constexpr double PADS_LEEWAY = 0.2;

}  // namespace

std::optional<double> FarScaleToPlace(const MarkerPerspective& seen) {
  const double spacing = 0.5 * std::log(seen.rightSpacing / seen.leftSpacing);
  // Markers alike keep the even row: light falling off along the row can feign a scale in the
  // pads.
  if (std::fabs(spacing) <= MARKERS_ALIKE || std::fabs(seen.rightSpacing - seen.leftSpacing) <= SPACING_RESOLUTION)
    return 1.0;
  if (std::fabs(std::log(seen.rightSize / seen.leftSize) - spacing) > MEASURES_LEEWAY) return std::nullopt;
  // Pale pads under a few degrees of perspective show no scale clearly, yet an even row would
  // put the middle pads' squares off them from about 10 %: the markers' spacing places them.
  if (seen.padsScale == 1.0) return std::exp(spacing);
  const double pads = std::log(seen.padsScale);
  if (pads * spacing > 0 && std::fabs(pads - spacing) <= PADS_LEEWAY) return seen.padsScale;
  return std::nullopt;
}
