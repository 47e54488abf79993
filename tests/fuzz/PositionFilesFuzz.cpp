// The location pass on a photo decoded from the input (PNG, JPEG or raw pixels) with a fuzzed
// region and paper type: the decoders' and odd pixel layouts' way into the pass.
#include <opencv2/core.hpp>

#include <cstdint>

#include "tests/fuzz/FuzzPhoto.h"
#include "tests/fuzz/PositionCheck.h"
#include "tests/fuzz/PositionRequest.h"

extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
  LimitDecodedPhotos(*argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  const FuzzRequest request = ReadRequest(in);
  const cv::Mat photo = ReadPhoto(in);
  if (photo.empty()) return 0;
  CheckedPositionPass(photo, RequestRoi(request, photo.size()), request.paperType, request.draw);
  return 0;
}
