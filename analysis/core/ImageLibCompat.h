// The image library's 3.0 behaviour on the 4.6 library we build against. Every place where
// the two differ for a call this system makes is adapted here, and only here.
#pragma once

#include <opencv2/core.hpp>

#include <string>
#include <vector>

namespace compat {

// Minimum-area rotated rectangle as 3.0 computed it: rotating calipers over the clockwise
// hull, angle in [-90, 0) for a proper rectangle, (length, 0) with the direction in
// (-180, 180] for two points or a line. 4.6 returns (0, 90] and differs in the truncated
// centres and sizes for about one contour in nine.
cv::RotatedRect minAreaRect(const std::vector<cv::Point>& points);
cv::RotatedRect minAreaRect(const std::vector<cv::Point2f>& points);

// Sets the outermost one-pixel frame of the image to 0, as 3.0's contour search did in place.
void clearFrame(cv::Mat& image);

// Contour search as 3.0 did it: the image's frame is cleared first (on the image itself), so
// a blob touching the image edge is traced one pixel inside the edge.
void findContours(cv::Mat& image, std::vector<std::vector<cv::Point>>& contours, std::vector<cv::Vec4i>& hierarchy,
                  int mode, int method, cv::Point offset = cv::Point());
void findContours(cv::Mat& image, std::vector<std::vector<cv::Point>>& contours, int mode, int method,
                  cv::Point offset = cv::Point());

// The exception text in 3.0's form: "<file>:<line>: error: (<code>) <err> in function <func>\n".
std::string describe(const cv::Exception& e);

// Colour conversion with 3.0's source checks: the codes that add, drop or swap channels of
// colour images (0 ... 5) took only 3- or 4-channel sources; 4.6 also takes a grey one.
void cvtColor(const cv::Mat& src, cv::Mat& dst, int code, int dstChannels = 0);

// imread flags with 3.0's handling of the orientation tag: pixels as stored.
int imreadFlags(int flags);

// Premultiplied RGBA to straight RGBA as 3.0 did it: (c*255 + a/2)/a kept modulo 256 (no
// saturation for invalid pixels whose colour exceeds alpha); alpha 0 gives 0.
void premultipliedToStraight(const cv::Mat& src, cv::Mat& dst);

}  // namespace compat
