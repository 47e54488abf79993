// Photos inside fuzzer inputs. One form byte, then either an encoded PNG or JPEG file (the
// rest of the input) or the raw pixels of a small image (width and height, then pixel bytes
// repeated to fill it). The form also picks the channel layout the caller hands over: mostly
// the red-green-blue-alpha of the app, sometimes three channels or grey.
#pragma once

#include <opencv2/core.hpp>

#include <cstdint>
#include <vector>

#include "tests/fuzz/FuzzInput.h"

// Decoded photos are limited to this many pixels, so that a pass stays quick enough to fuzz;
// the largest rendered scene (1280 x 960, whose JPEG round trip decodes too) is within it.
constexpr int FUZZ_PHOTO_PIXELS = 1280 * 960;

// The photo the input describes; empty when the file does not decode.
cv::Mat ReadPhoto(FuzzInput& in);

// Seed forms of a photo: RGBA, encoded as `extension` (".png" or ".jpg"), or raw pixels.
void AppendEncodedPhoto(std::vector<uint8_t>& out, const cv::Mat& bgr, const char* extension);
void AppendRawPhoto(std::vector<uint8_t>& out, const cv::Mat& bgr);

// The image library reads its decoding limit from the environment when it is loaded; a target
// started without it starts itself again with it.
void LimitDecodedPhotos(char** argv);
