#include "tools/render/SampleCards.h"

#include <stdexcept>

std::vector<SampleCard> SampleCards(uint64_t seed) {
  std::vector<SampleCard> samples;
  CameraSettings camera;
  camera.photoSize = cv::Size(1600, 1200);
  camera.cardScale = 1.0;
  camera.noiseSigma = 1.5;
  camera.seed = seed;
  samples.push_back({"blank", BlankCard(cv::Size(900, 500)), camera});
  return samples;
}

std::vector<std::string> SampleCardNames() {
  std::vector<std::string> names;
  for (const SampleCard& s : SampleCards()) names.push_back(s.name);
  return names;
}

SampleCard FindSampleCard(const std::string& name, uint64_t seed) {
  for (SampleCard& s : SampleCards(seed))
    if (s.name == name) return s;
  throw std::invalid_argument("unknown card '" + name + "'");
}
