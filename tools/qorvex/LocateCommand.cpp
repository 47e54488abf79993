#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>

#include "tools/qorvex/CommandLine.h"
#include "tools/qorvex/Commands.h"
#include "tools/qorvex/PhotoReport.h"

namespace {

// Shown on standard error once a batch has taken more than a second.
class Progress {
 public:
  explicit Progress(size_t total) : total_(total), start_(std::chrono::steady_clock::now()) {}
  void Update(size_t done) {
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    if (elapsed < 1.0) return;
    shown_ = true;
    if (isatty(STDERR_FILENO))
      std::fprintf(stderr, "\rqorvex: %zu of %zu photos", done, total_);
    else
      std::fprintf(stderr, "qorvex: %zu of %zu photos\n", done, total_);
  }
  ~Progress() {
    if (shown_ && isatty(STDERR_FILENO)) std::fprintf(stderr, "\n");
  }

 private:
  size_t total_;
  std::chrono::steady_clock::time_point start_;
  bool shown_ = false;
};

}  // namespace

int RunLocate(const std::vector<std::string>& words) {
  const CommandLine line = CommandLine::Parse(words, {"draw", "json"}, {"roi", "type", "out"});
  if (line.positional.empty()) throw UsageError("locate needs at least one photo");
  const std::optional<cv::Rect> roi = ParseRoiOption(line);
  const int type = ParseTypeOption(line);
  const bool json = line.Has("json");
  std::optional<std::filesystem::path> out;
  if (line.Has("out")) {
    out = line.Get("out");
    std::error_code ec;
    std::filesystem::create_directories(*out, ec);
    if (ec) throw UsageError("cannot create folder " + out->string() + ": " + ec.message());
  }

  // One dispatcher for the whole batch, as the app's process keeps one.
  ImageLocation dispatcher;
  std::vector<nlohmann::json> reports;
  int failed = 0;
  Progress progress(line.positional.size());
  for (size_t i = 0; i < line.positional.size(); ++i) {
    const std::string& path = line.positional[i];
    nlohmann::json report;
    try {
      const LocatedPhoto photo = LocatePhoto(dispatcher, path, roi, type, line.Has("draw"));
      report = PhotoJson(photo);
      if (out) report["images"] = WritePhotoImages(photo, dispatcher, *out, i);
      if (json)
        std::cout << report.dump() << "\n";
      else
        std::cout << PhotoText(photo);
    } catch (const PhotoError& e) {
      ++failed;
      report = {{"file", path}, {"error", e.what()}};
      std::cerr << "qorvex: " << e.what() << "\n";
      if (json) std::cout << report.dump() << "\n";
    }
    std::cout.flush();
    reports.push_back(report);
    progress.Update(i + 1);
  }
  if (out) {
    WriteHtmlReport(*out, reports);
    if (!json) std::cout << "report: " << (*out / "index.html").string() << "\n";
  }
  return failed ? EXIT_SOME_FAILED : 0;
}
