// Small argument parsing for the desktop tool: positional words and --name value options.
#pragma once

#include <opencv2/core.hpp>

#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

// A mistake in the command line; the message is shown to the person as it is.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct CommandLine {
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;
  std::set<std::string> flags;

  // flagNames take no value; every other --name takes the next word.
  static CommandLine Parse(const std::vector<std::string>& words, const std::set<std::string>& flagNames,
                           const std::set<std::string>& optionNames);

  bool Has(const std::string& name) const { return options.count(name) || flags.count(name); }
  std::string Get(const std::string& name, const std::string& fallback = "") const;
};

// Comma-separated numbers; the count must match when expectedCount > 0.
std::vector<double> ParseNumbers(const std::string& text, const std::string& what, size_t expectedCount = 0);
int ParseInt(const std::string& text, const std::string& what);

// --roi X,Y,W,H, or nothing when absent (the whole photo).
std::optional<cv::Rect> ParseRoiOption(const CommandLine& line);
// --type NAME as a request type; "any" when absent.
int ParseTypeOption(const CommandLine& line);
// --max-megapixels M, a number above 0; DEFAULT_MAX_MEGAPIXELS when absent.
double ParseMaxMegapixelsOption(const CommandLine& line);
