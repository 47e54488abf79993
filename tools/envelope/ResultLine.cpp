/*
 * Reads the tab-separated lines that a sweep writes back into records, file by file and in order,
 * skipping lines with fewer than ten fields.
 */
#include "tools/envelope/ResultLine.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

std::vector<ResultLine> ReadResultLines(const std::vector<std::string>& files) {
  std::vector<ResultLine> lines;
  for (const std::string& file : files) {
    std::ifstream in(file);
    if (!in) throw std::invalid_argument("cannot read " + file);
    for (std::string text; std::getline(in, text);) {
      std::vector<std::string> f;
      std::istringstream fields(text);
      for (std::string field; std::getline(fields, field, '\t');) f.push_back(field);
      if (f.size() < 10) continue;
      // An empty last field yields no entry from getline, so a line without detail and command
      // splits into 11 fields; this restores the twelfth.
      f.resize(12);
      lines.push_back({f[0], f[1], f[2], f[6], f[7], f[10], f[11], std::stoi(f[3]), std::stoi(f[5]), std::stoi(f[8]),
                       std::stoi(f[9]), std::stod(f[4])});
    }
  }
  return lines;
}
