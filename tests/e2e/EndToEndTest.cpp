// Runs the registered cases through the same pass as GetPosition and holds each group to its
// table row. Each group is a test of its own; the groups of a family make one suite, which ctest
// runs as one process beside the others (a process costs more to start than many groups take).
// A group starts from the process-wide state of a fresh process whichever groups ran before it
// in the same process. Prints per group how many passed and how long the passes took. With
// QORVEX_E2E_RESULTS=FILE it also appends what each case returned, one line per case, so that
// two builds (the host's and arm64) can be compared point for point.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "analysis/gold/GoldSharpnessThresholds.h"
#include "tests/e2e/E2eCase.h"

namespace {

// "gold/not-found" -> "gold_not_found": test names take letters, digits and underscores only.
std::string identifier(std::string name) {
  for (char& ch : name)
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  return name;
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
  GoldSharpnessThresholds::Shared() = GoldSharpnessThresholds();

  int total = 0, passed = 0, wrong = 0;
  double seconds = 0;
  RenderedPhoto photo;
  cv::Mat rgba;
  const E2eCase* photoOf = nullptr;  // the case whose photo is in photo and rgba
  const std::vector<E2eCase> cases = GroupCases(group);
  for (const E2eCase& c : cases) {
    // Cases that differ only in their request share one photo.
    if (!photoOf || !SamePhoto(*photoOf, c)) {
      photo = RenderPhoto(c.drawing, c.camera);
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
              passed > row.minPass ? "  (more than the table asks: raise it)" : "");
  EXPECT_GT(total, 0) << group << " has no cases";
  EXPECT_GE(passed, row.minPass) << group;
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
