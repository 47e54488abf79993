// Which photos of the capture sweep count as past the envelope: by the envelope's own edges
// (20 photos a step), and the edges file's form.
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <vector>

#include "tests/capture/SweepFigures.h"
#include "tools/envelope/EnvelopeFactor.h"

namespace {

// Three photos at every scale step of gold-green at 1920 x 1080; at the second step one of them
// is missed, as a chance miss inside the envelope would be.
std::vector<SweepRow> scaleSeries() {
  std::vector<SweepRow> rows;
  const std::vector<double> steps = FindEnvelopeFactor("scale").StepsAt(cv::Size(1920, 1080));
  for (size_t i = 0; i < steps.size(); ++i)
    for (int index = 300; index < 303; ++index) {
      SweepRow r;
      r.family = "gold-green";
      r.factor = "scale";
      r.value = steps[i];
      r.width = 1920;
      r.height = 1080;
      r.index = index;
      r.located = i == 1 && index == 300 ? Verdict::Miss : Verdict::Correct;
      rows.push_back(r);
    }
  return rows;
}

EnvelopeEdges edgesOf(const std::string& text) {
  std::istringstream in(text);
  return EnvelopeEdges::Parse(in);
}

}  // namespace

TEST(SweepFigures, PastTheEnvelopeIsEveryStepBeyondTheEnvelopesEdgeForTheRequest) {
  const std::vector<SweepRow> rows = scaleSeries();
  const int steps = static_cast<int>(rows.size() / 3);
  ASSERT_GE(steps, 4);
  const struct {
    int edge;
    int pastSteps;
  } cases[] = {{3, steps - 4}, {steps - 1, 0}, {-1, steps}};
  for (const auto& c : cases) {
    // The automatic pass's edge is another's: only the request's counts.
    const EnvelopeEdges edges = edgesOf(
        "# family, size, factor, pass, edge, value\n"
        "gold-green\t1920x1080\tscale\tautomatic\t0\t1\n"
        "gold-green\t1920x1080\tscale\trequest\t" +
        std::to_string(c.edge) + "\tx\n");
    const SweepFigures f = SweepFigures::Of(rows, edges);
    EXPECT_TRUE(f.fromEnvelopeEdges);
    EXPECT_EQ(3 * c.pastSteps, f.total.past) << "edge " << c.edge;
  }
}

TEST(SweepFigures, WithoutTheEnvelopesEdgesTheSweepsOwnFirstMissMarksThePast) {
  const std::vector<SweepRow> rows = scaleSeries();
  const SweepFigures f = SweepFigures::Of(rows, std::nullopt);
  EXPECT_FALSE(f.fromEnvelopeEdges);
  EXPECT_EQ(static_cast<int>(rows.size()) - 3, f.total.past);
}

TEST(SweepFigures, ASeriesTheEdgesLackOrAMalformedLineIsAnError) {
  EXPECT_THROW(SweepFigures::Of(scaleSeries(), edgesOf("gold-green\t1920x1080\ttilt\trequest\t1\t0\n")),
               std::invalid_argument);
  EXPECT_THROW(SweepFigures::Of(scaleSeries(), edgesOf("gold-green\t4032x3024\tscale\trequest\t1\t0.9\n")),
               std::invalid_argument);
  for (const char* line :
       {"gold-green\t1920x1080\tscale\trequest\t1\n", "gold-green\t1920\tscale\trequest\t1\t0.9\n",
        "gold-green\t1920x1080\tscale\trequest\t-2\tnone\n", "gold-green\t1920x1080\tscale\trequest\tone\t0.9\n",
        "gold-green\t1920x1080\tscale\tpreview\t1\t0.9\n"})
    EXPECT_THROW(edgesOf(line), std::invalid_argument) << line;
}
