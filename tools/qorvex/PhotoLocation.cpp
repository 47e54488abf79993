#include "tools/qorvex/PhotoLocation.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <chrono>
#include <filesystem>

#include "analysis/core/ImageLibCompat.h"

cv::Mat ReadPhoto(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) throw PhotoError("cannot read " + path + ": no such file");
  if (std::filesystem::is_directory(path, ec)) throw PhotoError("cannot read " + path + ": it is a folder");
  cv::Mat bgr;
  try {
    bgr = cv::imread(path, compat::imreadFlags(cv::IMREAD_COLOR));
  } catch (const cv::Exception&) {
    bgr.release();
  }
  if (bgr.empty()) throw PhotoError("cannot read " + path + ": not a readable PNG or JPEG image");
  return bgr;
}

LocatedPhoto LocatePhoto(ImageLocation& dispatcher, const std::string& path, const std::optional<cv::Rect>& roi,
                         int requestType, bool draw) {
  LocatedPhoto photo;
  photo.path = path;
  photo.bgr = ReadPhoto(path);
  photo.requestType = requestType;
  const cv::Rect whole(0, 0, photo.bgr.cols, photo.bgr.rows);
  photo.roi = roi.value_or(whole);
  if (photo.roi.width <= 0 || photo.roi.height <= 0 || (photo.roi & whole) != photo.roi) {
    throw PhotoError(cv::format("region %d,%d,%d,%d lies outside the photo %s (%dx%d)", photo.roi.x, photo.roi.y,
                                photo.roi.width, photo.roi.height, path.c_str(), photo.bgr.cols, photo.bgr.rows));
  }
  cv::Mat rgba;
  cv::cvtColor(photo.bgr, rgba, cv::COLOR_BGR2RGBA);
  const auto start = std::chrono::steady_clock::now();
  try {
    photo.pass = RunPositionPass(dispatcher, rgba, photo.roi, requestType, draw);
  } catch (const cv::Exception& e) {
    std::string text = compat::describe(e);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    throw PhotoError("analysis of " + path + " failed: " + text);
  }
  photo.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  photo.paperType = dispatcher.paperType;
  photo.paperHeight = dispatcher.paperHeight;
  photo.score = dispatcher.score;
  photo.definition = dispatcher.GetDefinition();
  photo.paperColor = dispatcher.GetPaperColor();
  photo.negative = dispatcher.IsNegative();
  return photo;
}
