// How often the reading chain grades a pad at the level painted on it, per strip design, home
// condition and photo size: on photos rendered with colours NewCal grades robustly as known
// levels, located as GetPosition locates them and read at the located points (and, for photos
// the locator misses, at the true ones), the grey balance against the strip's white reference
// before the corrections, then corrected against that white and against the white beside
// each pad. With --check it fails unless the corrected reading beside each pad grades at least
// 95 % of its pads exactly and all within one level (flat light: all exactly), and refuses
// every pad of an over-exposed photo. --show names every photo not located, located off its
// pads, or with a pad read at another level beside its pad.
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "AgreementPhoto.h"
#include "analysis/dispatch/ImageLocation.h"
#include "analysis/jni/PositionPass.h"
#include "tools/render/SampleSquare.h"

namespace {

struct Tally {
  int pads = 0, graded = 0, exact = 0, withinOne = 0;

  void Add(const std::vector<std::optional<int>>& levels, const std::vector<LevelColour>& painted) {
    for (size_t i = 0; i < levels.size(); ++i) {
      ++pads;
      if (!levels[i]) continue;
      ++graded;
      exact += *levels[i] == painted[i].level;
      withinOne += std::abs(*levels[i] - painted[i].level) <= 1;
    }
  }
  double Exact() const { return graded ? 100.0 * exact / graded : 100; }
  double WithinOne() const { return graded ? 100.0 * withinOne / graded : 100; }
  double Refused() const { return pads ? 100.0 * (pads - graded) / pads : 0; }
};

// Read at the located points, or at the true ones.
enum Points { LOCATED, TRUE_POINTS, POINT_KINDS };

struct Row {
  int photos = 0, located = 0, mislocated = 0;
  Tally tallies[POINT_KINDS][READINGS];
};

std::vector<std::string> split(const std::string& text) {
  std::vector<std::string> parts;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, ',');) parts.push_back(part);
  return parts;
}

// The located points lie on their pads and the white reference on the white area.
bool onTheirAreas(const PositionPassResult& pass, const RenderedPhoto& photo) {
  if (pass.points.size() != photo.padAreas.size() + 1) return false;
  for (size_t i = 0; i < pass.points.size(); ++i)
    if (!SampleSquareInside(pass.points[i], photo.roi, false,
                            i < photo.padAreas.size() ? photo.padAreas[i] : photo.whiteArea))
      return false;
  return true;
}

// One photo, named for --show.
struct Shot {
  const AgreementDesign& design;
  const std::string& factor;
  cv::Size size;
  int index;
  bool show;

  void Say(const std::string& what) const {
    if (show)
      std::printf("  %s %s %dx%d photo %d: %s\n", design.name.c_str(), factor.c_str(), size.width, size.height, index,
                  what.c_str());
  }
};

const char* const READING_NAMES[READINGS] = {"grey balance", "strip's white", "white beside the pad"};

void readAll(const Shot& shot, const char* where, Tally (&tallies)[READINGS], const cv::Mat& rgba,
             const std::vector<cv::Point>& pads, cv::Point white, const std::vector<LevelColour>& painted) {
  for (int r = 0; r < READINGS; ++r) {
    const std::vector<std::optional<int>> levels =
        ReadLevels(static_cast<Reading>(r), rgba, pads, white, shot.design.paperType, painted);
    tallies[r].Add(levels, painted);
    if (r != static_cast<int>(Reading::CorrectedBesidePad)) continue;
    for (size_t i = 0; i < levels.size(); ++i)
      if (levels[i] && *levels[i] != painted[i].level)
        shot.Say(std::string(where) + " pad " + std::to_string(i + 1) + " item " + std::to_string(painted[i].item) +
                 " level " + std::to_string(painted[i].level) + " read " + std::to_string(*levels[i]) +
                 " against the " + READING_NAMES[r]);
  }
}

void shoot(const Shot& s, const std::vector<LevelColour>& colours, Row& row) {
  const AgreementPhoto shot = RenderAgreementPhoto(s.design, s.factor, s.size, s.index, colours);
  ImageLocation dispatcher;
  const cv::Mat rgba = ToRgba(shot.photo.bgr);
  const PositionPassResult pass = RunPositionPass(dispatcher, rgba, shot.photo.roi, s.design.paperType, false);
  ++row.photos;
  if (dispatcher.paperType != s.design.paperType || pass.points.size() < 2) {
    s.Say("not located, code " + std::to_string(static_cast<int>(pass.colour[3])));
  } else if (!onTheirAreas(pass, shot.photo)) {
    ++row.mislocated;
    s.Say("located with points off their pads");
  } else {
    ++row.located;
    cv::Mat region;
    cv::cvtColor(pass.region, region, cv::COLOR_BGRA2RGBA);
    readAll(s, "located", row.tallies[LOCATED], region,
            std::vector<cv::Point>(pass.points.begin(), pass.points.end() - 1), pass.points.back(), shot.painted);
  }
  std::vector<cv::Point> pads;
  for (const cv::Point2d& p : shot.photo.pads) pads.emplace_back(cvRound(p.x), cvRound(p.y));
  const cv::Point white(cvRound(shot.photo.whiteReference.x), cvRound(shot.photo.whiteReference.y));
  readAll(s, "true", row.tallies[TRUE_POINTS], rgba, pads, white, shot.painted);
}

void printTallies(const char* where, const Tally (&t)[READINGS]) {
  std::printf(" | %s %4d pads: %5.1f %5.1f | %5.1f %5.1f %4.1f | %5.1f %5.1f %4.1f", where, t[0].pads, t[0].Exact(),
              t[0].WithinOne(), t[1].Exact(), t[1].WithinOne(), t[1].Refused(), t[2].Exact(), t[2].WithinOne(),
              t[2].Refused());
}

// Why a row misses the targets of the corrected reading beside each pad; empty when it meets them.
std::string missedTargets(const std::string& factor, const Row& row) {
  std::string missed;
  for (int where : {LOCATED, TRUE_POINTS}) {
    const Tally& t = row.tallies[where][static_cast<int>(Reading::CorrectedBesidePad)];
    if (t.pads == 0) continue;
    const std::string at = where == LOCATED ? "located" : "true";
    if (factor == "over") {
      if (t.graded > 0) missed += " " + at + ": graded against a clipped white";
      continue;
    }
    if (t.Exact() < (factor == "flat" ? 100 : 95)) missed += " " + at + ": exact";
    if (t.WithinOne() < 100) missed += " " + at + ": within one";
    if (factor == "flat" && t.graded < t.pads) missed += " " + at + ": refused on flat light";
  }
  return missed;
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> options = {
      {"photos", "20"}, {"first", "100"}, {"size", "1920x1080,4032x3024"}, {"design", ""}, {"factor", ""}};
  bool check = false, show = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--check" || arg == "--show") {
      (arg == "--check" ? check : show) = true;
    } else if (arg.rfind("--", 0) == 0 && options.count(arg.substr(2)) && i + 1 < argc) {
      options[arg.substr(2)] = argv[++i];
    } else {
      std::fprintf(stderr,
                   "usage: reading_agreement [--photos N] [--first INDEX] [--size WxH,...] [--design D,...] "
                   "[--factor F,...] [--check] [--show]\n");
      return 2;
    }
  }
  const int photos = std::atoi(options["photos"].c_str()), first = std::atoi(options["first"].c_str());
  const std::vector<std::string> designs = split(options["design"]), factors = split(options["factor"]);
  // QORVEX_E2E_STRIDE=N reads every Nth photo only, as the sanitizer build runs the end-to-end
  // groups: every path instrumented, the targets held by the plain build, which reads them all.
  const char* strideText = std::getenv("QORVEX_E2E_STRIDE");
  const int stride = std::max(1, strideText ? std::atoi(strideText) : 1);
  const std::vector<LevelColour> colours = RobustLevelColours(249);
  std::printf(
      "%zu item-level colours; photos %d from index %d. Per row: photos located on their pads (and\n"
      "located off them); then at the located points and at the true ones: pads read, %% exact and\n"
      "within one level with the grey balance | corrected against the strip's white, %% refused |\n"
      "corrected against the white beside each pad, %% refused\n",
      colours.size(), photos, first);
  int failed = 0;
  for (const std::string& sizeText : split(options["size"])) {
    const cv::Size size(std::atoi(sizeText.c_str()), std::atoi(sizeText.substr(sizeText.find('x') + 1).c_str()));
    // Photos four times the pixels: half as many.
    const int count = size.width > 1920 ? (photos + 1) / 2 : photos;
    for (const AgreementDesign& design : AgreementDesigns()) {
      if (!designs.empty() && std::find(designs.begin(), designs.end(), design.name) == designs.end()) continue;
      for (const std::string& factor : AgreementFactors()) {
        if (!factors.empty() && std::find(factors.begin(), factors.end(), factor) == factors.end()) continue;
        Row row;
        for (int i = 0; i < count; i += stride) shoot({design, factor, size, first + i, show}, colours, row);
        std::printf("%-19s %-16s %4dx%-4d %2d/%2d (%d)", design.name.c_str(), factor.c_str(), size.width, size.height,
                    row.located, row.photos, row.mislocated);
        printTallies("located", row.tallies[LOCATED]);
        printTallies("true", row.tallies[TRUE_POINTS]);
        const std::string missed = missedTargets(factor, row);
        if (!missed.empty()) ++failed;
        std::printf("%s\n", missed.empty() ? "" : ("  MISSED" + missed).c_str());
        std::fflush(stdout);
      }
    }
  }
  std::printf("%d rows missed the targets\n", failed);
  if (stride > 1) std::printf("one photo in %d only: the targets are not held\n", stride);
  return check && failed && stride == 1 ? 1 : 0;
}
