// Pad colours of a located photo, read through ReadHsvLabVals (the C++ path of GetHsvLabVals):
// the one reading behind `qorvex colors` and the report's pad tables.
#pragma once

#include <opencv2/core.hpp>

#include <stdexcept>
#include <vector>

#include "tools/qorvex/PhotoLocation.h"

// GetHsvLabVals reads at most 16 points: the pads, then the white reference.
constexpr int MAX_READ_POINTS = 16;

// One pad as GetHsvLabVals returns it, in 8-bit encodings: hue mode 0-179, saturation and
// value 0-255, L* scaled to 0-255, a* and b* plus 128 (after white-balancing the strip).
struct PadColour {
  cv::Point at;  // region coordinates
  float hue = 0, saturation = 0, value = 0, lightness = 0, a = 0, b = 0;
};

struct PadReading {
  std::vector<PadColour> pads;
  cv::Point whiteReference;
};

// A pad too close to the region's edge for its sample; the message is for the person.
struct PadReadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Reads the pads of a photo located with at least one pad and the white reference (the last
// point); with more than 15 pads only the first 15 are read, as the app reads them.
PadReading ReadPadColours(const LocatedPhoto& photo);

// Whether the pass gave points to read: a strip located with a pad and a white reference.
bool HasPadsToRead(const LocatedPhoto& photo);

// The pad's white-balanced colour as 8-bit blue, green, red (its L*a*b* converted back), for a swatch.
cv::Vec3b PadSwatch(const PadColour& pad);
