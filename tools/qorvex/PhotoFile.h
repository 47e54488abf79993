// A photo file as read from disk, with what its header tells before any decoding: the format,
// the size in pixels, and whether the file ends where the format says it must. The image
// library decodes a file cut short as if it were whole, and allocates whatever size a header
// claims, so both are judged here first.
#pragma once

#include <opencv2/core.hpp>

#include <cstdint>
#include <string>
#include <vector>

class PhotoFile {
 public:
  enum class Format { Unknown, Png, Jpeg };

  // The whole file; throws PhotoError naming the file when it is missing, a folder or unreadable.
  static PhotoFile Load(const std::string& path);
  // Format, size and completeness from the bytes alone.
  static PhotoFile Inspect(std::vector<uchar> bytes);

  Format format = Format::Unknown;
  cv::Size size;          // 0 x 0 when the header gives none
  bool complete = false;  // PNG: up to its IEND chunk; JPEG: an end-of-image marker after the scans
  std::vector<uchar> bytes;

  // "PNG", "JPEG" or "image".
  const char* FormatName() const;

 private:
  void inspectPng();
  void inspectJpeg();
};
