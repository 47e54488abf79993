// The square the pad colour reading samples around a pad or the white reference, filtered and
// white-balanced as GetHsvLabVals does it: what GetHsvLabVals and the colour features share.
#pragma once

#include <opencv2/core.hpp>

#include <utility>

// The 10 x 10 square around a centre: top-left corner (x - 5, y - 5).
cv::Rect SampleAround(cv::Point centre);

// Whether that square lies wholly inside the image.
bool SquareInside(const cv::Mat& image, cv::Point centre);

// The median and then the box filter of the 8-bit RGBA (or RGB) photo, as red-green-blue, read
// over the square around centre only; bit for bit the square of the whole filtered photo.
// Throws the image library's exception for a square that does not lie inside the photo.
cv::Mat FilteredSquare(const cv::Mat& image, cv::Point centre);

// Multiplies each channel of the 8-bit 3-channel image by its gain, rounded and saturated to
// 8 bits, in place (the header shares the caller's pixels).
void ScaleChannels(cv::Mat image, const cv::Vec3d& gains);

// Scales each channel of the 8-bit 3-channel image (in place: the header shares the caller's
// pixels) by the patch's grey over the patch's own mean of that channel (a channel the patch
// lacks is left as it is).
void BalanceTowardsGrey(cv::Mat image, const cv::Scalar& patchMean);

// The hue mode of an 8-bit plane, smoothed over the values within 2 of it.
int GetHModal(cv::Mat plane);

// Orders (value, count) pairs by count.
bool pred(const std::pair<int, int>& a, const std::pair<int, int>& b);
