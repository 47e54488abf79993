// Locates, then reads every pad's colour feature vector and the white reference's and grades
// each pad as NewCal does for the item the table gives it.
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "analysis/core/StripVocabulary.h"
#include "tools/qorvex/CommandLine.h"
#include "tools/qorvex/Commands.h"
#include "tools/qorvex/ItemTable.h"
#include "tools/qorvex/PadReading.h"
#include "tools/qorvex/PhotoLocation.h"
#include "tools/qorvex/StripGrading.h"

namespace {

// Each value takes a blank and six places, the same as the feature headings in printGrading, so
// the two formats must change together.
void printFeatures(const ColourFeatureVector& features) {
  for (double v : features) std::printf(" %6.2f", v);
  std::printf("\n");
}

std::string levelText(const std::optional<int>& level) { return level ? std::to_string(*level) : "error"; }

void printGrading(const LocatedPhoto& photo, const StripGrading& grading) {
  std::printf("%s: %s, %zu pads, items: %s\n", photo.path.c_str(), FamilyName(photo.paperType).c_str(),
              grading.pads.size(), grading.items.c_str());
  std::printf(
      "(8-bit encodings: hue over the full circle on 0-255, L* scaled to 0-255, a* and b* plus 128,\n"
      " u* and v* as the 8-bit L*u*v* conversion; white-balanced against the white reference. The local\n"
      " level grades the ' row: the pad against the white card beside it, lit as the white reference\n"
      " (light: beside the pad over beside the reference), scaled so that its white reads 235)\n");
  std::printf("%4s %5s %5s %5s %5s %10s %6s %6s %6s %6s %6s %6s %6s %6s %6s %6s %6s\n", "pad", "item", "level", "local",
              "light", "at", "B", "G", "R", "H", "S", "V", "L", "a", "b", "u", "v");
  std::printf("%4s %5s %5s %5s %5s %4d,%-5d", "W", "", "", "", "", grading.whiteAt.x, grading.whiteAt.y);
  printFeatures(grading.whiteReference);
  std::printf("%4s %34s", "W'", grading.whiteClipped ? "clipped (over-exposed)" : "");
  printFeatures(grading.localWhite);
  for (size_t i = 0; i < grading.pads.size(); ++i) {
    const PadGrade& pad = grading.pads[i];
    const std::string item = pad.item ? std::to_string(*pad.item) : "-";
    std::printf("%4zu %5s %5s %5s %5.2f %4d,%-5d", i + 1, item.c_str(), levelText(pad.level).c_str(),
                levelText(pad.localLevel).c_str(), pad.light, pad.at.x, pad.at.y);
    printFeatures(pad.features);
    if (pad.localFeatures) {
      std::printf("%3zu' %34s", i + 1, "");
      printFeatures(*pad.localFeatures);
    }
    if (!pad.level) std::printf("      pad %zu: %s\n", i + 1, pad.error.c_str());
    if (!pad.localLevel) std::printf("      pad %zu, local: %s\n", i + 1, pad.localError.c_str());
  }
}

// One photo; false when it could not be read or graded whole.
bool readPhoto(ImageLocation& dispatcher, const std::string& path, const CommandLine& line, bool json) {
  const LocatedPhoto photo =
      LocatePhoto(dispatcher, path, ParseRoiOption(line), ParseTypeOption(line), false, ParseMaxMegapixelsOption(line));
  nlohmann::json report = {
      {"file", photo.path}, {"family", FamilyName(photo.paperType)}, {"located", photo.paperType != PAPER_ANY}};
  const int code = static_cast<int>(photo.pass.colour[3]);
  if (IsColloidalGold(photo.paperType)) {
    // Colloidal gold grades no pads: its result is whether the test line shows.
    report["negative"] = photo.negative;
    if (json)
      std::cout << report.dump() << "\n";
    else
      std::cout << photo.path << ": " << FamilyName(photo.paperType) << ", no pads to grade: "
                << (photo.negative ? "negative (no test line)" : "positive (the test line shows)") << "\n";
    return true;
  }
  if (!HasPadsToRead(photo)) {
    const std::string error = "not located (code " + std::to_string(code) + ": " +
                              DescribeResultCode(photo.requestType, photo.paperType, code) + "), no pads to read";
    report["error"] = error;
    if (json) std::cout << report.dump() << "\n";
    std::cerr << "qorvex: " << photo.path << ": " << error << "\n";
    return false;
  }
  const ItemTable items = line.Has("items") ? ItemTable::Parse(line.Get("items"))
                                            : ItemTable::DefaultFor(photo.paperType, photo.paperColor);
  StripGrading grading;
  try {
    grading = StripGrading::OfPhoto(photo, items);
  } catch (const PadReadError& e) {
    report["error"] = e.what();
    if (json) std::cout << report.dump() << "\n";
    std::cerr << "qorvex: " << photo.path << ": " << e.what() << "\n";
    return false;
  }
  if (json) {
    report.update(GradingJson(grading));
    std::cout << report.dump() << "\n";
  } else {
    printGrading(photo, grading);
  }
  return grading.AllGraded() && grading.AllGradedLocally();
}

}  // namespace

// Runs the photos in the order given and lets one that fails pass by: failures are counted and
// show only in the exit code. With --json the output is one object a line for each photo, not an
// array.
int RunRead(const std::vector<std::string>& words) {
  const CommandLine line = CommandLine::Parse(words, {"json"}, {"roi", "type", "items", "max-megapixels"});
  if (line.positional.empty()) throw UsageError("read needs at least one photo");
  if (line.Has("items")) ItemTable::Parse(line.Get("items"));  // a malformed table stops before any photo
  // One dispatcher for the whole batch, as the app's process keeps one.
  ImageLocation dispatcher;
  // Counts photos that could not be read, located or graded whole; a single one is enough for
  // EXIT_SOME_FAILED.
  int failed = 0;
  for (const std::string& path : line.positional) {
    try {
      if (!readPhoto(dispatcher, path, line, line.Has("json"))) ++failed;
    } catch (const PhotoError& e) {
      ++failed;
      std::cerr << "qorvex: " << e.what() << "\n";
      // readPhoto threw before it had printed a record, so the photo's JSON line is made here from
      // the path alone.
      if (line.Has("json")) std::cout << nlohmann::json{{"file", path}, {"error", e.what()}}.dump() << "\n";
    }
    // Flushed after each photo, so a program reading the output through a pipe gets each result as
    // soon as it is ready.
    std::cout.flush();
  }
  return failed ? EXIT_SOME_FAILED : 0;
}
