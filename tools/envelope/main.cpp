// envelope: where each locator stops working under each camera factor (scripts/envelope.sh).
#include <opencv2/core/utils/logger.hpp>

#include <malloc.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "tools/envelope/EnvelopeReport.h"
#include "tools/envelope/EnvelopeShot.h"
#include "tools/envelope/EnvelopeSweep.h"

namespace {

const char* USAGE =
    "usage:\n"
    "  envelope run [--series I [--unchanged LINES]] [--photos N] [--family F,...] [--factor X,...] [--size WxH,...]\n"
    "      (lines on stdout; LINES: the output of the unchanged photos' jobs, which the series that start unchanged "
    "read)\n"
    "  envelope series [--jobs series|unchanged] [the options of run]\n"
    "      (the indices of the series' jobs, or of the unchanged photos', in the order to run them in parallel)\n"
    "  envelope report --docs DIR [--readme README.md] RESULTS...   (DIR/envelope.md, DIR/envelope/FAMILY.dat and "
    ".gp)\n"
    "  envelope photo --family F --factor X --value V --size WxH --index I [--out PHOTO.png]\n";

std::vector<std::string> split(const std::string& text, char by) {
  std::vector<std::string> parts;
  std::istringstream in(text);
  for (std::string part; std::getline(in, part, by);) parts.push_back(part);
  return parts;
}

cv::Size parseSize(const std::string& text) {
  int w = 0, h = 0;
  if (std::sscanf(text.c_str(), "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0)
    throw std::invalid_argument("size '" + text + "': WxH");
  return {w, h};
}

// --name value pairs; the rest in order.
struct Arguments {
  std::map<std::string, std::string> options;
  std::vector<std::string> rest;
  Arguments(int argc, char** argv, int from) {
    for (int i = from; i < argc; ++i) {
      if (std::strncmp(argv[i], "--", 2) == 0) {
        if (i + 1 >= argc) throw std::invalid_argument(std::string(argv[i]) + " needs a value");
        options[argv[i] + 2] = argv[i + 1];
        ++i;
      } else {
        rest.emplace_back(argv[i]);
      }
    }
  }
  std::string Get(const std::string& name, const std::string& otherwise = "") const {
    auto it = options.find(name);
    if (it != options.end()) return it->second;
    if (otherwise.empty()) throw std::invalid_argument("--" + name + " is missing");
    return otherwise;
  }
};

SweepOptions sweepOptions(const Arguments& a) {
  SweepOptions options;
  options.photos = std::stoi(a.Get("photos", "20"));
  if (a.options.count("family")) options.families = split(a.Get("family"), ',');
  if (a.options.count("factor")) options.factors = split(a.Get("factor"), ',');
  if (a.options.count("size")) {
    options.sizes.clear();
    for (const std::string& s : split(a.Get("size"), ',')) options.sizes.push_back(parseSize(s));
  }
  if (a.options.count("series")) options.series = std::stoi(a.Get("series"));
  if (a.options.count("unchanged")) options.unchangedResults = {a.Get("unchanged")};
  return options;
}

bool jobKind(const std::string& jobs) {
  if (jobs != "series" && jobs != "unchanged") throw std::invalid_argument("--jobs series|unchanged");
  return jobs == "unchanged";
}

int series(const Arguments& a) {
  for (int i : SeriesOrder(sweepOptions(a), jobKind(a.Get("jobs", "series")))) std::printf("%d\n", i);
  return 0;
}

int run(const Arguments& a) {
  const SweepOptions options = sweepOptions(a);
  // One sweep process per core: the image library's own threads would only contend. Photo-sized
  // buffers stay with the process (no mapping of their own) instead of being mapped afresh for
  // every photo.
  cv::setNumThreads(1);
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  RunSweep(options, stdout);
  return 0;
}

int photo(const Arguments& a) {
  const EnvelopeShot shot{&FindEnvelopeFamily(a.Get("family")), &FindEnvelopeFactor(a.Get("factor")),
                          std::stod(a.Get("value")), parseSize(a.Get("size")), std::stoi(a.Get("index"))};
  const ShotResult r = RunShot(shot, a.options.count("out") ? a.Get("out") : "");
  for (const auto& [name, j] : {std::make_pair("request", r.request), std::make_pair("automatic", r.automatic)})
    std::printf("%-9s %-7s code %d, paper type %d%s%s\n", name, VerdictName(j.verdict), j.code, j.paperType,
                j.detail.empty() ? "" : ": ", j.detail.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  cv::utils::logging::setLogLevel(cv::utils::logging::LOG_LEVEL_ERROR);
  try {
    const std::string command = argc > 1 ? argv[1] : "";
    const Arguments a(argc, argv, 2);
    if (command == "run") return run(a);
    if (command == "photo") return photo(a);
    if (command == "series") return series(a);
    if (command == "report")
      return WriteEnvelopeReport(a.Get("docs"), a.options.count("readme") ? a.Get("readme") : "", a.rest);
  } catch (const std::invalid_argument& e) {
    std::cerr << "envelope: " << e.what() << "\n";
  }
  std::cerr << USAGE;
  return 2;
}
