/*
 * Parses the envelope's tab-separated lines into a map from family, size text and factor to a step
 * index, which RequestEdge looks up. Read opens the path and hands the stream to Parse. Automatic
 * lines are checked like request lines but not stored.
 */
#include "tests/capture/EnvelopeEdges.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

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
    size_t used = 0;
    const bool sized = fields.size() == 6 && std::sscanf(fields[1].c_str(), "%dx%d", &width, &height) == 2;
    int edge = -2;
    try {
      // stoi throws invalid_argument or out_of_range, both logic_errors; -2 then fails the range
      // check below.
      if (sized) edge = std::stoi(fields[4], &used);
    } catch (const std::logic_error&) {
      edge = -2;
    }
    // The order matters: sized guards the access to fields 3 and 4. Comparing used refuses
    // trailing text, so "3x" (1 of 2 characters read) throws.
    if (!sized || used != fields[4].size() || edge < -1 || (fields[3] != "request" && fields[3] != "automatic"))
      throw std::invalid_argument("envelope edges, line " + std::to_string(number) +
                                  ": want family, WxH, factor, request|automatic, step index >= -1, value");
    if (fields[3] == "request") edges.request_[{fields[0], fields[1], fields[2]}] = edge;
  }
  return edges;
}

std::optional<EnvelopeEdges> EnvelopeEdges::Read(const std::string& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  return Parse(in);
}

std::optional<int> EnvelopeEdges::RequestEdge(const std::string& family, int width, int height,
                                              const std::string& factor) const {
  // The size must be spelled as in the file, such as 1920x1080.
  const auto it = request_.find({family, std::to_string(width) + "x" + std::to_string(height), factor});
  if (it == request_.end()) return std::nullopt;
  return it->second;
}
