// Pixels of Android bitmaps (RGBA_8888 or RGB_565, rows packed) to and from matrices.
#pragma once

#include <opencv2/core.hpp>

namespace binding {

// A matrix header over the locked pixels: 8-bit 4 channels for RGBA_8888, 2 channels for
// RGB_565, step exactly width × bytes per pixel.
cv::Mat pixelView(int width, int height, int format, void* pixels);

// The bitmap's pixels as an 8-bit RGBA matrix in `dst`; RGBA_8888 pixels with premultiplied
// colour are turned straight when `unpremultiply` is set.
void pixelsToMat(const cv::Mat& pixels, int format, bool unpremultiply, cv::Mat& dst);

// An 8-bit grey, RGB or RGBA matrix of the bitmap's size into the bitmap's pixels;
// `premultiply` turns straight RGBA into premultiplied RGBA_8888 pixels.
void matToPixels(const cv::Mat& src, int format, bool premultiply, cv::Mat& pixels);

}  // namespace binding
