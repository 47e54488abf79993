// --list FILE: the photos of a batch, one a line, "PHOTO [--type T] [--roi X,Y,W,H]".
#pragma once

#include <opencv2/core.hpp>

#include <optional>
#include <string>
#include <vector>

struct ListedPhoto {
  std::string path;
  std::optional<cv::Rect> roi;
  int type = 0;
  // Set for a line that names no photo to analyse (and for a list that cannot be read): what
  // is wrong, with the list's file and line; path is then the list's file.
  std::string error;
  int line = 0;       // in the list, from 1; 0 for the list as a whole and for a photo of the command line
  std::string where;  // "FILE, line N" for a photo of a list
};

class PhotoList {
 public:
  // The list's photos with the command's --type and --roi as defaults; relative paths are
  // taken from the list's folder. Blank lines and lines starting with # are skipped. A bad
  // line becomes an entry with its error, so that the rest of the batch is still done.
  static std::vector<ListedPhoto> Read(const std::string& file, const ListedPhoto& defaults);

  // The words of a line, split at blanks; "double" or 'single' quotes keep the blanks of a
  // name and are dropped. Throws UsageError for a quote left open.
  static std::vector<std::string> SplitLine(const std::string& text);
};
