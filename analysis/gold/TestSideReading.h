// Whether the test side of a colloidal-gold result window, the columns from its end on the small
// mark's side to the control line, shows a test line. A test line there may be too faint, or lie
// too far from the control line, for the lines' threshold and the test patch to show it.
#pragma once

#include <opencv2/core.hpp>

enum class TestSideReading {
  Blank,      // no line: the test patch decides, as it always did
  Line,       // a test line
  Undecided,  // neither: the photo cannot tell, and is refused
};

// window: the straightened result window (8-bit blue, green, red); side: its test side, short of
// the control line; lineWidth: the control line's width, which a test line shares; testCentre:
// the window column the card prints the test line's centre at. Only a dip centred within a line
// width of it is a test line: light falling off, vignetting, a glare or a shadow's edge vary the
// side elsewhere as much as a faint line does.
TestSideReading ReadTestSide(const cv::Mat& window, const cv::Rect& side, int lineWidth, int testCentre);
