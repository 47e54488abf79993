// The sweep renders and passes the unchanged photos once for every factor whose first step
// leaves a photo as it is: that is only sound while those first steps really change nothing.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tools/envelope/EnvelopeSweep.h"

namespace {

// The images are compared only when region, pads and white reference agree. NORM_INF is the
// largest absolute difference in any channel, so zero means no pixel value differs.
bool samePhoto(const RenderedPhoto& a, const RenderedPhoto& b) {
  return a.roi == b.roi && a.pads == b.pads && a.whiteReference == b.whiteReference &&
         cv::norm(a.bgr, b.bgr, cv::NORM_INF) == 0;
}

// Checks the flag in both directions: a factor marked neutralFirst must give an identical photo,
// and one not marked must change something.
TEST(NeutralFirstStep, LeavesThePhotoAsItIsExactlyWhenTheFactorSaysSo) {
  const cv::Size size(960, 540);
  for (const char* name : {"eleven-pad", "dry-chemistry-red", "gold-yellow"}) {
    const EnvelopeFamily& family = FindEnvelopeFamily(name);
    for (const EnvelopeFactor& factor : EnvelopeFactors()) {
      // Seeded anew for each factor, so that the camera drawn here does not depend on the factors
      // tried before.
      cv::RNG rng(7);
      const CameraSettings unchanged = family.CameraFor(size, rng);
      CameraSettings first = unchanged;
      factor.Apply(factor.StepsAt(size)[0], family.drawing, rng, first);
      EXPECT_EQ(samePhoto(RenderPhoto(family.drawing, unchanged), RenderPhoto(family.drawing, first)),
                factor.neutralFirst)
          << name << ", " << factor.Label();
    }
  }
}

struct Line {
  std::string factor;
  int step;
  double value;
  std::string pass, verdict;
};

// Runs the sweep into a temporary file and reads its tab-separated lines back. Counted from 0,
// field 2 is the factor, 3 the step, 4 the value, 6 the pass and 7 the verdict; at() throws on a
// line with fewer fields, which fails the test.
std::vector<Line> sweepJob(const SweepOptions& options) {
  std::FILE* out = std::tmpfile();
  RunSweep(options, out);
  std::rewind(out);
  std::vector<Line> lines;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, out)) {
    std::vector<std::string> fields;
    std::istringstream in(buffer);
    for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
    lines.push_back({fields.at(2), std::stoi(fields.at(3)), std::stod(fields.at(4)), fields.at(6), fields.at(7)});
  }
  std::fclose(out);
  return lines;
}

TEST(SweepJobs, UnchangedPhotosStandForTheFirstStepOfEveryNeutralFactor) {
  SweepOptions options;
  options.photos = 1;
  options.families = {"dry-chemistry-green"};
  options.factors = {"noise", "colour-temperature (warm)", "tilt"};
  options.sizes = {{960, 540}};
  const std::vector<EnvelopeSeries> jobs = SweepJobs(options);
  // One job for the unchanged photos comes first, then one for each factor, not in the order asked
  // for: colour temperature, listed second, is job 1.
  ASSERT_EQ(jobs.size(), 4u);
  EXPECT_EQ(jobs[0].factor, &UnchangedFactor());
  EXPECT_EQ(jobs[1].factor->Label(), "colour-temperature (warm)");

  options.series = 0;
  const std::vector<Line> unchanged = sweepJob(options);
  ASSERT_EQ(unchanged.size(), 4u);  // a request and an automatic pass, each written for both neutral factors
  for (size_t i = 0; i < unchanged.size(); ++i) {
    const Line& l = unchanged[i];
    EXPECT_EQ(l.factor, i % 2 ? "tilt" : "colour-temperature (warm)");
    EXPECT_EQ(l.step, 0);
    EXPECT_EQ(l.value, i % 2 ? 0 : 5500);
    EXPECT_EQ(l.pass, i < 2 ? "request" : "automatic");
    // i & 2 is 0, 0, 2, 2 over the four lines, so each is compared with the first line of its
    // pass: both factors must carry the same verdict.
    EXPECT_EQ(l.verdict, unchanged[i & 2].verdict);
  }

  // Tilt run alone: from its second step on, unless the unchanged photos already failed clearly.
  options.series = 3;
  const std::vector<Line> tilt = sweepJob(options);
  ASSERT_FALSE(tilt.empty());
  EXPECT_EQ(tilt.front().factor, "tilt");
  EXPECT_EQ(tilt.front().step, 1);
  // Hands the tilt job a results file in which step 0 missed in both passes; the job must then
  // write no line at all.
  const std::string failed = ::testing::TempDir() + "unchanged.lines";
  std::FILE* lines = std::fopen(failed.c_str(), "w");
  for (const char* pass : {"request", "automatic"})
    std::fprintf(lines, "dry-chemistry-green\t960x540\ttilt\t0\t0\t0\t%s\tmiss\t1\t0\t\t\n", pass);
  std::fclose(lines);
  options.unchangedResults = {failed};
  EXPECT_TRUE(sweepJob(options).empty());

  options.factors = {"noise", "jpeg-quality"};
  for (const EnvelopeSeries& job : SweepJobs(options)) EXPECT_NE(job.factor, &UnchangedFactor());
}

}  // namespace

TEST(HeldSteps, TheEnvelopeIsTheFirstRunOfStepsThatHold) {
  const struct {
    std::map<int, bool> holds;
    int first, last;
  } cases[] = {
      {{{0, true}, {1, true}, {2, false}, {3, false}}, 0, 1},
      {{{0, true}, {1, false}, {2, true}}, 0, 0},              // a step holding again after a miss is chance
      {{{0, false}, {1, true}, {2, true}, {3, false}}, 1, 2},  // too close at the mildest step
      {{{0, true}, {1, true}, {2, true}}, 0, 2},
      {{{0, false}, {1, false}}, -1, -1},
      {{}, -1, -1},
  };
  for (const auto& c : cases) {
    const HeldSteps held = HeldSteps::Of(c.holds);
    EXPECT_EQ(c.first, held.first);
    EXPECT_EQ(c.last, held.last);
    // Contains must follow the envelope, not the map: in the second case step 2 holds, but the
    // envelope is 0 to 0, so Contains(2) has to be false.
    for (const auto& [step, holds] : c.holds)
      EXPECT_EQ(step >= c.first && step <= c.last && c.first >= 0, held.Contains(step)) << step;
  }
}
