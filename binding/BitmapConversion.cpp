/*
 * Wraps Android bitmap pixels as OpenCV matrices and converts them to and from RGBA; the bitmap
 * format picks the pixel layout, and the source's channel count picks the conversion on the way
 * back.
 */
#include "binding/BitmapConversion.h"

#include <android/bitmap.h>

#include <opencv2/imgproc.hpp>

#include "analysis/core/ImageLibCompat.h"

namespace binding {

cv::Mat pixelView(int width, int height, int format, void* pixels) {
  // The header borrows `pixels` without copying or freeing them, so they must stay locked while it
  // is in use.
  const int type = format == ANDROID_BITMAP_FORMAT_RGBA_8888 ? CV_8UC4 : CV_8UC2;
  return cv::Mat(height, width, type, pixels);
}

void pixelsToMat(const cv::Mat& pixels, int format, bool unpremultiply, cv::Mat& dst) {
  // 565 pixels carry no alpha, so `unpremultiply` has no effect on them.
  if (format == ANDROID_BITMAP_FORMAT_RGB_565) {
    cv::cvtColor(pixels, dst, cv::COLOR_BGR5652RGBA);
  } else if (unpremultiply) {
    compat::premultipliedToStraight(pixels, dst);
  } else {
    pixels.copyTo(dst);
  }
}

// `pixels` must already have the bitmap's size and type; otherwise the conversion reallocates it
// and the result never reaches the bitmap.
void matToPixels(const cv::Mat& src, int format, bool premultiply, cv::Mat& pixels) {
  const int channels = src.channels();
  if (format == ANDROID_BITMAP_FORMAT_RGBA_8888) {
    if (channels == 1)
      cv::cvtColor(src, pixels, cv::COLOR_GRAY2RGBA);
    else if (channels == 3)
      cv::cvtColor(src, pixels, cv::COLOR_RGB2RGBA);
    else if (premultiply)
      cv::cvtColor(src, pixels, cv::COLOR_RGBA2mRGBA);
    else
      src.copyTo(pixels);
  } else {
    if (channels == 1)
      cv::cvtColor(src, pixels, cv::COLOR_GRAY2BGR565);
    else if (channels == 3)
      cv::cvtColor(src, pixels, cv::COLOR_RGB2BGR565);
    else
      cv::cvtColor(src, pixels, cv::COLOR_RGBA2BGR565);
  }
}

}  // namespace binding
