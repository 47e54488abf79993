/*
 * Turns a tab-separated table of envelope steps into a map from family, size text and factor to
 * the first and last step held. Read opens the path and leaves the stream to Parse, which checks
 * each row and stores those marked request. RequestHeld then looks a row up by the same three-part
 * key.
 */
#include "tools/capture/EnvelopeEdges.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace {

// A step index of the file: -1 or more, nothing for anything else.
std::optional<int> stepIndex(const std::string& field) {
  size_t used = 0;
  try {
    const int index = std::stoi(field, &used);
    // Comparing used with the length refuses trailing text: "3x" converts to 3 with one character
    // used of two.
    if (used == field.size() && index >= -1) return index;
  } catch (const std::logic_error&) {
  }
  return std::nullopt;
}

}  // namespace

EnvelopeEdges EnvelopeEdges::Parse(std::istream& in) {
  EnvelopeEdges edges;
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> fields;
    std::istringstream split(line);
    for (std::string f; std::getline(split, f, '\t');) fields.push_back(f);
    int width = 0, height = 0;
    const bool sized = fields.size() == 8 && std::sscanf(fields[1].c_str(), "%dx%d", &width, &height) == 2;
    const std::optional<int> first = sized ? stepIndex(fields[4]) : std::nullopt;
    const std::optional<int> last = sized ? stepIndex(fields[5]) : std::nullopt;
    // Both indices must be -1 or neither: -1 and -1 pass, -1 and 3 fail, as do 4 and 2.
    const bool run = first && last && (*first < 0) == (*last < 0) && *first <= *last;
    if (!run || (fields[3] != "request" && fields[3] != "automatic"))
      throw std::invalid_argument("envelope edges, line " + std::to_string(number) +
                                  ": want family, WxH, factor, request|automatic, first and last step index (both -1 "
                                  "or 0 <= first <= last), their values");
    // Automatic rows are validated but not stored; a repeated key takes the later row.
    if (fields[3] == "request") edges.request_[{fields[0], fields[1], fields[2]}] = HeldSteps{*first, *last};
  }
  return edges;
}

// Nothing comes back when the file cannot be opened; a malformed row throws from Parse instead.
std::optional<EnvelopeEdges> EnvelopeEdges::Read(const std::string& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  return Parse(in);
}

std::optional<HeldSteps> EnvelopeEdges::RequestHeld(const std::string& family, int width, int height,
                                                    const std::string& factor) const {
  const auto it = request_.find({family, std::to_string(width) + "x" + std::to_string(height), factor});
  if (it == request_.end()) return std::nullopt;
  return it->second;
}
