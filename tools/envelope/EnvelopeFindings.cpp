/*
 * Gathers a text file into one paragraph per "## " heading, which Of looks up; a file that cannot
 * be opened leaves Of with its fixed sentence.
 */
#include "tools/envelope/EnvelopeFindings.h"

#include <fstream>

EnvelopeFindings EnvelopeFindings::Read(const std::string& path) {
  EnvelopeFindings findings;
  std::ifstream in(path);
  std::string line, factor;
  while (std::getline(in, line)) {
    if (line.rfind("## ", 0) == 0) {
      factor = line.substr(3);
    } else if (!factor.empty() && !line.empty()) {
      std::string& text = findings.byFactor[factor];
      // Wrapped lines join with one space; a repeated heading adds to its earlier text.
      text += (text.empty() ? "" : " ") + line;
    }
  }
  return findings;
}

std::string EnvelopeFindings::Of(const std::string& factor) const {
  const auto it = byFactor.find(factor);
  return it == byFactor.end() ? "Not examined yet: new since the last examination." : it->second;
}
