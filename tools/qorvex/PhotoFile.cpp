#include "tools/qorvex/PhotoFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tools/qorvex/PhotoLocation.h"

namespace {

uint32_t bigEndian(const std::vector<uchar>& bytes, size_t at, int count) {
  uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = value << 8 | bytes[at + i];
  return value;
}

const uchar PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Markers without a length: TEM, the restart markers and start of image.
bool standalone(uchar marker) { return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8); }

// Start-of-frame markers, which carry the size; C4, C8 and CC are other segments.
bool frameHeader(uchar marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

}  // namespace

PhotoFile PhotoFile::Load(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) throw PhotoError("cannot read " + path + ": no such file");
  if (std::filesystem::is_directory(path, ec)) throw PhotoError("cannot read " + path + ": it is a folder");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw PhotoError("cannot read " + path + ": " + std::strerror(errno));
  std::vector<uchar> bytes{std::istreambuf_iterator<char>(in), {}};
  if (in.bad()) throw PhotoError("cannot read " + path + ": a read error");
  return Inspect(std::move(bytes));
}

PhotoFile PhotoFile::Inspect(std::vector<uchar> bytes) {
  PhotoFile file;
  file.bytes = std::move(bytes);
  const std::vector<uchar>& b = file.bytes;
  if (b.size() >= 8 && std::memcmp(b.data(), PNG_SIGNATURE, 8) == 0) {
    file.format = Format::Png;
    file.inspectPng();
  } else if (b.size() >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF) {
    file.format = Format::Jpeg;
    file.inspectJpeg();
  }
  return file;
}

const char* PhotoFile::FormatName() const {
  switch (format) {
    case Format::Png: return "PNG";
    case Format::Jpeg: return "JPEG";
    default: return "image";
  }
}

// Chunks of length, type, data and check sum, from the header IHDR to the end IEND.
void PhotoFile::inspectPng() {
  const size_t n = bytes.size();
  if (n < 24 || std::memcmp(&bytes[12], "IHDR", 4) != 0) return;
  const uint32_t width = bigEndian(bytes, 16, 4), height = bigEndian(bytes, 20, 4);
  if (width == 0 || height == 0 || width > INT32_MAX || height > INT32_MAX) return;
  size = cv::Size(static_cast<int>(width), static_cast<int>(height));
  for (size_t at = 8; at + 12 <= n;) {
    const uint64_t end = at + 12 + uint64_t{bigEndian(bytes, at, 4)};
    if (end > n) return;
    if (std::memcmp(&bytes[at + 4], "IEND", 4) == 0) {
      complete = true;
      return;
    }
    at = static_cast<size_t>(end);
  }
}

// Segments (marker, length, data) up to each scan; a scan's coded data holds 0xFF only as
// FF 00 or a restart marker, so the next marker is found by reading on. The file is whole when
// the end-of-image marker follows a scan.
void PhotoFile::inspectJpeg() {
  const size_t n = bytes.size();
  bool scanned = false, inScan = false;
  for (size_t at = 2; at < n;) {
    if (inScan) {
      if (bytes[at] != 0xFF || at + 1 >= n) {
        ++at;
        continue;
      }
      const uchar next = bytes[at + 1];
      if (next == 0x00 || (next >= 0xD0 && next <= 0xD7)) {
        at += 2;
        continue;
      }
      inScan = false;
    }
    if (bytes[at] != 0xFF) return;
    while (at < n && bytes[at] == 0xFF) ++at;  // fill bytes
    if (at >= n) return;
    const uchar marker = bytes[at++];
    if (marker == 0xD9) {
      complete = scanned;
      return;
    }
    if (standalone(marker)) continue;
    if (at + 2 > n) return;
    const size_t length = bigEndian(bytes, at, 2);
    if (length < 2 || at + length > n) return;
    if (frameHeader(marker) && length >= 7 && size.empty())
      size = cv::Size(static_cast<int>(bigEndian(bytes, at + 5, 2)), static_cast<int>(bigEndian(bytes, at + 3, 2)));
    if (marker == 0xDA) scanned = inScan = true;
    at += length;
  }
}
