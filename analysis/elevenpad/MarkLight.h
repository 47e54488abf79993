// The light falling on a locator mark, read off the white card around it. Light falling off
// across the card, or a shadow over one end, lights the two marks unlike each other; the card
// around each is lit as the mark is, so the marks' own brightness shows once each is taken
// against it.
#pragma once

#include <opencv2/core.hpp>

// The mean brightness (largest channel) of a blue-green-red image over a ring `margin` wide
// around box, without the pixels set in mask (the marks' and pads' saturated blobs) and those
// off the image; 0 when no pixel is left.
double LightAround(const cv::Mat& bgr, const cv::Mat& mask, const cv::Rect& box, int margin);
