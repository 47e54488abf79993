// The colour-blob card's far scale from its markers' bar spacings, their blobs' sizes and what
// the pads show.
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/elevenpad/MarkerPerspective.h"

TEST(ElevenPadMarkerPerspective, TheMarkersSpacingConfirmsOrPlacesTheRow) {
  const double none = 0;  // refused
  const struct {
    const char* what;
    MarkerPerspective seen;
    double want;
  } cases[] = {
      {"flat", {33, 33, 50, 50, 1}, 1},
      {"markers alike: pads feigning a scale are not taken", {33, 34, 50, 52, 1.15}, 1},
      {"spacings a pixel apart on a small card", {10, 11.2, 15, 14, 1}, 1},
      {"sensor noise in the blobs' outlines only", {33, 33, 50, 56, 1}, 1},
      {"pads showing none: the markers' spacing", {33, 41, 50, 56, 1}, std::sqrt(41.0 / 33)},
      {"the far end on the left", {41, 33, 56, 50, 1}, std::sqrt(33.0 / 41)},
      {"pads agreeing", {33, 41, 50, 56, 1.12}, 1.12},
      {"pads agreeing, at the end of their measure's reach", {33, 73, 50, 74, 1.35}, 1.35},
      {"pads at a false match beyond their reach", {33, 73, 50, 74, 1.04}, none},
      {"pads the other way", {33, 41, 50, 56, 0.9}, none},
      {"spacings of different bar pairs", {33, 66, 50, 51, 1}, none},
  };
  for (const auto& c : cases) {
    const std::optional<double> got = FarScaleToPlace(c.seen);
    if (c.want == none) {
      EXPECT_FALSE(got) << c.what;
    } else {
      ASSERT_TRUE(got) << c.what;
      EXPECT_DOUBLE_EQ(*got, c.want) << c.what;
    }
  }
}
