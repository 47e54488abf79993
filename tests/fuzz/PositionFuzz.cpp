// The location pass on a photo the renderer takes of a card as the input describes it
// (FuzzScene.h): most inputs reach the paths that run only on a located strip.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "tests/fuzz/FuzzScene.h"
#include "tests/fuzz/PositionCheck.h"

namespace {

long passes = 0, located = 0;

void reportLocated() { std::fprintf(stderr, "located %ld of %ld scenes\n", located, passes); }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // FUZZ_LOCATED_SHARE=1: how many inputs ended located, at exit.
  if (std::getenv("FUZZ_LOCATED_SHARE")) std::atexit(reportLocated);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  const FuzzScene scene = ReadScene(in);
  ++passes;
  if (CheckedPositionPass(scene.rgba, scene.roi, scene.paperType, scene.draw)) ++located;
  return 0;
}
