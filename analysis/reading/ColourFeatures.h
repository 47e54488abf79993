// Colour feature vectors of a located strip's pads and of its white reference, read from the
// squares GetHsvLabVals reads, in the order and 8-bit encodings libZelmar grades
// (calc/FeatureVector.h): B, G, R 0-255; hue over the full circle on 0-255; S, V 0-255;
// L* scaled to 0-255; a*, b* plus 128; u*, v* as the 8-bit L*u*v* conversion encodes them.
// The tool grades them; the native hands them to the app, which grades them.
#pragma once

#include <opencv2/core.hpp>

#include <array>
#include <vector>

#include "calc/FeatureVector.h"

using ColourFeatureVector = std::array<double, zelmar::FEATURE_COUNT>;

// The features of a filtered, white-balanced red-green-blue square: mean B, G, R; the smoothed
// hue mode (as GetHsvLabVals takes the hue, on the full circle); mean S, V, L*a*b*, L*u*v*.
ColourFeatureVector FeaturesOfSquare(const cv::Mat& rgbSquare);

struct StripFeatures {
  std::vector<ColourFeatureVector> pads;
  ColourFeatureVector whiteReference{};
};

// Throws std::invalid_argument for an image that is not 8-bit RGBA and for a point whose square
// does not lie wholly inside it (the white reference first, then the pads in order).
void RequireReadable(const cv::Mat& rgbaImage, const std::vector<cv::Point>& pads, cv::Point whiteReference);

// Reads each pad's square and the white reference's from an 8-bit RGBA image (points in its
// coordinates), balanced against the reference square as GetHsvLabVals balances the strip.
// Refuses, with std::invalid_argument, an image that is not 8-bit RGBA and a point whose
// square does not lie wholly inside the image: a square is never clamped onto other pixels.
StripFeatures ReadColourFeatures(const cv::Mat& rgbaImage, const std::vector<cv::Point>& pads,
                                 cv::Point whiteReference);
