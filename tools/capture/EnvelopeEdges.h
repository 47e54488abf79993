// The envelope's own edges (docs/envelope/edges.tsv, from 20 photos a step): per family, photo
// size and factor, the first run of steps at which the family's request holds.
#pragma once

#include <istream>
#include <map>
#include <optional>
#include <string>
#include <tuple>

#include "tools/envelope/EnvelopeSweep.h"

class EnvelopeEdges {
 public:
  // Tab-separated lines: family, size (WxH), factor label, pass, the run's first and last step
  // indices (-1 both: no step holds), their values; # starts a comment. A malformed line throws
  // std::invalid_argument.
  static EnvelopeEdges Parse(std::istream& in);
  // Nothing when the file cannot be opened.
  static std::optional<EnvelopeEdges> Read(const std::string& path);

  // The request pass's steps that hold for the series; nothing when the file has no line for it.
  std::optional<HeldSteps> RequestHeld(const std::string& family, int width, int height,
                                       const std::string& factor) const;

 private:
  std::map<std::tuple<std::string, std::string, std::string>, HeldSteps> request_;  // family, size, factor
};
