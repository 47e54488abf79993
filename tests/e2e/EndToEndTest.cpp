// Runs every registered case through the same pass as GetPosition and holds each group to
// its table row. Prints per group how many passed and how long the passes took. With
// QORVEX_E2E_RESULTS=FILE it also writes what each case returned, one line per case, so that
// two builds (the host's and arm64) can be compared point for point.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

#include "tests/e2e/E2eCase.h"

namespace {

struct Tally {
  int total = 0, passed = 0, wrong = 0;
  double seconds = 0;
};

}  // namespace

TEST(EndToEnd, EveryGroupMeetsItsTable) {
  const char* resultsPath = std::getenv("QORVEX_E2E_RESULTS");
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> results(resultsPath ? std::fopen(resultsPath, "w") : nullptr,
                                                          std::fclose);
  ASSERT_TRUE(results || !resultsPath) << "cannot write " << resultsPath;
  std::map<std::string, Tally> tallies;
  for (const E2eCase& c : AllCases()) {
    const RenderedPhoto photo = RenderPhoto(c.drawing, c.camera);
    const cv::Mat rgba = ToRgba(photo.bgr);
    ImageLocation loc;
    const auto start = std::chrono::steady_clock::now();
    const PositionPassResult pass = RunPositionPass(loc, rgba, photo.roi, c.requestType, false);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const CaseVerdict verdict = c.check ? c.check(c, photo, pass, loc) : DefaultCheck(c, photo, pass, loc);
    if (results) {
      WritePassResult(results.get(), c.name, loc, pass);
      std::fprintf(results.get(), "\n");
    }
    Tally& t = tallies[c.group];
    ++t.total;
    t.seconds += seconds;
    if (verdict.outcome == Outcome::Pass) ++t.passed;
    if (verdict.outcome == Outcome::Wrong) ++t.wrong;
    if (verdict.outcome != Outcome::Pass)
      std::printf("  %-60s %s: %s\n", c.name.c_str(), verdict.outcome == Outcome::Wrong ? "WRONG" : "miss",
                  verdict.detail.c_str());
  }

  std::printf("%-40s %7s %7s %7s %9s\n", "group", "passed", "of", "wrong", "seconds");
  for (const E2eGroup& g : E2eRegistry::Groups()) {
    const Tally& t = tallies[g.name];
    std::printf("%-40s %7d %7d %7d %9.2f%s\n", g.name.c_str(), t.passed, t.total, t.wrong, t.seconds,
                t.passed > g.minPass ? "  (more than the table asks: raise it)" : "");
    EXPECT_GT(t.total, 0) << g.name << " has no cases";
    EXPECT_GE(t.passed, g.minPass) << g.name;
    EXPECT_LE(t.wrong, g.maxWrong) << g.name;
  }
  for (const auto& [name, t] : tallies) {
    bool listed = false;
    for (const E2eGroup& g : E2eRegistry::Groups()) listed |= g.name == name;
    EXPECT_TRUE(listed) << "group " << name << " has cases but no table row";
  }
}
