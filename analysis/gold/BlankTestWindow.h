// Whether the test-line patch of a colloidal-gold window is blank, with uneven light taken out.
// Light falling off across the card, or a shadow's soft edge, puts a brightness ramp along a
// blank patch that varies it as much as a faint line does.
#pragma once

#include <opencv2/core.hpp>

// window: the straightened result window (8-bit blue, green, red); test: the test-line patch in
// it; stretch: the columns around the patch where a test line could lie, kept off the control
// line. Blank when the patch, after a 3 x 3 median, varies by a deviation under 5 in every
// channel; or, where uneven light varies it more, when its colour, each pixel taken at the
// patch's mean brightness, is that uniform and no line darkens the stretch between brighter
// columns on both sides.
bool BlankTestPatch(const cv::Mat& window, const cv::Rect& test, const cv::Rect& stretch);
