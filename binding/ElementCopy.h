// Element copies between a matrix and a Java primitive array, clipped to both.
#pragma once

#include <opencv2/core.hpp>

#include <cstddef>
#include <initializer_list>

namespace binding {

enum class CopyDirection { IntoMatrix, OutOfMatrix };

// True when (row, col) names an element of the two-dimensional matrix `m`.
bool startsInside(const cv::Mat& m, int row, int col);

// True when an element copy may start at (row, col) of `m`: the matrix exists, its depth is
// one of `depths` and the start lies inside it.
bool acceptsElementCopy(const cv::Mat* m, int row, int col, std::initializer_list<int> depths);

// Bytes from (row, col) to the end of the matrix.
size_t bytesFrom(const cv::Mat& m, int row, int col);

// Copies `bytes` bytes (at most bytesFrom(m, row, col)) between `buffer` and the elements from
// (row, col) on, row by row when the matrix is not continuous. Returns the bytes copied.
size_t copyElements(cv::Mat& m, int row, int col, void* buffer, size_t bytes, CopyDirection direction);

// Writes up to `count` values into the channels of the elements from (row, col) on, each
// converted to the matrix's depth with saturation. Returns the values taken (clipped to the
// matrix); depth 7 (no real type in the original library) takes them but writes nothing.
int putDoubles(cv::Mat& m, int row, int col, const double* values, int count);

// The channels of element (row, col) as doubles; `values` holds m.channels() entries.
void elementAsDoubles(const cv::Mat& m, int row, int col, double* values);

}  // namespace binding
