#include "tools/render/CameraPipeline.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <cmath>
#include <vector>

cv::Matx33d StretchAbout(const cv::Point2d& centre, double stretch) {
  return {stretch, 0, centre.x * (1 - stretch), 0, 1, 0, 0, 0, 1};
}

void CorrelateNoise(cv::Mat& noise, double sigma) {
  cv::GaussianBlur(noise, noise, cv::Size(0, 0), sigma);
  // A Gaussian of deviation s keeps 1 / (2 s sqrt(pi)) of white noise's variance per axis.
  noise *= 2 * sigma * std::sqrt(CV_PI);
}

void Sharpen(cv::Mat& image, double amount) {
  cv::Mat soft;
  cv::GaussianBlur(image, soft, cv::Size(0, 0), 1.0);
  cv::addWeighted(image, 1 + amount, soft, -amount, 0, image);
}

cv::Mat JpegRoundTrip(const cv::Mat& bgr, int quality) {
  std::vector<uchar> bytes;
  cv::imencode(".jpg", bgr, bytes, {cv::IMWRITE_JPEG_QUALITY, quality});
  return cv::imdecode(bytes, cv::IMREAD_COLOR);
}
