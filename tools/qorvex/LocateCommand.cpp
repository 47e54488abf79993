#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <sstream>

#include "tools/qorvex/CommandLine.h"
#include "tools/qorvex/Commands.h"
#include "tools/qorvex/PhotoReport.h"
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

struct Job {
  std::string path;
  std::optional<cv::Rect> roi;
  int type;
};

// --list FILE: one photo a line, "PHOTO [--type T] [--roi X,Y,W,H]", with the command's
// options as defaults; relative paths are taken from the list's folder. Blank lines and lines
// starting with # are skipped.
std::vector<Job> jobsFromList(const std::string& file, const Job& defaults) {
  std::ifstream in(file);
  if (!in) throw UsageError("cannot read the list " + file);
  const std::filesystem::path folder = std::filesystem::path(file).parent_path();
  std::vector<Job> jobs;
  std::string text;
  for (int number = 1; std::getline(in, text); ++number) {
    std::istringstream words(text);
    std::vector<std::string> parts{std::istream_iterator<std::string>(words), {}};
    if (parts.empty() || parts[0][0] == '#') continue;
    const std::string where = file + ", line " + std::to_string(number);
    CommandLine line;
    try {
      line = CommandLine::Parse(parts, {}, {"roi", "type"});
    } catch (const UsageError& e) {
      throw UsageError(where + ": " + e.what());
    }
    if (line.positional.size() != 1) throw UsageError(where + ": one photo a line");
    Job job = defaults;
    const std::filesystem::path photo = line.positional[0];
    job.path = (photo.is_relative() && !folder.empty() ? folder / photo : photo).string();
    try {
      if (line.Has("roi")) job.roi = ParseRoiOption(line);
      if (line.Has("type")) job.type = ParseTypeOption(line);
    } catch (const UsageError& e) {
      throw UsageError(where + ": " + e.what());
    }
    jobs.push_back(job);
  }
  return jobs;
}

}  // namespace

int RunLocate(const std::vector<std::string>& words) {
  const CommandLine line = CommandLine::Parse(words, {"draw", "json"}, {"roi", "type", "out", "list"});
  const Job defaults{"", ParseRoiOption(line), ParseTypeOption(line)};
  std::vector<Job> jobs;
  for (const std::string& path : line.positional) jobs.push_back({path, defaults.roi, defaults.type});
  if (line.Has("list")) {
    const std::vector<Job> listed = jobsFromList(line.Get("list"), defaults);
    jobs.insert(jobs.end(), listed.begin(), listed.end());
  }
  if (jobs.empty()) throw UsageError("locate needs at least one photo");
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
  Progress progress(jobs.size());
  for (size_t i = 0; i < jobs.size(); ++i) {
    const std::string& path = jobs[i].path;
    nlohmann::json report;
    try {
      const LocatedPhoto photo = LocatePhoto(dispatcher, path, jobs[i].roi, jobs[i].type, line.Has("draw"));
      report = PhotoJson(photo);
      const CaptureVerdict capture = CheckPhoto(photo.bgr, photo.roi, photo.requestType);
      report["capture"] = VerdictJson(capture);
      if (out) {
        report["images"] = WritePhotoImages(photo, dispatcher, *out, i);
        report.update(PadsJson(photo));
        report.update(GradingJson(photo, ItemTable::DefaultFor(photo.paperType, photo.paperColor)));
      }
      progress.Erase();
      if (json)
        std::cout << report.dump() << "\n";
      else
        std::cout << PhotoText(photo) << "capture check: " << VerdictText(capture);
    } catch (const PhotoError& e) {
      ++failed;
      report = {{"file", path}, {"error", e.what()}};
      progress.Erase();
      std::cerr << "qorvex: " << e.what() << "\n";
      if (json) std::cout << report.dump() << "\n";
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
