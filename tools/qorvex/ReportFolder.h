// The folder `locate --out` writes a report into. It holds the report of one run only: the
// files a run writes are listed in the folder's manifest, and the next run removes those
// before it writes its own. Nothing the manifest does not name is touched.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

class ReportFolder {
 public:
  static constexpr const char* MANIFEST = "report-files.txt";

  // Creates the folder, or removes from it the files of the previous report. Throws
  // std::runtime_error naming the folder when it cannot be created.
  static void Prepare(const std::filesystem::path& dir);

  // Lists the files of this run's report (plain names inside dir) as the manifest.
  static void WriteManifest(const std::filesystem::path& dir, const std::vector<std::string>& names);
};
