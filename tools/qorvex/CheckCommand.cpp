// qorvex check: whether each photo can be read, and if not what to change: the capture check, then
// a location pass of the type whose pads are confirmed on the photo.
#include <chrono>
#include <iostream>
#include <stdexcept>

#include "tools/qorvex/CommandLine.h"
#include "tools/qorvex/Commands.h"
#include "tools/qorvex/PhotoLocation.h"
#include "tools/qorvex/VerdictReport.h"

int RunCheck(const std::vector<std::string>& words) {
  const CommandLine line = CommandLine::Parse(words, {"json"}, {"roi", "type", "max-megapixels"});
  if (line.positional.empty()) throw UsageError("check needs at least one photo");
  const std::optional<cv::Rect> roi = ParseRoiOption(line);
  const int type = ParseTypeOption(line);
  const double maxMegapixels = ParseMaxMegapixelsOption(line);
  int failed = 0;
  for (const std::string& path : line.positional) {
    try {
      const cv::Mat bgr = ReadPhoto(path, maxMegapixels);
      const auto start = std::chrono::steady_clock::now();
      const CaptureVerdict verdict = CheckPhotoAndPass(bgr, roi.value_or(cv::Rect(0, 0, bgr.cols, bgr.rows)), type);
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      if (line.Has("json")) {
        nlohmann::json report = {{"file", path}};
        report.update(VerdictJson(verdict));
        report["seconds"] = seconds;
        std::cout << report.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
      } else {
        std::cout << path << ": " << VerdictText(verdict);
      }
    } catch (const PhotoError& e) {
      ++failed;
      std::cerr << "qorvex: " << e.what() << "\n";
    } catch (const std::invalid_argument& e) {
      ++failed;
      std::cerr << "qorvex: " << path << ": " << e.what() << "\n";
    }
  }
  return failed ? EXIT_SOME_FAILED : 0;
}
