// A whole location pass, as GetPosition runs it, on a fuzzed photo with a fuzzed region and
// paper type; then every accessor the app reads after a pass.
#include <opencv2/core.hpp>

#include <cstdint>

#include "analysis/dispatch/ImageLocation.h"
#include "analysis/jni/PositionPass.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzPhoto.h"
#include "tests/fuzz/PositionRequest.h"

namespace {

// The accessors copy what the last pass left, as the natives do.
void readResults(ImageLocation& dispatcher) {
  FUZZ_CHECK(dispatcher.paperType >= 0 && dispatcher.paperType <= 6);
  (void)dispatcher.IsNegative();
  (void)dispatcher.GetDefinition();
  (void)dispatcher.GetPaperColor();
  cv::Mat copy;
  for (cv::Mat* image : {&dispatcher.GetLeftImg(), &dispatcher.GetRightImg(), &dispatcher.GetWbImg(),
                         &dispatcher.GetPaperImg()})
    if (!image->empty()) image->copyTo(copy);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
  LimitDecodedPhotos(*argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // One dispatcher for every input, as the app's process keeps one: results of one pass must
  // not trip the next.
  static ImageLocation dispatcher;
  FuzzInput in(data, size);
  const FuzzRequest request = ReadRequest(in);
  const cv::Mat photo = ReadPhoto(in);
  if (photo.empty()) return 0;
  const cv::Rect roi = RequestRoi(request, photo.size());
  try {
    RunPositionPass(dispatcher, photo, roi, request.paperType, request.draw);
  } catch (const cv::Exception&) {
    // GetPosition returns -5: the image library refused the photo, the region or the type.
  }
  readResults(dispatcher);
  return 0;
}
