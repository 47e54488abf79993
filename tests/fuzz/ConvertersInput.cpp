/*
 * Turns fuzzer bytes into a matrix for the converters and writes seeds in the same encoding. Six
 * header bytes give depth, channels, rows, columns, layout and parts, and the rest fills the
 * elements. Reader and writer must keep the same byte order.
 */
#include "tests/fuzz/ConvertersInput.h"

namespace {

constexpr int MAX_CHANNELS = 6;
constexpr int MAX_COLUMNS = 3;
constexpr int MAX_PARTS = 4;
enum Layout : uint8_t { CONTINUOUS, STRIDED, THREE_DIMENSIONAL, LAYOUTS };

}  // namespace

ConvertersCase ReadConvertersCase(FuzzInput& in) {
  const int depth = in.Byte() % (CV_64F + 1);
  const int channels = 1 + in.Byte() % MAX_CHANNELS;
  const int rows = in.Byte();
  const int cols = in.Byte() % (MAX_COLUMNS + 1);
  const uint8_t layout = in.Byte() % LAYOUTS;
  ConvertersCase c;
  c.parts = in.Byte() % (MAX_PARTS + 1);
  const int type = CV_MAKETYPE(depth, channels);
  if (layout == THREE_DIMENSIONAL) {
    const int sizes[3] = {rows, cols, 2};
    c.matrix.create(3, sizes, type);
  } else if (layout == STRIDED) {
    // A view into a wider matrix: its rows are not contiguous.
    cv::Mat parent(rows, cols + 2, type);
    // The view shares the parent's reference-counted data, so it stays valid after parent goes out
    // of scope.
    c.matrix = parent.colRange(1, 1 + cols);
  } else {
    c.matrix.create(rows, cols, type);
  }
  const std::vector<uint8_t> bytes = in.Rest();
  if (c.matrix.dims == 2) {
    const size_t rowBytes = static_cast<size_t>(c.matrix.cols) * c.matrix.elemSize();
    for (int r = 0; r < c.matrix.rows; ++r) {
      uint8_t* row = c.matrix.ptr(r);
      // The index counts element bytes, not the stride, so a strided view gets the same contents
      // as a continuous matrix; too few bytes repeat from the start.
      for (size_t i = 0; i < rowBytes; ++i) row[i] = bytes.empty() ? 0 : bytes[(r * rowBytes + i) % bytes.size()];
    }
  } else if (!bytes.empty()) {
    uint8_t* p = c.matrix.data;
    const size_t total = c.matrix.total() * c.matrix.elemSize();
    for (size_t i = 0; i < total; ++i) p[i] = bytes[i % bytes.size()];
  }
  return c;
}

void AppendConvertersCase(std::vector<uint8_t>& out, const cv::Mat& matrix, int parts) {
  out.push_back(static_cast<uint8_t>(matrix.depth()));
  // Stored less one because the reader adds one back.
  out.push_back(static_cast<uint8_t>(matrix.channels() - 1));
  out.push_back(static_cast<uint8_t>(matrix.rows));
  out.push_back(static_cast<uint8_t>(matrix.cols));
  out.push_back(CONTINUOUS);
  out.push_back(static_cast<uint8_t>(parts));
  const uint8_t* p = matrix.data;
  out.insert(out.end(), p, p + matrix.total() * matrix.elemSize());
}
