// Which photos of the capture sweep count as past the envelope: by the envelope's own steps that
// hold (20 photos a step), and the edges file's form; what the pass's confirmation changes; rows
// written and read back.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "analysis/padconfirm/PadConfirmation.h"
#include "tools/capture/SweepFigures.h"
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

TEST(SweepFigures, PastTheEnvelopeIsEveryStepOutsideTheStepsThatHoldForTheRequest) {
  const std::vector<SweepRow> rows = scaleSeries();
  const int steps = static_cast<int>(rows.size() / 3);
  ASSERT_GE(steps, 4);
  const struct {
    int first, last;
    int pastSteps;
  } cases[] = {{0, 3, steps - 4}, {0, steps - 1, 0}, {-1, -1, steps}, {1, steps - 2, 2}};
  for (const auto& c : cases) {
    // The automatic pass's steps are another's: only the request's count.
    const EnvelopeEdges edges = edgesOf(
        "# family, size, factor, pass, first, last, values\n"
        "gold-green\t1920x1080\tscale\tautomatic\t0\t1\t0.9\t0.75\n"
        "gold-green\t1920x1080\tscale\trequest\t" +
        std::to_string(c.first) + "\t" + std::to_string(c.last) + "\tx\ty\n");
    const SweepFigures f = SweepFigures::Of(rows, edges);
    EXPECT_TRUE(f.fromEnvelopeEdges);
    EXPECT_EQ(3 * c.pastSteps, f.total.past) << "steps " << c.first << " to " << c.last;
  }
}

TEST(SweepFigures, WithoutTheEnvelopesEdgesTheSweepsOwnPhotosMarkThePast) {
  // The chance miss at the second step ends the run that holds at the first.
  std::vector<SweepRow> rows = scaleSeries();
  SweepFigures f = SweepFigures::Of(rows, std::nullopt);
  EXPECT_FALSE(f.fromEnvelopeEdges);
  EXPECT_EQ(static_cast<int>(rows.size()) - 3, f.total.past);
  // Missed at the mildest step too, too close: the run starts at the third.
  rows[0].located = Verdict::Miss;
  f = SweepFigures::Of(rows, std::nullopt);
  EXPECT_EQ(6, f.total.past);
}

TEST(SweepFigures, ASeriesTheEdgesLackOrAMalformedLineIsAnError) {
  EXPECT_THROW(SweepFigures::Of(scaleSeries(), edgesOf("gold-green\t1920x1080\ttilt\trequest\t0\t1\t0\t5\n")),
               std::invalid_argument);
  EXPECT_THROW(SweepFigures::Of(scaleSeries(), edgesOf("gold-green\t4032x3024\tscale\trequest\t0\t1\t0.9\t0.75\n")),
               std::invalid_argument);
  for (const char* line :
       {"gold-green\t1920x1080\tscale\trequest\t0\t1\t0.9\n", "gold-green\t1920\tscale\trequest\t0\t1\t0.9\t0.75\n",
        "gold-green\t1920x1080\tscale\trequest\t-2\t-2\tnone\tnone\n",
        "gold-green\t1920x1080\tscale\trequest\t-1\t2\tnone\t0.6\n",
        "gold-green\t1920x1080\tscale\trequest\t3\t1\t0.45\t0.75\n",
        "gold-green\t1920x1080\tscale\trequest\tone\t1\t0.9\t0.75\n",
        "gold-green\t1920x1080\tscale\tpreview\t0\t1\t0.9\t0.75\n"})
    EXPECT_THROW(edgesOf(line), std::invalid_argument) << line;
}

TEST(SweepFigures, WithThePassAPhotoIsAcceptedOnlyWhenLocatedAndItsPadsConfirmed) {
  // Four validation photos the check alone accepts (two marks of a strip in the open, lit
  // enough): read right and confirmed, read right but refused by the confirmation, read with
  // wrong pads that the confirmation missed, not read.
  const struct {
    Verdict located;
    int confirmation;
  } photos[] = {{Verdict::Correct, static_cast<int>(PadConfirmation::Finding::Confirmed)},
                {Verdict::Correct, static_cast<int>(PadConfirmation::Finding::OnWhite)},
                {Verdict::Wrong, static_cast<int>(PadConfirmation::Finding::Confirmed)},
                {Verdict::Miss, SweepRow::NOT_LOCATED}};
  std::vector<SweepRow> rows;
  for (const auto& p : photos) {
    SweepRow r;
    r.family = "gold-green";
    r.factor = "shadow=0.3;tilt=2";
    r.width = 4032;
    r.height = 3024;
    r.validation = true;
    r.located = p.located;
    r.confirmation = p.confirmation;
    r.measures.found = true;
    r.measures.marks = 2;
    r.measures.stripLength = 1000;
    r.measures.marginX = r.measures.marginY = r.measures.endRoom = 100;
    r.measures.marginShareX = 0.1;
    r.measures.paperLevel = 200;
    rows.push_back(r);
  }
  const SweepFigures f = SweepFigures::Of(rows, std::nullopt);
  EXPECT_EQ(4, f.total.accepted);
  EXPECT_EQ(1, f.total.acceptedWrong);
  EXPECT_EQ(2, f.total.confirmed);
  EXPECT_EQ(1, f.total.confirmedLocated);
  EXPECT_EQ(1, f.total.confirmedWrong);
  EXPECT_DOUBLE_EQ(0.5, f.total.RecallWithPass());
  // Each photo counts for each of its factors, once per size, and no cause is judged.
  EXPECT_EQ(4, f.byFactor.at("shadow").photos);
  EXPECT_EQ(4, f.byFactor.at("tilt").photos);
  EXPECT_EQ(4, f.bySize.at("4032x3024").photos);
  EXPECT_EQ(4, f.byFactorCount.at(2).photos);
  EXPECT_EQ(0, f.total.past);
}

TEST(SweepFigures, ARowReadsBackAsItWasWritten) {
  SweepRow r;
  r.family = "eleven-pad";
  r.factor = "perspective=7.5;noise=3";
  r.value = 2;
  r.width = 1920;
  r.height = 1080;
  r.index = 41;
  r.located = Verdict::Wrong;
  r.code = RESULT_LOCATED;
  r.confirmation = static_cast<int>(PadConfirmation::Finding::AcrossEdge);
  r.validation = true;
  r.measures.kind = CardKind::PrintedMarks;
  r.measures.sharperBlur = 1.25;
  r.measures.patchStep = 61;
  char* text = nullptr;
  size_t length = 0;
  std::FILE* out = open_memstream(&text, &length);
  r.Write(out);
  std::fclose(out);
  const std::optional<SweepRow> back = SweepRow::Parse(std::string(text, length - 1));
  std::free(text);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(r.factor, back->factor);
  EXPECT_EQ(r.index, back->index);
  EXPECT_EQ(Verdict::Wrong, back->located);
  EXPECT_EQ(r.confirmation, back->confirmation);
  EXPECT_TRUE(back->validation);
  EXPECT_EQ(CardKind::PrintedMarks, back->measures.kind);
  EXPECT_DOUBLE_EQ(1.25, back->measures.sharperBlur);
  EXPECT_DOUBLE_EQ(61, back->measures.patchStep);
}
