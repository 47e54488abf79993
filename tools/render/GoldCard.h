// Colloidal-gold test cards: a row of two coloured locator marks, a big and a small one, with
// the result window between them showing the control line and, on positive tests, the test line.
#pragma once

#include <opencv2/core.hpp>

#include <cstdint>

#include "tools/render/PhotoRenderer.h"

enum class GoldColour { Green, Blue, Yellow };

struct GoldCardOptions {
  GoldColour colour = GoldColour::Green;
  bool bigMarkLeft = false;  // big end mark on the left of the row (the usual card has it on the right)
  bool controlLine = true;
  bool testLine = true;            // a positive test shows the test line
  double testLineStrength = 1.0;   // its ink's share over the membrane: faint lines below 1
  double sizeRatio = 3.0;          // big mark area over small mark area
  cv::Scalar markInk{-1, -1, -1};  // blue, green, red; replaces the colour's ink when set
  bool stainedWindow = false;      // grey speckles between the lines
};

// The marks' ink of each colour (blue, green, red).
cv::Scalar GoldMarkInk(GoldColour colour);

// The inks of the control and the test line.
cv::Scalar GoldControlInk();
cv::Scalar GoldTestInk();

// Draws a line of the result window filling area: soft edges and a grain, as gold lines look.
void DrawGoldLine(cv::Mat& image, const cv::Rect& area, const cv::Scalar& ink, const cv::Scalar& paper, uint64_t seed);

// The request that names a colour, and the paper type it reports.
PaperType GoldRequestType(GoldColour colour);

CardDrawing GoldCard(const GoldCardOptions& options);
