/*
 * Turns a list file into batch entries, one for each line that is neither blank nor a comment.
 * Read sends each such line through SplitLine and CommandLine::Parse, then lets the options found
 * there replace the defaults. A UsageError on the way is kept in that line's entry, and a list
 * that cannot be opened gives a single entry holding the problem.
 */
#include "tools/qorvex/PhotoList.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "tools/qorvex/CommandLine.h"

std::vector<std::string> PhotoList::SplitLine(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  char quote = 0;
  for (char c : text) {
    if (quote) {
      if (c == quote)
        quote = 0;
      else
        word += c;
    } else if (c == '"' || c == '\'') {
      quote = c;
      // An opening quote starts a word by itself, so an empty pair of quotes gives an empty word.
      // Text touching a quote joins it: a"b c"d is the one word ab cd.
      inWord = true;
    } else if (std::isspace(static_cast<unsigned char>(c))) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (quote) throw UsageError(std::string("a quote (") + quote + ") is not closed");
  if (inWord) words.push_back(word);
  return words;
}

std::vector<ListedPhoto> PhotoList::Read(const std::string& file, const ListedPhoto& defaults) {
  std::error_code ec;
  const char* problem = !std::filesystem::exists(file, ec)        ? "no such file"
                        : std::filesystem::is_directory(file, ec) ? "it is a folder"
                                                                  : nullptr;
  std::ifstream in;
  if (!problem) {
    in.open(file);
    if (!in) problem = std::strerror(errno);
  }
  if (problem) {
    ListedPhoto unread = defaults;
    unread.path = file;
    unread.error = "cannot read the list " + file + ": " + problem;
    return {unread};
  }
  const std::filesystem::path folder = std::filesystem::path(file).parent_path();
  std::vector<ListedPhoto> photos;
  std::string text;
  // Skipped lines are counted too, so the number is the line's place in the file.
  for (int number = 1; std::getline(in, text); ++number) {
    // Counting \r as blank lets an empty line with a Windows line end be skipped.
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos || text[first] == '#') continue;
    ListedPhoto photo = defaults;
    photo.line = number;
    photo.where = file + ", line " + std::to_string(number);
    try {
      const CommandLine line = CommandLine::Parse(SplitLine(text), {}, {"roi", "type"});
      if (line.positional.size() != 1)
        throw UsageError(line.positional.empty() ? "no photo named" : "one photo a line (quote a name with spaces)");
      const std::filesystem::path named = line.positional[0];
      // In the list batch/list.txt, a.png becomes batch/a.png. An absolute name stays as written,
      // and so does any name when the list itself was given without a folder.
      photo.path = (named.is_relative() && !folder.empty() ? folder / named : named).string();
      if (line.Has("roi")) photo.roi = ParseRoiOption(line);
      if (line.Has("type")) photo.type = ParseTypeOption(line);
    } catch (const UsageError& e) {
      photo.path = file;
      photo.error = photo.where + ": " + e.what();
    }
    photos.push_back(photo);
  }
  return photos;
}
