// The envelope's own edges (docs/envelope/edges.tsv, from 20 photos a step): per family, photo
// size and factor, the last step from the mildest at which the family's request still holds.
#pragma once

#include <istream>
#include <map>
#include <optional>
#include <string>
#include <tuple>

class EnvelopeEdges {
 public:
  // Tab-separated lines: family, size (WxH), factor label, pass, edge step index (-1: even the
  // mildest fails), edge value; # starts a comment. A malformed line throws std::invalid_argument.
  static EnvelopeEdges Parse(std::istream& in);
  // Nothing when the file cannot be opened.
  static std::optional<EnvelopeEdges> Read(const std::string& path);

  // The request pass's edge step index for the series; nothing when the file has no line for it.
  std::optional<int> RequestEdge(const std::string& family, int width, int height, const std::string& factor) const;

 private:
  std::map<std::tuple<std::string, std::string, std::string>, int> request_;  // family, size, factor
};
