/*
 * Splits the command words into positional words, flags and options, then turns option text into
 * checked numbers, a region, a request type or a size limit. Parse comes first and knows only
 * names; the option functions read their text from its result and apply the default when the
 * option is absent. Numbers pass through one strict parser, and a mistake at either stage is
 * thrown as UsageError.
 */
#include "tools/qorvex/CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "analysis/core/StripVocabulary.h"
#include "tools/qorvex/PhotoLocation.h"

CommandLine CommandLine::Parse(const std::vector<std::string>& words, const std::set<std::string>& flagNames,
                               const std::set<std::string>& optionNames) {
  CommandLine line;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& word = words[i];
    // Only a word with two leading dashes and something after them is an option; "-", "-x" and a
    // bare "--" stay positional.
    if (word.rfind("--", 0) != 0 || word == "--") {
      line.positional.push_back(word);
      continue;
    }
    const std::string name = word.substr(2);
    if (flagNames.count(name)) {
      line.flags.insert(name);
    } else if (optionNames.count(name)) {
      if (i + 1 >= words.size()) throw UsageError("option --" + name + " needs a value");
      // The next word is taken whatever it looks like, so "--roi -5,0,10,10" works and "--roi
      // --json" makes "--json" the value. A repeated option keeps its last value.
      line.options[name] = words[++i];
    } else {
      throw UsageError("unknown option " + word);
    }
  }
  return line;
}

// Looks in options alone: for a flag that was given, Has is true but Get still returns the
// fallback.
std::string CommandLine::Get(const std::string& name, const std::string& fallback) const {
  auto it = options.find(name);
  return it == options.end() ? fallback : it->second;
}

namespace {

double parseNumber(const std::string& text, const std::string& what) {
  if (text.empty()) throw UsageError(what + ": empty number");
  // strtod sets errno on a range error but does not clear it, so an older value would look like a
  // failure.
  errno = 0;
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // Each test stops a different input: errno "1e999", the end pointer "12x", and isfinite "inf" or
  // "nan", which strtod accepts.
  if (errno != 0 || end != text.c_str() + text.size() || !std::isfinite(value))
    throw UsageError(what + ": '" + text + "' is not a number");
  return value;
}

}  // namespace

std::vector<double> ParseNumbers(const std::string& text, const std::string& what, size_t expectedCount) {
  std::vector<double> numbers;
  size_t start = 0;
  while (true) {
    const size_t comma = text.find(',', start);
    // At the last number comma is npos, and the huge count makes substr take the rest. A trailing
    // comma leaves an empty piece, which parseNumber refuses.
    numbers.push_back(parseNumber(text.substr(start, comma - start), what));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (expectedCount && numbers.size() != expectedCount)
    throw UsageError(what + ": expected " + std::to_string(expectedCount) + " comma-separated numbers, got " +
                     std::to_string(numbers.size()));
  return numbers;
}

int ParseInt(const std::string& text, const std::string& what) {
  const double value = parseNumber(text, what);
  // The limit of 1e9 keeps the cast within int. The value is tested and not its spelling, so "3.0"
  // and "1e3" pass as 3 and 1000.
  if (value != std::floor(value) || std::abs(value) > 1e9)
    throw UsageError(what + ": '" + text + "' is not a whole number");
  return static_cast<int>(value);
}

std::optional<cv::Rect> ParseRoiOption(const CommandLine& line) {
  if (!line.Has("roi")) return std::nullopt;
  const std::vector<double> v = ParseNumbers(line.Get("roi"), "--roi X,Y,W,H", 4);
  // Tested before the casts below, so that each value fits an int and loses no fraction.
  for (double x : v)
    if (std::abs(x) > 1e9 || x != std::floor(x)) throw UsageError("--roi X,Y,W,H: whole numbers only");
  return cv::Rect(static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]), static_cast<int>(v[3]));
}

int ParseTypeOption(const CommandLine& line) {
  const std::string name = line.Get("type", "any");
  const int type = RequestTypeFromName(name);
  if (type < 0)
    throw UsageError("unknown --type '" + name +
                     "' (any, eleven-pad, dry-chemistry, gold-green, gold-yellow, gold-blue)");
  return type;
}

double ParseMaxMegapixelsOption(const CommandLine& line) {
  if (!line.Has("max-megapixels")) return DEFAULT_MAX_MEGAPIXELS;
  // The count of 1 makes the [0] valid and refuses "12,5" as two numbers.
  const double limit = ParseNumbers(line.Get("max-megapixels"), "--max-megapixels", 1)[0];
  if (limit <= 0) throw UsageError("--max-megapixels: a number of megapixels above 0");
  return limit;
}
