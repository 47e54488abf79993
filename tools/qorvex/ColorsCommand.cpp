// Locates, then reads the pad colours at the located points as GetHsvLabVals does.
#include <opencv2/imgproc.hpp>

#include <cstdio>
#include <iostream>

#include "analysis/jni/PadColours.h"
#include "tools/qorvex/CommandLine.h"
#include "tools/qorvex/Commands.h"
#include "tools/qorvex/PhotoLocation.h"
#include "tools/qorvex/ResultCodes.h"

namespace {

// GetHsvLabVals reads at most 16 points: the pads, then the white reference.
constexpr int MAX_POINTS = 16;

}  // namespace

int RunColors(const std::vector<std::string>& words) {
  const CommandLine line = CommandLine::Parse(words, {}, {"roi", "type"});
  if (line.positional.size() != 1) throw UsageError("colors needs one photo");
  ImageLocation dispatcher;
  LocatedPhoto photo;
  try {
    photo = LocatePhoto(dispatcher, line.positional[0], ParseRoiOption(line), ParseTypeOption(line), false);
  } catch (const PhotoError& e) {
    std::cerr << "qorvex: " << e.what() << "\n";
    return EXIT_SOME_FAILED;
  }
  const int code = static_cast<int>(photo.pass.colour[3]);
  if (photo.paperType == 0 || photo.pass.points.size() < 2) {
    std::cerr << "qorvex: " << photo.path << ": not located (code " << code << ": "
              << DescribeResultCode(photo.requestType, photo.paperType, code) << "), no pads to read\n";
    return EXIT_SOME_FAILED;
  }

  // The points are in the region's coordinates; the region comes back blue first.
  cv::Mat regionRgba;
  cv::cvtColor(photo.pass.region, regionRgba, cv::COLOR_BGRA2RGBA);
  cv::Mat points = cv::Mat::zeros(2, MAX_POINTS, CV_32SC1);
  const int count = std::min<int>(MAX_POINTS, static_cast<int>(photo.pass.points.size()));
  // The white reference is always the last point, also when the pads are more than 15.
  for (int i = 0; i < count; ++i) {
    const cv::Point& p = i + 1 == count ? photo.pass.points.back() : photo.pass.points[i];
    points.at<int>(0, i) = p.x;
    points.at<int>(1, i) = p.y;
  }
  cv::Mat output = cv::Mat::zeros(count - 1, 6, CV_32FC1);
  try {
    ReadHsvLabVals(points, regionRgba, output);
  } catch (const cv::Exception&) {
    std::cerr << "qorvex: " << photo.path << ": a pad lies too close to the region's edge to be read\n";
    return EXIT_SOME_FAILED;
  }
  std::cout << photo.path << ": " << FamilyName(photo.paperType) << ", " << count - 1
            << " pads, white reference at (" << points.at<int>(0, count - 1) << ", " << points.at<int>(1, count - 1)
            << ")\n";
  std::printf("(8-bit encodings: hue 0-179, L* scaled to 0-255, a* and b* plus 128)\n");
  std::printf("%4s %6s %6s %6s %7s %7s %7s %10s\n", "pad", "hue", "sat", "value", "L", "a", "b", "at");
  for (int i = 0; i < count - 1; ++i) {
    const float* row = output.ptr<float>(i);
    std::printf("%4d %6.0f %6.1f %6.1f %7.1f %7.1f %7.1f %4d,%-5d\n", i + 1, row[0], row[1], row[2], row[3], row[4],
                row[5], points.at<int>(0, i), points.at<int>(1, i));
  }
  return 0;
}
