// The requests `grade --json` reads: one JSON object, an array of them, or JSON Lines (one
// object a line, as `locate --json` writes its records), from a file or standard input ("-").
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

struct GradeEntry {
  std::string where;       // for messages: "FILE, entry 2" or "FILE, line 3"
  nlohmann::json place;    // the same for output: {"file", "entry"} or {"file", "line"}
  nlohmann::json request;  // the entry as read
  std::string error;       // the full message, where included, when the entry (or the input) cannot be read
};

class GradeRequests {
 public:
  // Never throws: a file that cannot be read or is no JSON at all is one entry with its error.
  static std::vector<GradeEntry> Read(const std::string& file);
};
