// The capture check, full and preview, on a rendered scene (FuzzScene.h) or, after a form byte
// from FILE_FORM up, on a decoded photo with a fuzzed region and paper type (the input of the
// position_files target): bad input is refused with std::invalid_argument and nothing else,
// and a verdict's reasons are in the order of what to fix, with finite values.
#include <opencv2/core.hpp>

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "analysis/capture/CaptureCheck.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzPhoto.h"
#include "tests/fuzz/FuzzScene.h"
#include "tests/fuzz/PositionRequest.h"

namespace {

constexpr uint8_t FILE_FORM = 0xf0;

bool acceptable(const cv::Mat& photo, const cv::Rect& roi, int paperType) {
  const bool knownType = paperType >= PAPER_ANY && paperType <= PAPER_GOLD_BLUE_REQUEST && paperType != PAPER_GOLD_BLUE;
  return photo.type() == CV_8UC4 && roi.area() > 0 && (roi & cv::Rect(0, 0, photo.cols, photo.rows)) == roi &&
         knownType;
}

void checkVerdict(const CaptureVerdict& verdict) {
  for (size_t i = 0; i < verdict.reasons.size(); ++i) {
    const CaptureReason& r = verdict.reasons[i];
    FUZZ_CHECK(std::isfinite(r.value) && std::isfinite(r.limit) && !r.hint.empty());
    if (i > 0) FUZZ_CHECK(static_cast<int>(verdict.reasons[i - 1].factor) < static_cast<int>(r.factor));
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
  LimitDecodedPhotos(*argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  cv::Mat photo;
  cv::Rect roi;
  int paperType = PAPER_ANY;
  if (in.Byte() >= FILE_FORM) {
    const FuzzRequest request = ReadRequest(in);
    photo = ReadPhoto(in);
    roi = RequestRoi(request, photo.size());
    paperType = request.paperType;
  } else {
    const FuzzScene scene = ReadScene(in);
    photo = scene.rgba;
    roi = scene.roi;
    paperType = scene.paperType;
  }
  for (auto speed : {CaptureCheck::Speed::Full, CaptureCheck::Speed::Preview}) {
    try {
      checkVerdict(CaptureCheck::Run(photo, roi, static_cast<PaperType>(paperType), speed));
      FUZZ_CHECK(acceptable(photo, roi, paperType));
    } catch (const std::invalid_argument&) {
      FUZZ_CHECK(!acceptable(photo, roi, paperType));
    }
  }
  return 0;
}
