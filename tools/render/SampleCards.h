// Ready-made photos of every family for the demo, the desktop tool and benchmarks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/render/PhotoRenderer.h"

struct SampleCard {
  std::string name;  // e.g. "dry-chemistry-green"
  CardDrawing drawing;
  CameraSettings camera;
  std::string requestType;  // what the app asks for: "any", or the family that must be named
};

// Every sample, in a fixed order: at least one card of each family and colour.
std::vector<SampleCard> SampleCards(uint64_t seed = 1);

// The names render accepts.
std::vector<std::string> SampleCardNames();

// The sample of that name; throws std::invalid_argument for an unknown name.
SampleCard FindSampleCard(const std::string& name, uint64_t seed = 1);
