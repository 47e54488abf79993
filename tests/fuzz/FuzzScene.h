// Structure-aware fuzzer inputs: the bytes describe a photo the renderer takes of one of the
// cards (family and kind, pad colours), how the camera saw it (size 640 x 480 to 1280 x 960,
// placement, scale, tilt, perspective, light, shadow, glare, colour temperature, blur, noise,
// JPEG) and what happened to it (a scratched mark, a blotch over a pad, a cut edge), then the
// region and the request the app sends. A zero byte is the nominal value of each setting, and
// past the input's end every byte is zero, so short inputs are clean photos that locate.
#pragma once

#include <opencv2/core.hpp>

#include <cstdint>
#include <vector>

#include "analysis/core/StripVocabulary.h"
#include "tests/fuzz/FuzzInput.h"

// Long enough for every setting of every card.
constexpr size_t SCENE_SEED_BYTES = 160;

struct FuzzScene {
  cv::Mat rgba;  // the photo as the app hands it over; valid until the next ReadScene
  cv::Rect roi;
  int paperType = PAPER_ANY;  // the request
  bool draw = false;
  int expectedPaperType = PAPER_ANY;  // what the card is: the type a clean photo of it locates as
};

FuzzScene ReadScene(FuzzInput& in);

// Number of card designs a scene chooses from.
int SceneCards();

// Seed form: card `card` photographed cleanly, in the rendered region, requested as its own
// type (the request byte 0).
void AppendScene(std::vector<uint8_t>& out, int card);
