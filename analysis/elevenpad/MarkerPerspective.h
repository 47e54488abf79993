// The far scale the colour-blob card's pads are placed by: what the card's perspective shows at
// its two markers and along its pads. A card photographed square keeps its even row.
#pragma once

#include <optional>

// What a photo shows of the card's perspective, left and right marker.
struct MarkerPerspective {
  double leftSpacing = 0, rightSpacing = 0;  // from one dark bar's centre to the other's, pixels
  double leftSize = 0, rightSize = 0;        // the markers' blobs' longer sides, pixels
  double padsScale = 1;                      // the far scale the pads show; 1 when none clearly
};

// The far scale to place the pads by (1: the even row), or none when the measures contradict
// each other: the photo is then refused rather than read off its pads.
std::optional<double> FarScaleToPlace(const MarkerPerspective& seen);
