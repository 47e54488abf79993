// What the results sweep paints and which steps it sweeps: the envelope's cards with only their
// pads' colours or their test line changed, levels drawn per pad for the item it carries, and
// the steps inside the envelope's edges; and what it records of a photo read both ways.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <tuple>

#include "tools/render/LevelColours.h"
#include "tools/results/ResultRecord.h"
#include "tools/results/ResultShot.h"
#include "tools/results/ResultsSweep.h"
#include "tools/results/TestLineFactor.h"

namespace {

bool sameDrawing(const CardDrawing& a, const CardDrawing& b) {
  return a.card.size() == b.card.size() && cv::norm(a.card, b.card, cv::NORM_INF) == 0 && a.pads == b.pads &&
         a.whiteReference == b.whiteReference && a.padAreas == b.padAreas && a.whiteArea == b.whiteArea;
}

ResultShot shotOf(const std::string& family, const EnvelopeFactor& factor, double value, int index) {
  return {{&FindEnvelopeFamily(family), &factor, value, cv::Size(1920, 1080), index}, 0};
}

TEST(Painting, EveryFamilysCardUnpaintedIsTheEnvelopesOwn) {
  for (const EnvelopeFamily& family : EnvelopeFamilies())
    EXPECT_TRUE(sameDrawing(family.paint({}, family.testLine ? 1.0 : 0.0), family.drawing)) << family.name;
}

TEST(Painting, PadsTakeTheColoursOfTheirLevelsAndKeepTheCardsGeometry) {
  for (const EnvelopeFamily& family : EnvelopeFamilies()) {
    if (family.gold) continue;
    const KnownResult truth = shotOf(family.name, UnchangedFactor(), 0, 3).Truth();
    const CardDrawing painted = truth.Paint(family);
    ASSERT_EQ(truth.levels.size(), family.drawing.pads.size()) << family.name;
    EXPECT_EQ(painted.pads, family.drawing.pads) << family.name;
    EXPECT_EQ(painted.padAreas, family.drawing.padAreas) << family.name;
    EXPECT_EQ(painted.whiteReference, family.drawing.whiteReference) << family.name;
    const LevelColours& colours = LevelColours::For(family.drawing.whiteColour);
    for (size_t i = 0; i < truth.levels.size(); ++i) {
      // The default item table: pads 1 to 11 carry items 0 to 10, then again from 0.
      EXPECT_EQ(truth.items[i], static_cast<int>(i % 11)) << family.name << " pad " << i + 1;
      const cv::Point centre(cvRound(painted.pads[i].x), cvRound(painted.pads[i].y));
      EXPECT_EQ(cv::Scalar(painted.card.at<cv::Vec3b>(centre)), *colours.Of(truth.items[i], truth.levels[i]))
          << family.name << " pad " << i + 1;
    }
  }
}

TEST(Truth, LevelsAreDrawnPerShotAndAgainTheSame) {
  std::set<std::vector<int>> drawn;
  for (int index = 0; index < 6; ++index) {
    const ResultShot shot = shotOf("dry-chemistry-green", FindEnvelopeFactor("shadow"), 0.4, index);
    EXPECT_EQ(shot.Truth().levels, shot.Truth().levels);
    drawn.insert(shot.Truth().levels);
  }
  EXPECT_EQ(drawn.size(), 6u);
}

TEST(Truth, GoldCardsAreEitherWayWithLinesTheEyeSees) {
  int positive = 0;
  for (int index = 0; index < 40; ++index) {
    const KnownResult truth = shotOf("gold-yellow", FindEnvelopeFactor("light-falloff"), 2, index).Truth();
    EXPECT_TRUE(truth.levels.empty());
    if (truth.Positive()) {
      ++positive;
      EXPECT_GE(truth.testLine, VISIBLE_TEST_LINE);
    }
  }
  EXPECT_GT(positive, 10);
  EXPECT_LT(positive, 30);
  EXPECT_EQ(shotOf("gold-green", TestLineFactor(), 0.05, 0).Truth().testLine, 0.05);
  EXPECT_FALSE(shotOf("gold-green", TestLineFactor(), 0, 0).Truth().Positive());
}

TEST(StepsToSweep, TheEnvelopesStepsWithoutANeutralFirstStep) {
  std::istringstream tsv(
      "# family, size, factor, pass, first, last, values\n"
      "eleven-pad\t1920x1080\tshadow\trequest\t0\t3\t0\t0.6\n"
      "eleven-pad\t1920x1080\tshadow\tautomatic\t0\t4\t0\t0.8\n"
      "eleven-pad\t1920x1080\tscale\trequest\t1\t4\t0.75\t0.35\n"
      "eleven-pad\t1920x1080\tglare\trequest\t-1\t-1\tnone\tnone\n");
  const EnvelopeEdges edges = EnvelopeEdges::Parse(tsv);
  const EnvelopeFamily& family = FindEnvelopeFamily("eleven-pad");
  const cv::Size size(1920, 1080);
  EXPECT_EQ(StepsToSweep(edges, family, size, FindEnvelopeFactor("shadow")), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(StepsToSweep(edges, family, size, FindEnvelopeFactor("scale")), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_TRUE(StepsToSweep(edges, family, size, FindEnvelopeFactor("glare")).empty());
  EXPECT_TRUE(StepsToSweep(edges, family, size, FindEnvelopeFactor("tilt")).empty()) << "no line for it";
  EXPECT_TRUE(StepsToSweep(edges, family, cv::Size(4032, 3024), FindEnvelopeFactor("shadow")).empty());
  EXPECT_EQ(StepsToSweep(edges, FindEnvelopeFamily("gold-blue"), size, TestLineFactor()).size(),
            TestLineFactor().steps.size());
}

TEST(TargetStepsBeyond, LightFallingOffTo3To1AndAShadowTo06WhereTheEnvelopeEndsBefore) {
  std::istringstream tsv(
      "eleven-pad\t1920x1080\tshadow\trequest\t0\t1\t0\t0.2\n"
      "eleven-pad\t1920x1080\tlight-falloff\trequest\t0\t4\t1\t3\n");
  const EnvelopeEdges edges = EnvelopeEdges::Parse(tsv);
  const EnvelopeFamily& family = FindEnvelopeFamily("eleven-pad");
  const cv::Size size(1920, 1080);
  // Shadow steps 0, 0.2, 0.4, 0.6, 0.8: the envelope ends at 0.2.
  EXPECT_EQ(TargetStepsBeyond(edges, family, size, FindEnvelopeFactor("shadow")), (std::vector<int>{2, 3}));
  EXPECT_TRUE(TargetStepsBeyond(edges, family, size, FindEnvelopeFactor("light-falloff")).empty());
  EXPECT_EQ(TargetStepsBeyond(edges, family, cv::Size(4032, 3024), FindEnvelopeFactor("light-falloff")),
            (std::vector<int>{1, 2, 3, 4}));
  EXPECT_TRUE(TargetStepsBeyond(edges, family, size, FindEnvelopeFactor("glare")).empty());
}

// Photos of the blue strip's four pads, rendered and read: which pads the local reading refuses
// and which the level grades other than painted (the local level grades every other pad as
// painted).
struct ReadPhoto {
  const char* factor;
  double value;
  int index;
  std::vector<int> refused, levelWrong;
};

TEST(RecordsOf, APhotoReadRecordsBothLevelsOfEachPadAndTheLocalRefusals) {
  const ReadPhoto photos[] = {
      {"unchanged", 0, 0, {}, {}},  // flat: both readings as painted
      {"shadow", 0.4, 0, {1}, {}},  // a shadow's edge across pad 1
      {"shadow", 0.4, 2, {}, {1, 3}},
  };
  for (const ReadPhoto& p : photos) {
    const ResultShot shot = shotOf("dry-chemistry-blue", FindEnvelopeFactor(p.factor), p.value, p.index);
    const KnownResult truth = shot.Truth();
    const std::vector<ResultRecord> records = RecordsOf(shot, truth, RunResultShot(shot, truth));
    ASSERT_EQ(records.size(), 4u) << p.factor << " #" << p.index;
    std::vector<int> refused, levelWrong;
    for (const ResultRecord& r : records) {
      ASSERT_TRUE(r.Located()) << p.factor << " #" << p.index;
      if (r.refused) {
        refused.push_back(r.pad);
        EXPECT_EQ(r.local, -1);
        EXPECT_NE(r.localDetail.find("pad " + std::to_string(r.pad)), std::string::npos) << r.localDetail;
      } else {
        EXPECT_EQ(r.local, r.want) << p.factor << " #" << p.index << " pad " << r.pad;
      }
      if (r.got != r.want) levelWrong.push_back(r.pad);
      EXPECT_EQ(r.command.empty(), !r.WrongResult()) << "a wrong result says how to render it again";
    }
    EXPECT_EQ(refused, p.refused) << p.factor << " #" << p.index;
    EXPECT_EQ(levelWrong, p.levelWrong) << p.factor << " #" << p.index;
  }
}

TEST(RecordsOf, APadGradedForAnotherItemOrNotAtAllHasNoLevelOfItsOwn) {
  const ResultShot shot = shotOf("dry-chemistry-blue", UnchangedFactor(), 0, 0);
  const KnownResult truth = shot.Truth();
  ShotOutcome outcome;
  outcome.location.verdict = Verdict::Correct;
  const int item = truth.items[2];
  outcome.pads = {{truth.items[0], 1, "", 2, "", false},
                  {truth.items[1], 1, "", std::nullopt, "pad 2: the white beside it is clipped", true},
                  {item + 1, 1, "", 1, "", false},
                  {truth.items[3], std::nullopt, "the white reference is clipped", std::nullopt,
                   "the white reference is clipped", true}};
  const std::vector<ResultRecord> r = RecordsOf(shot, truth, outcome);
  ASSERT_EQ(r.size(), 4u);
  EXPECT_EQ(std::make_tuple(r[0].got, r[0].local, r[0].refused), std::make_tuple(1, 2, false));
  EXPECT_EQ(std::make_tuple(r[1].got, r[1].local, r[1].refused), std::make_tuple(1, -1, true));
  EXPECT_EQ(r[1].localDetail, "pad 2: the white beside it is clipped");
  EXPECT_EQ(std::make_tuple(r[2].got, r[2].local, r[2].refused), std::make_tuple(-1, -1, false));
  EXPECT_EQ(r[2].detail, "graded for item " + std::to_string(item + 1));
  EXPECT_EQ(r[2].localDetail, r[2].detail);
  EXPECT_EQ(std::make_tuple(r[3].got, r[3].local, r[3].refused), std::make_tuple(-1, -1, true));
  EXPECT_EQ(r[3].detail, "the white reference is clipped");
  EXPECT_TRUE(r[3].WrongResult()) << "the level has none";
  outcome.pads.resize(3);
  EXPECT_EQ(RecordsOf(shot, truth, outcome)[3].localDetail, "the pass reported fewer pads");
}

TEST(ResultFactors, ColloidalGoldAlsoAlongItsTestLine) {
  const auto has = [](const EnvelopeFamily& family) {
    const std::vector<const EnvelopeFactor*> factors = ResultFactors(family);
    return std::find(factors.begin(), factors.end(), &TestLineFactor()) != factors.end();
  };
  EXPECT_TRUE(has(FindEnvelopeFamily("gold-blue")));
  EXPECT_FALSE(has(FindEnvelopeFamily("eleven-pad")));
  EXPECT_EQ(ResultFactors(FindEnvelopeFamily("eleven-pad")).size(), EnvelopeFactors().size());
}

}  // namespace
