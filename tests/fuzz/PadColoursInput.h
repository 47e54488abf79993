// The matrices of a pad-colour input: the point matrix (its form and 16 points) and the shape
// of the output matrix, followed by the photo (FuzzPhoto.h).
#pragma once

#include <opencv2/core.hpp>

#include <cstdint>
#include <vector>

#include "tests/fuzz/FuzzInput.h"

constexpr int PAD_POINT_COLUMNS = 16;

struct PadColoursShapes {
  uint8_t pointForm = 0;  // 0: 2 x 16 ints, as the app passes them; others: odd shapes
  int16_t x[PAD_POINT_COLUMNS] = {};
  int16_t y[PAD_POINT_COLUMNS] = {};
  uint8_t outputRows = 0;
  uint8_t outputType = 0;  // 0: 6 floats per row, as the app passes them
};

PadColoursShapes ReadPadColoursShapes(FuzzInput& in);
cv::Mat PointMatrix(const PadColoursShapes& shapes);
cv::Mat OutputMatrix(const PadColoursShapes& shapes);

// Pads the reading may write: counted points less the reference; 0 for a point matrix it
// must not read.
int CountedPads(const cv::Mat& points);

// Seed form: the points (pads first, the reference last) as the app passes them.
void AppendPadColoursShapes(std::vector<uint8_t>& out, const std::vector<cv::Point>& points);
