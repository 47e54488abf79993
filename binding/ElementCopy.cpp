/*
 * Moves values between matrix elements and flat buffers. Callers first check the start position
 * with startsInside or acceptsElementCopy, since the copying functions rely on it without testing.
 * copyElements then moves raw bytes, while putDoubles and elementAsDoubles convert between double
 * and the depth the matrix has. Rows are addressed through ptr(), so submatrices with gaps between
 * their rows work too.
 */
#include "binding/ElementCopy.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace binding {

namespace {

// The library's conversion, rounded and saturated; its 32-bit conversion rounds without
// clamping (3e10 would become INT_MIN), so that depth is clamped first.
template <typename T>
T saturated(double value) {
  return cv::saturate_cast<T>(value);
}

template <>
int saturated<int>(double value) {
  return cv::saturate_cast<int>(std::clamp(value, double(INT_MIN), double(INT_MAX)));
}

// Stops at whichever ends first, channels or values, so a short tail fills only the leading
// channels.
template <typename T>
void putAs(uchar* element, int channels, const double* values, int count) {
  T* out = reinterpret_cast<T*>(element);
  for (int c = 0; c < channels && c < count; ++c) out[c] = saturated<T>(values[c]);
}

void putElement(int depth, uchar* element, int channels, const double* values, int count) {
  switch (depth) {
    case CV_8U: putAs<uchar>(element, channels, values, count); break;
    case CV_8S: putAs<schar>(element, channels, values, count); break;
    case CV_16U: putAs<ushort>(element, channels, values, count); break;
    case CV_16S: putAs<short>(element, channels, values, count); break;
    case CV_32S: putAs<int>(element, channels, values, count); break;
    case CV_32F: putAs<float>(element, channels, values, count); break;
    case CV_64F: putAs<double>(element, channels, values, count); break;
    default: break;  // depth 7 had no element type
  }
}

template <typename T>
void getAs(const uchar* element, int channels, double* values) {
  const T* in = reinterpret_cast<const T*>(element);
  for (int c = 0; c < channels; ++c) values[c] = static_cast<double>(in[c]);
}

}  // namespace

bool startsInside(const cv::Mat& m, int row, int col) {
  return m.dims == 2 && row >= 0 && col >= 0 && row < m.rows && col < m.cols;
}

bool acceptsElementCopy(const cv::Mat* m, int row, int col, std::initializer_list<int> depths) {
  if (!m || !startsInside(*m, row, col)) return false;
  return std::find(depths.begin(), depths.end(), m->depth()) != depths.end();
}

// The start must lie inside the matrix, or the unsigned arithmetic may wrap. In a 4 x 5 CV_8UC3
// matrix, (1, 2) leaves (4 - 1) * 5 - 2 = 13 elements, or 39 bytes.
size_t bytesFrom(const cv::Mat& m, int row, int col) {
  const size_t elements = static_cast<size_t>(m.rows - row) * m.cols - col;
  return elements * m.elemSize();
}

size_t copyElements(cv::Mat& m, int row, int col, void* buffer, size_t bytes, CopyDirection direction) {
  bytes = std::min(bytes, bytesFrom(m, row, col));
  uchar* array = static_cast<uchar*>(buffer);
  // Advances `array` after each piece, so the buffer stays packed whatever gaps the matrix rows
  // have.
  auto move = [&](uchar* element, size_t length) {
    if (direction == CopyDirection::IntoMatrix)
      std::memcpy(element, array, length);
    else
      std::memcpy(array, element, length);
    array += length;
  };
  if (m.isContinuous()) {
    move(m.ptr(row, col), bytes);
    return bytes;
  }
  const size_t rowBytes = static_cast<size_t>(m.cols) * m.elemSize();
  size_t left = bytes;
  // The first piece starts at `col` and may be shorter than a row. With 3 one-byte columns, start
  // column 1 and 7 bytes to copy, the pieces are 2, 3 and 2.
  size_t piece = std::min(left, rowBytes - static_cast<size_t>(col) * m.elemSize());
  move(m.ptr(row, col), piece);
  left -= piece;
  for (int r = row + 1; left > 0 && r < m.rows; ++r) {
    piece = std::min(left, rowBytes);
    move(m.ptr(r), piece);
    left -= piece;
  }
  return bytes;
}

int putDoubles(cv::Mat& m, int row, int col, const double* values, int count) {
  const int channels = m.channels();
  const size_t rest = (static_cast<size_t>(m.rows - row) * m.cols - col) * channels;
  // A negative count is raised to 0 before the unsigned cast, which would turn it into a huge
  // number.
  count = static_cast<int>(std::min(static_cast<size_t>(std::max(count, 0)), rest));
  const size_t elemSize = m.elemSize();
  int done = 0;
  // Only the first row starts at `col`; later ones start at 0. Seven values for 3 channels fill
  // two elements and the first channel of a third: `done` ends at 9, so `count` is what gets
  // returned.
  for (int r = row, c = col; done < count; ++r, c = 0) {
    for (uchar* element = m.ptr(r, c); c < m.cols && done < count; ++c, element += elemSize) {
      putElement(m.depth(), element, channels, values + done, count - done);
      done += channels;
    }
  }
  return count;
}

void elementAsDoubles(const cv::Mat& m, int row, int col, double* values) {
  const uchar* element = m.ptr(row, col);
  const int channels = m.channels();
  switch (m.depth()) {
    case CV_8U: getAs<uchar>(element, channels, values); break;
    case CV_8S: getAs<schar>(element, channels, values); break;
    case CV_16U: getAs<ushort>(element, channels, values); break;
    case CV_16S: getAs<short>(element, channels, values); break;
    case CV_32S: getAs<int>(element, channels, values); break;
    case CV_32F: getAs<float>(element, channels, values); break;
    case CV_64F: getAs<double>(element, channels, values); break;
    // A depth without a case reads as zeros, so `values` is filled either way.
    default: std::fill(values, values + channels, 0.0); break;
  }
}

}  // namespace binding
