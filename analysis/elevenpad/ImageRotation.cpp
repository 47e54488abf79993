/*
 * Sizes the canvas and builds the shifted matrix in one function, then warps with both in the
 * other, so points put through that matrix land where the pixels do.
 */
#include "analysis/elevenpad/ImageRotation.h"

#include <opencv2/imgproc.hpp>

#include <cmath>

cv::Matx23d RotImgMatrix(const cv::Size& source, double angle, const cv::Point& center, cv::Size& canvas) {
  const double r = angle / 180 * CV_PI;
  // Absolute values keep both extents positive for any angle: 100 x 40 turned by 90 or -90 degrees
  // needs 40 x 100.
  const double s = std::fabs(std::sin(r)), c = std::fabs(std::cos(r));
  cv::Matx23d m =
      cv::getRotationMatrix2D(cv::Point2f(static_cast<float>(center.x), static_cast<float>(center.y)), angle, 1.0);
  // The cosine of a quarter turn is not exactly 0; truncation drops its residue.
  canvas.width = static_cast<int>(source.height * s + source.width * c);
  canvas.height = static_cast<int>(source.width * s + source.height * c);
  // Integer halves: negative where the canvas is narrower (40 - 100 gives -30), and an odd
  // difference drops half a pixel.
  m(0, 2) += (canvas.width - source.width) / 2;
  m(1, 2) += (canvas.height - source.height) / 2;
  return m;
}

void RotImg(const cv::Mat& src, cv::Mat& dst, double angle, const cv::Point& center, const cv::Scalar& border) {
  if (src.empty()) return;
  cv::Size canvas;
  const cv::Matx23d m = RotImgMatrix(src.size(), angle, center, canvas);
  // m maps source to canvas; without WARP_INVERSE_MAP, warpAffine inverts it itself.
  cv::warpAffine(src, dst, m, canvas, cv::INTER_LINEAR, cv::BORDER_CONSTANT, border);
}
