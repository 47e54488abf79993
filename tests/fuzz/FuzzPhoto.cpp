/*
 * Reads a photo from fuzzer input and writes seeds in the same form. The first byte picks the
 * form: raw pixels are tiled over a small image, while a file is decoded as colour and then
 * converted to the chosen channel layout. LimitDecodedPhotos belongs at program start, as it
 * replaces the running process.
 */
#include "tests/fuzz/FuzzPhoto.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

enum Form : uint8_t { ENCODED_RGBA, RAW_RGBA, ENCODED_RGB, ENCODED_GREY, FORMS };

constexpr int RAW_SIDE = 1024;

// Only the two formats a phone hands over; the other decoders of the image library are not
// this system's surface.
bool isPngOrJpeg(const std::vector<uint8_t>& bytes) {
  static const uint8_t png[] = {0x89, 'P', 'N', 'G'};
  static const uint8_t jpeg[] = {0xff, 0xd8, 0xff};
  auto startsWith = [&](const uint8_t* magic, size_t n) {
    return bytes.size() >= n && std::equal(magic, magic + n, bytes.begin());
  };
  return startsWith(png, sizeof png) || startsWith(jpeg, sizeof jpeg);
}

// The sides are 0 to 1024, so an empty image is possible. Pixel bytes repeat: four of them give
// one flat colour, and none leaves the image all zero.
cv::Mat rawPhoto(FuzzInput& in) {
  const int width = in.U16() % (RAW_SIDE + 1), height = in.U16() % (RAW_SIDE + 1);
  const std::vector<uint8_t> pixels = in.Rest();
  cv::Mat photo(height, width, CV_8UC4, cv::Scalar::all(0));
  if (pixels.empty()) return photo;
  uint8_t* p = photo.data;
  const size_t total = photo.total() * photo.elemSize();
  for (size_t i = 0; i < total; ++i) p[i] = pixels[i % pixels.size()];
  return photo;
}

}  // namespace

cv::Mat ReadPhoto(FuzzInput& in) {
  const uint8_t form = in.Byte() % FORMS;
  // Branches off before Rest, which would use up the sides that the raw form reads first.
  if (form == RAW_RGBA) return rawPhoto(in);
  const std::vector<uint8_t> file = in.Rest();
  if (!isPngOrJpeg(file)) return cv::Mat();
  cv::Mat bgr;
  try {
    bgr = cv::imdecode(file, cv::IMREAD_COLOR);
  } catch (const cv::Exception&) {
    // A file that declares more pixels than the decoder may make: no photo the app hands over.
    return cv::Mat();
  }
  if (bgr.empty()) return bgr;
  cv::Mat photo;
  switch (form) {
    case ENCODED_RGB: cv::cvtColor(bgr, photo, cv::COLOR_BGR2RGB); break;
    case ENCODED_GREY: cv::cvtColor(bgr, photo, cv::COLOR_BGR2GRAY); break;
    default: cv::cvtColor(bgr, photo, cv::COLOR_BGR2RGBA); break;
  }
  return photo;
}

void AppendEncodedPhoto(std::vector<uint8_t>& out, const cv::Mat& bgr, const char* extension) {
  out.push_back(ENCODED_RGBA);
  std::vector<uint8_t> file;
  const std::vector<int> params = {cv::IMWRITE_JPEG_QUALITY, 90, cv::IMWRITE_PNG_COMPRESSION, 9};
  cv::imencode(extension, bgr, file, params);
  out.insert(out.end(), file.begin(), file.end());
}

void LimitDecodedPhotos(char** argv) {
  // Also ends the restart: the program started by execv inherits the variable and returns here. If
  // execv fails, this process simply runs on.
  if (std::getenv("OPENCV_IO_MAX_IMAGE_PIXELS")) return;
  setenv("OPENCV_IO_MAX_IMAGE_PIXELS", std::to_string(FUZZ_PHOTO_PIXELS).c_str(), 1);
  execv("/proc/self/exe", argv);
}

void AppendRawPhoto(std::vector<uint8_t>& out, const cv::Mat& bgr) {
  out.push_back(RAW_RGBA);
  AppendU16(out, static_cast<uint16_t>(bgr.cols));
  AppendU16(out, static_cast<uint16_t>(bgr.rows));
  cv::Mat rgba;
  cv::cvtColor(bgr, rgba, cv::COLOR_BGR2RGBA);
  // cvtColor allocated rgba itself, so its rows are contiguous and this range is exactly the
  // pixels. Sides must be at most 1024: 1025 would be read back as 0.
  out.insert(out.end(), rgba.datastart, rgba.dataend);
}
