// Pad colour reading (GetHsvLabVals) with fuzzed points, photo and matrix shapes. Rows the
// reading may not write must keep their contents, and every value written must lie in the
// range of its 8-bit conversion.
#include <opencv2/core.hpp>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "analysis/jni/PadColours.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/fuzz/FuzzPhoto.h"
#include "tests/fuzz/PadColoursInput.h"

namespace {

constexpr float UNWRITTEN = -12345.0f;

bool isUnwritten(const float* row, int n) {
  for (int i = 0; i < n; ++i)
    if (row[i] != UNWRITTEN) return false;
  return true;
}

bool isColourRow(const float* row) {
  const float upper[6] = {179, 255, 255, 255, 255, 255};
  for (int i = 0; i < 6; ++i)
    if (!(row[i] >= 0 && row[i] <= upper[i])) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char*** argv) {
  LimitDecodedPhotos(*argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  const PadColoursShapes shapes = ReadPadColoursShapes(in);
  const cv::Mat photo = ReadPhoto(in);
  cv::Mat points = PointMatrix(shapes);
  cv::Mat output = OutputMatrix(shapes);
  if (output.depth() == CV_32F) output.setTo(UNWRITTEN);
  const cv::Mat outputBefore = output.clone();
  const cv::Mat outputHeader = output;
  try {
    ReadHsvLabVals(points, photo, output);
  } catch (const cv::Exception&) {
    // A sample outside the photo: the native returns, keeping the rows written so far.
  }
  // The caller's matrix is filled in place, never replaced.
  FUZZ_CHECK(output.data == outputHeader.data && output.size == outputHeader.size &&
             output.type() == outputHeader.type());
  if (output.depth() != CV_32F) {
    FUZZ_CHECK(std::equal(output.datastart, output.dataend, outputBefore.datastart));
    return 0;
  }
  const int pads = CountedPads(points);
  const int floatsPerRow = output.cols * output.channels();
  for (int r = 0; r < output.rows; ++r) {
    const float* row = output.ptr<float>(r);
    if (r >= pads || floatsPerRow < 6) {
      FUZZ_CHECK(isUnwritten(row, floatsPerRow));
      continue;
    }
    FUZZ_CHECK(isUnwritten(row + 6, floatsPerRow - 6));
    if (!isUnwritten(row, 6) && photo.type() == CV_8UC4) FUZZ_CHECK(isColourRow(row));
  }
  return 0;
}
