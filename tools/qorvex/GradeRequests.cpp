/*
 * Turns a file or standard input into a list of grading requests, each with its place in the
 * input. The text is read whole and parsed as one JSON document; only when that fails is it tried
 * as JSON Lines. Failures become entries with an error text, so the caller handles bad input in
 * the same loop as good. Whether a request has the right fields is left to the caller.
 */
#include "tools/qorvex/GradeRequests.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

namespace {

using nlohmann::json;

// "line L, column C" of a byte offset: the parser's own message names its internals.
std::string positionOf(const std::string& text, size_t byte) {
  const std::string before = text.substr(0, std::min(byte, text.size()));
  const size_t newline = before.rfind('\n');
  const size_t line = 1 + std::count(before.begin(), before.end(), '\n');
  const size_t column = 1 + (newline == std::string::npos ? before.size() : before.size() - newline - 1);
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

GradeEntry failed(const std::string& name, const std::string& error) { return {name, {{"file", name}}, json(), error}; }

// Reads the whole input; sets problem when it cannot be read.
std::string readAll(const std::string& file, std::string& problem) {
  if (file == "-") return std::string(std::istreambuf_iterator<char>(std::cin), {});
  std::error_code ec;
  // The error_code overloads are used so that a path that cannot be examined does not throw.
  if (!std::filesystem::exists(file, ec))
    problem = "no such file";
  else if (std::filesystem::is_directory(file, ec))
    problem = "it is a folder";
  if (!problem.empty()) return "";
  std::ifstream in(file, std::ios::binary);
  if (!in) problem = std::strerror(errno);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<GradeEntry> jsonLines(const std::string& name, const std::string& text) {
  std::vector<GradeEntry> entries;
  std::istringstream lines(text);
  std::string line;
  // Blank lines are skipped but still counted, so the numbers match the file as an editor shows
  // it.
  for (int number = 1; std::getline(lines, line); ++number) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    GradeEntry entry{name + ", line " + std::to_string(number), {{"file", name}, {"line", number}}, json(), ""};
    try {
      entry.request = json::parse(line);
    } catch (const json::parse_error& e) {
      // The parser counts bytes from 1, so its value is already a column. Input that ends too
      // early is reported one past the end, hence the limit to the line's length.
      entry.error =
          entry.where + ", column " + std::to_string(std::min<size_t>(e.byte, line.size())) + ": not valid JSON";
    }
    entries.push_back(entry);
  }
  return entries;
}

}  // namespace

std::vector<GradeEntry> GradeRequests::Read(const std::string& file) {
  const std::string name = file == "-" ? "standard input" : file;
  std::string problem;
  const std::string text = readAll(file, problem);
  if (!problem.empty()) return {failed(name, "cannot read " + name + ": " + problem)};
  json document;
  try {
    document = json::parse(text);
  } catch (const json::parse_error& e) {
    // Several objects one a line are JSON Lines; anything else is one document with a mistake.
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {failed(name, name + ": empty, no request in it")};
    const size_t end = text.find('\n', first);
    // JSON Lines is assumed only if the first line with content is a complete object by itself. An
    // object spread over several lines begins with something like "{" alone, which is not
    // accepted, so its mistake is reported by position.
    if (text[first] == '{' &&
        json::accept(text.substr(first, end == std::string::npos ? std::string::npos : end - first)))
      return jsonLines(name, text);
    // positionOf wants an offset from 0 and the parser counts from 1; the test for 0 keeps the
    // unsigned subtraction from wrapping.
    return {failed(name, name + ", " + positionOf(text, e.byte == 0 ? 0 : e.byte - 1) + ": not valid JSON")};
  }
  if (!document.is_array()) return {{name, {{"file", name}}, document, ""}};
  std::vector<GradeEntry> entries;
  // Entries are numbered from 1. An empty array gives no entries at all, and so no failure.
  for (size_t i = 0; i < document.size(); ++i)
    entries.push_back({name + ", entry " + std::to_string(i + 1), {{"file", name}, {"entry", i + 1}}, document[i], ""});
  return entries;
}
