/*
 * Splits the command line into named options and the remaining arguments, and turns the options
 * into numbers, sizes or a sweep selection on request. Values stay text until a getter parses
 * them, so a malformed number or size throws only when it is asked for.
 */
#include "tools/envelope/SweepArguments.h"

#include <cstdio>
#include <cstring>
#include <sstream>
#include <stdexcept>

namespace {

// An empty text gives no parts, and a trailing separator adds none.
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

}  // namespace

SweepArguments::SweepArguments(int argc, char** argv, int from) {
  for (int i = from; i < argc; ++i) {
    if (std::strncmp(argv[i], "--", 2) == 0) {
      if (i + 1 >= argc) throw std::invalid_argument(std::string(argv[i]) + " needs a value");
      // The next argument is taken as the value even if it starts with dashes; a repeated option
      // keeps its last value.
      options[argv[i] + 2] = argv[i + 1];
      ++i;
    } else {
      rest.emplace_back(argv[i]);
    }
  }
}

std::string SweepArguments::Get(const std::string& name, const std::string& otherwise) const {
  const auto it = options.find(name);
  if (it != options.end()) return it->second;
  // An empty fallback marks the option as required.
  if (otherwise.empty()) throw std::invalid_argument("--" + name + " is missing");
  return otherwise;
}

int SweepArguments::GetInt(const std::string& name, int otherwise) const {
  return Has(name) ? std::stoi(Get(name)) : otherwise;
}

cv::Size SweepArguments::GetSize(const std::string& name) const { return parseSize(Get(name)); }

SweepOptions SweepArguments::Selection(SweepOptions defaults) const {
  if (Has("family")) defaults.families = split(Get("family"), ',');
  if (Has("factor")) defaults.factors = split(Get("factor"), ',');
  if (Has("size")) {
    // Sizes given replace the defaults instead of adding to them; options not given leave their
    // defaults as they are.
    defaults.sizes.clear();
    for (const std::string& s : split(Get("size"), ',')) defaults.sizes.push_back(parseSize(s));
  }
  return defaults;
}
