// What examining the photos behind the envelope's wrong results found, kept in docs/ as text
// that people edit: one "## factor" section a factor.
#pragma once

#include <map>
#include <string>

class EnvelopeFindings {
 public:
  // Reads the sections of a findings file; a missing file holds none.
  static EnvelopeFindings Read(const std::string& path);

  // The factor's paragraph, its lines joined by spaces; a note that it is not examined when the
  // file has no section of that name.
  std::string Of(const std::string& factor) const;

 private:
  std::map<std::string, std::string> byFactor;
};
