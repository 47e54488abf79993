// Runs the registered cases through the same pass as GetPosition and holds each group to its
// table row. Each group is a test of its own; the groups of a family make one suite, which ctest
// runs as one process beside the others (a process costs more to start than many groups take).
// A group starts from the process-wide state of a fresh process whichever groups ran before it
// in the same process. Prints per group how many passed and how long the passes took. With
// QORVEX_E2E_RESULTS=FILE it also appends what each case returned, one line per case, so that
// two builds (the host's and arm64) can be compared point for point. With QORVEX_E2E_PHOTOS=DIR
// each photo is taken from DIR when it is there and written there when it is not: the second
// build then reads the very pixels the first one did (the renderer's own arithmetic, and the
// image library's resampling and JPEG round trip, may differ by a unit between processors).
// QORVEX_E2E_STRIDE=N runs every Nth case of each group only, for the sanitizer build, which
// seeks faults of memory and arithmetic rather than counts: a sampled group is held to its
// most wrong results, not to its least passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include <opencv2/imgcodecs.hpp>

#include "analysis/gold/GoldSharpnessThresholds.h"
#include "tests/e2e/E2eCase.h"

namespace {

// "gold/not-found" -> "gold_not_found": test names take letters, digits and underscores only.
std::string identifier(std::string name) {
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
}

// The photo of case c: rendered, its pixels taken from photosDir when the folder holds them.
RenderedPhoto CasePhoto(const E2eCase& c, const char* photosDir) {
  RenderedPhoto photo = RenderPhoto(c.drawing, c.camera);
  if (!photosDir) return photo;
  std::string file;  // the case's name with '%' and '/' escaped: one file per name
  for (char ch : c.name) file += ch == '%' ? "%25" : ch == '/' ? "%2F" : std::string(1, ch);
  const std::string path = std::string(photosDir) + "/" + file + ".png";
  const cv::Mat stored = std::filesystem::exists(path) ? cv::imread(path, cv::IMREAD_COLOR) : cv::Mat();
  if (stored.empty()) {
    // Fastest compression: the folder holds a thousand photos for one comparison.
    if (!cv::imwrite(path, photo.bgr, {cv::IMWRITE_PNG_COMPRESSION, 1})) ADD_FAILURE() << "cannot write " << path;
  } else if (stored.size() != photo.bgr.size()) {
    ADD_FAILURE() << path << " is " << stored.cols << "x" << stored.rows << ", the case renders " << photo.bgr.cols
                  << "x" << photo.bgr.rows;
  } else {
    photo.bgr = stored;
  }
  return photo;
}

class EndToEnd : public testing::Test {
 public:
  explicit EndToEnd(std::string name) : group(std::move(name)) {}
  void TestBody() override;

 private:
  const std::string group;
};

void EndToEnd::TestBody() {
  const char* resultsPath = std::getenv("QORVEX_E2E_RESULTS");
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> results(resultsPath ? std::fopen(resultsPath, "a") : nullptr,
                                                          std::fclose);
  ASSERT_TRUE(results || !resultsPath) << "cannot write " << resultsPath;
  const char* photosDir = std::getenv("QORVEX_E2E_PHOTOS");
  const char* strideText = std::getenv("QORVEX_E2E_STRIDE");
  const size_t stride = strideText ? std::max(1, std::atoi(strideText)) : 1;
  GoldSharpnessThresholds::Shared() = GoldSharpnessThresholds();

  int total = 0, passed = 0, wrong = 0;
  double seconds = 0;
  RenderedPhoto photo;
  cv::Mat rgba;
  const E2eCase* photoOf = nullptr;  // the case whose photo is in photo and rgba
  const std::vector<E2eCase> cases = GroupCases(group);
  for (size_t index = 0; index < cases.size(); index += stride) {
    const E2eCase& c = cases[index];
    // Cases that differ only in their request share one photo.
    if (!photoOf || !SamePhoto(*photoOf, c)) {
      photo = CasePhoto(c, photosDir);
      rgba = ToRgba(photo.bgr);
    }
    photoOf = &c;
    if (c.prepare) c.prepare();
    ImageLocation loc;
    const auto start = std::chrono::steady_clock::now();
    const PositionPassResult pass = RunPositionPass(loc, rgba, photo.roi, c.requestType, false);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const CaseVerdict verdict = c.check ? c.check(c, photo, pass, loc) : DefaultCheck(c, photo, pass, loc);
    if (results) {
      WritePassResult(results.get(), c.name, loc, pass);
      std::fprintf(results.get(), "\n");
    }
    ++total;
    if (verdict.outcome == Outcome::Pass) ++passed;
    if (verdict.outcome == Outcome::Wrong) ++wrong;
    if (verdict.outcome != Outcome::Pass)
      std::printf("  %-60s %s: %s\n", c.name.c_str(), verdict.outcome == Outcome::Wrong ? "WRONG" : "miss",
                  verdict.detail.c_str());
  }

  const E2eGroup& row = GroupRow(group);
  std::printf("%-40s %7s %7s %7s %9s\n", "group", "passed", "of", "wrong", "seconds");
  std::printf("%-40s %7d %7d %7d %9.2f%s\n", group.c_str(), passed, total, wrong, seconds,
              stride > 1             ? "  (sampled)"
              : passed > row.minPass ? "  (more than the table asks: raise it)"
                                     : "");
  EXPECT_GT(total, 0) << group << " has no cases";
  if (stride == 1) {
    EXPECT_GE(passed, row.minPass) << group;
  }
  EXPECT_LE(wrong, row.maxWrong) << group;
}

}  // namespace

// A test per group, in a suite per family (the part of the group's name before its first '/'):
// EndToEnd/gold.not_found for gold/not-found. (The main of gtest_main, which every test program
// links, is not taken from its library when the program has one.)
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  for (const E2eGroup& g : E2eRegistry::Groups()) {
    const std::string family = "EndToEnd/" + identifier(g.name.substr(0, g.name.find('/')));
    const std::string name = identifier(g.name.substr(g.name.find('/') + 1));
    testing::RegisterTest(family.c_str(), name.c_str(), nullptr, nullptr, __FILE__, __LINE__,
                          [group = g.name]() -> testing::Test* { return new EndToEnd(group); });
  }
  return RUN_ALL_TESTS();
}
