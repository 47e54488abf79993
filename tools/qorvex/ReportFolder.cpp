/*
 * Keeps a report folder to one run by means of a list of file names: Prepare deletes what the old
 * list names and then the list itself, and WriteManifest stores the new one, so Prepare has to
 * come first.
 */
#include "tools/qorvex/ReportFolder.h"

#include <fstream>
#include <stdexcept>

namespace {

// Only a plain name can be the tool's: a manifest edited to name "../x" or "/home" removes nothing.
bool plainName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

}  // namespace

void ReportFolder::Prepare(const std::filesystem::path& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec || !std::filesystem::is_directory(dir))
    throw std::runtime_error("cannot create the folder " + dir.string() +
                             (ec ? ": " + ec.message() : ": a file is there"));
  std::ifstream manifest(dir / MANIFEST);
  std::string name;
  while (std::getline(manifest, name)) {
    if (!plainName(name)) continue;
    const std::filesystem::path file = dir / name;
    // symlink_status does not follow links, so links and folders stay even when listed. A file
    // that cannot be removed is passed over.
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(file, ec))) std::filesystem::remove(file, ec);
  }
  // Removed last, so an interrupted clean-up still has its list.
  std::filesystem::remove(dir / MANIFEST, ec);
}

void ReportFolder::WriteManifest(const std::filesystem::path& dir, const std::vector<std::string>& names) {
  std::ofstream manifest(dir / MANIFEST);
  for (const std::string& name : names)
    if (plainName(name)) manifest << name << "\n";
  if (!manifest.flush()) throw std::runtime_error("cannot write " + (dir / MANIFEST).string());
}
