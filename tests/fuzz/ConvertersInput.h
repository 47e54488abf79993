// A converter input: the type, size and stride of a matrix, its bytes, and how many matrices
// its rows are split into for a handle list.
#pragma once

#include <opencv2/core.hpp>

#include <cstdint>
#include <vector>

#include "tests/fuzz/FuzzInput.h"

struct ConvertersCase {
  cv::Mat matrix;
  int parts = 0;
};

ConvertersCase ReadConvertersCase(FuzzInput& in);

// Seed form of a matrix (2-D, continuous, at most 255 rows and 3 columns).
void AppendConvertersCase(std::vector<uint8_t>& out, const cv::Mat& matrix, int parts);
