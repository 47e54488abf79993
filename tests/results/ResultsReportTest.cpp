// The results page lists every wrong result with the command that renders its photo again and
// both readings, and says where a target fails for either reading and how many pads the local
// reading refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tools/results/ResultRecord.h"
#include "tools/results/ResultsReport.h"

namespace {

ResultRecord record(const std::string& factor, int index, int pad, int want, int got, const std::string& command) {
  ResultRecord r;
  r.family = "dry-chemistry-red";
  r.size = "4032x3024";
  r.factor = factor;
  r.index = index;
  r.location = got < 0 && pad == 1 && index == 2 ? "miss" : "correct";
  r.pad = pad;
  r.item = pad - 1;
  r.want = want;
  r.got = r.location == "correct" ? got : -1;
  r.local = r.got;
  r.command = command;
  return r;
}

TEST(ResultsReport, ListsEveryWrongResultWithItsCommandAndTheTargetsMissed) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "results_report_test";
  std::filesystem::create_directories(dir);
  const std::string lines = (dir / "lines.tsv").string();
  std::FILE* out = std::fopen(lines.c_str(), "w");
  ASSERT_NE(out, nullptr);
  record("unchanged", 0, 1, 2, 2, "").Write(out);
  record("unchanged", 0, 2, 1, 1, "").Write(out);
  ResultRecord refused = record("unchanged", 0, 3, 0, 0, "");
  refused.local = -1;
  refused.refused = true;
  refused.localDetail = "pad 3: the white card beside it is clipped";
  refused.Write(out);
  record("shadow", 1, 1, 3, 3, "").Write(out);
  ResultRecord disagree = record("shadow", 1, 2, 4, 2, "build/bin/results photo --index 1");
  disagree.local = 4;
  disagree.Write(out);
  record("shadow", 2, 1, 0, -1, "build/bin/results photo --index 2").Write(out);
  std::fclose(out);
  ASSERT_EQ(WriteResultsReport(dir.string(), "a test", {lines}), 0);
  std::ifstream in(dir / "results.md");
  std::stringstream page;
  page << in.rdbuf();
  const std::string text = page.str();
  EXPECT_NE(text.find("build/bin/results photo --index 1"), std::string::npos);
  EXPECT_NE(text.find("pad 2: 1, 4 → 2 / 4 |"), std::string::npos) << "item 1, painted 4, level 2, local level 4";
  EXPECT_EQ(text.find("pad 3: 2, 0"), std::string::npos) << "refused locally, its level right: not wrong";
  EXPECT_NE(text.find("build/bin/results photo --index 2"), std::string::npos) << "the photo missed";
  EXPECT_NE(text.find("| ≥ 95 % exact | 1 of 1 below; lowest shadow 4032x3024 50.0 % | none of 1 below |"),
            std::string::npos);
  EXPECT_NE(text.find("| 100 % within one level | 1 of 1 below; lowest shadow 4032x3024 50.0 % | none of 1 below |"),
            std::string::npos);
  EXPECT_NE(text.find("| 100 % exact | 100.0 % (3) of the pads graded; by family and item none of 3 below | 100.0 % "
                      "(2) of the pads graded; by family and item none of 2 below |"),
            std::string::npos)
      << "the refused pad's item has no local level to share";
  EXPECT_NE(text.find("| none named | – | 33.3 % of 3 pads; most dry-chemistry-red 4032x3024 33.3 % |"),
            std::string::npos);
  EXPECT_NE(text.find("| the same: every camera factor inside the envelope | none named | – | 0.0 % of 2 pads |"),
            std::string::npos)
      << "nothing refused: no most";
  EXPECT_NE(text.find("| shadow | 4032x3024 | 2 | 1 | 0 | 2 | **50.0 % (2)** | **50.0 % (2)** | 100.0 % (2) | "
                      "100.0 % (2) | 0.0 % |"),
            std::string::npos);
  EXPECT_NE(text.find("| unchanged | 4032x3024 | 1 | 0 | 0 | 3 | 100.0 % (3) | 100.0 % (3) | 100.0 % (2) | "
                      "100.0 % (2) | 33.3 % |"),
            std::string::npos);
  for (const char* plot : {"levels.gp", "steps.gp", "gold.gp", "test-line.gp"})
    EXPECT_TRUE(std::filesystem::exists(dir / "results" / plot)) << plot;
  std::filesystem::remove_all(dir);
}

}  // namespace
