// Steps of a phone's own processing that the default camera leaves out: correlated grain,
// sharpening, JPEG round trips. Photos of another camera model than the one limits were chosen on.
#pragma once

#include <opencv2/core.hpp>

// Scales card x about `centre` by `stretch`: a card printed wider or narrower than designed.
cv::Matx33d StretchAbout(const cv::Point2d& centre, double stretch);

// Spreads white noise (32-bit float) over neighbours, as demosaicing does, keeping its deviation.
void CorrelateNoise(cv::Mat& noise, double sigma);

// An unsharp mask of radius one pixel (32-bit float image), as phones apply before writing.
void Sharpen(cv::Mat& image, double amount);

// The photo written as JPEG at that quality and read back; the library's encoder subsamples
// chroma 4:2:0, as phones write.
cv::Mat JpegRoundTrip(const cv::Mat& bgr, int quality);
