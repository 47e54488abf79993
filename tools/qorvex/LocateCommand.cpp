#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>

#include "tools/qorvex/CommandLine.h"
#include "tools/qorvex/Commands.h"
#include "tools/qorvex/PhotoList.h"
#include "tools/qorvex/PhotoReport.h"
#include "tools/qorvex/ReportFolder.h"
#include "tools/qorvex/StripGrading.h"
#include "tools/qorvex/VerdictReport.h"

namespace {

// Shown on standard error once a batch has taken more than a second. On a terminal it is one
// line, rewritten in place and erased before anything else is printed, so that it never runs
// into the results.
class Progress {
 public:
  explicit Progress(size_t total) : total_(total), start_(std::chrono::steady_clock::now()) {}
  void Update(size_t done) {
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    if (elapsed < 1.0) return;
    if (isatty(STDERR_FILENO)) {
      std::fprintf(stderr, "\rqorvex: %zu of %zu photos", done, total_);
      onScreen_ = true;
    } else {
      std::fprintf(stderr, "qorvex: %zu of %zu photos\n", done, total_);
    }
  }
  void Erase() {
    if (onScreen_) std::fprintf(stderr, "\r\033[K");
    onScreen_ = false;
  }
  ~Progress() { Erase(); }

 private:
  size_t total_;
  std::chrono::steady_clock::time_point start_;
  bool onScreen_ = false;
};

// Invalid UTF-8 in a file name becomes U+FFFD instead of ending the batch.
std::string jsonLine(const nlohmann::json& report) {
  return report.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace

int RunLocate(const std::vector<std::string>& words) {
  const CommandLine line =
      CommandLine::Parse(words, {"draw", "json"}, {"roi", "type", "out", "list", "max-megapixels"});
  ListedPhoto defaults;
  defaults.roi = ParseRoiOption(line);
  defaults.type = ParseTypeOption(line);
  const double maxMegapixels = ParseMaxMegapixelsOption(line);
  std::vector<ListedPhoto> jobs;
  for (const std::string& path : line.positional) {
    jobs.push_back(defaults);
    jobs.back().path = path;
  }
  if (line.Has("list")) {
    const std::vector<ListedPhoto> listed = PhotoList::Read(line.Get("list"), defaults);
    jobs.insert(jobs.end(), listed.begin(), listed.end());
  }
  if (jobs.empty()) throw UsageError("locate needs at least one photo");
  const bool json = line.Has("json");
  std::optional<std::filesystem::path> out;
  if (line.Has("out")) {
    out = line.Get("out");
    ReportFolder::Prepare(*out);
  }

  // One dispatcher for the whole batch, as the app's process keeps one.
  ImageLocation dispatcher;
  std::vector<nlohmann::json> reports;
  int failed = 0;
  Progress progress(jobs.size());
  for (size_t i = 0; i < jobs.size(); ++i) {
    const ListedPhoto& job = jobs[i];
    nlohmann::json report;
    try {
      if (!job.error.empty()) throw PhotoError(job.error);
      const LocatedPhoto photo = LocatePhoto(dispatcher, job.path, job.roi, job.type, line.Has("draw"), maxMegapixels);
      report = PhotoJson(photo);
      report["draw"] = line.Has("draw");
      const CaptureVerdict capture = CheckPhoto(photo.bgr, photo.roi, photo.requestType);
      report["capture"] = VerdictJson(capture);
      if (out) {
        report["images"] = WritePhotoImages(photo, dispatcher, *out, i);
        report.update(PadsJson(photo));
        report.update(GradingJson(photo, ItemTable::DefaultFor(photo.paperType, photo.paperColor)));
      }
      progress.Erase();
      if (json)
        std::cout << jsonLine(report);
      else
        std::cout << PhotoText(photo) << "capture check: " << VerdictText(capture);
    } catch (const PhotoError& e) {
      ++failed;
      // A photo a list names is found by its line there.
      const std::string error =
          job.error.empty() && job.line ? e.what() + std::string(" (") + job.where + ")" : e.what();
      report = {{"file", job.path}, {"error", error}};
      if (!job.error.empty() && job.line) report["line"] = job.line;  // the list's own line is what failed
      progress.Erase();
      std::cerr << "qorvex: " << error << "\n";
      if (json) std::cout << jsonLine(report);
    }
    std::cout.flush();
    reports.push_back(report);
    progress.Update(i + 1);
  }
  if (out) {
    WriteHtmlReport(*out, reports);
    progress.Erase();
    if (!json) std::cout << "report: " << (*out / "index.html").string() << "\n";
  }
  return failed ? EXIT_SOME_FAILED : 0;
}
