// The results sweep's scoring on a small fixture of lines: each reading's levels agree exactly
// or within one, the local reading's refusals count apart and never as a level, photos missed
// or located wrongly count apart and give no level, colloidal-gold polarity gives sensitivity
// and specificity, and the faintest line read positive holds only with every stronger one.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "tools/results/ResultFigures.h"

namespace {

// Both readings grade the pad alike.
ResultRecord pad(const std::string& factor, int index, int padNumber, int item, int want, int got,
                 const std::string& location = "correct") {
  ResultRecord r;
  r.family = "eleven-pad";
  r.size = "1920x1080";
  r.factor = factor;
  r.index = index;
  r.location = location;
  r.pad = padNumber;
  r.item = item;
  r.want = want;
  r.got = location == "correct" ? got : -1;
  r.local = r.got;
  return r;
}

ResultRecord card(const std::string& factor, int index, double testLine, int readPositive,
                  const std::string& location = "correct") {
  ResultRecord r;
  r.family = "gold-blue";
  r.size = "4032x3024";
  r.factor = factor;
  r.index = index;
  r.location = location;
  r.testLine = testLine;
  r.readPositive = location == "correct" ? readPositive : -1;
  return r;
}

// Two photos under shadow located (four pads: exact, one off, two off, not graded), one photo
// missed (two pads), one located wrongly (one pad).
std::vector<ResultRecord> shadowPads() {
  return {pad("shadow", 0, 1, 3, 2, 2),          pad("shadow", 0, 2, 8, 1, 2),
          pad("shadow", 1, 1, 3, 3, 1),          pad("shadow", 1, 2, 8, 0, -1),
          pad("shadow", 2, 1, 3, 2, -1, "miss"), pad("shadow", 2, 2, 8, 4, -1, "miss"),
          pad("shadow", 3, 1, 3, 1, -1, "wrong")};
}

TEST(LevelAgreement, CountsPadsOfPhotosLocatedAndThePhotosMissedOrMisplacedApart) {
  const ResultFigures f = ResultFigures::Of(shadowPads());
  const LevelAgreement& a = f.byFactorSize.at({"shadow", "1920x1080"});
  EXPECT_EQ(a.photos, 4);
  EXPECT_EQ(a.missed, 1);
  EXPECT_EQ(a.misplaced, 1);
  for (const Reading reading : {Reading::Level, Reading::Local}) {
    const ReadingAgreement& read = a.Of(reading);
    EXPECT_EQ(read.pads, 4);
    EXPECT_EQ(read.refused, 0);
    EXPECT_EQ(read.exact, 1);
    EXPECT_EQ(read.withinOne, 2);  // a pad not graded is never within one
    EXPECT_DOUBLE_EQ(read.Exact(), 0.25);
    EXPECT_DOUBLE_EQ(read.WithinOne(), 0.5);
  }
  EXPECT_EQ(f.byItemFactor.at({8, "shadow"}).level.pads, 2);
  EXPECT_EQ(f.byItemFactor.at({8, "shadow"}).level.exact, 0);
  EXPECT_EQ(f.byFamilySize.at({"eleven-pad", "1920x1080"}).photos, 4);
}

TEST(LevelAgreement, ListsEveryWrongLevelAndEachPhotoNotLocatedOnce) {
  const ResultFigures f = ResultFigures::Of(shadowPads());
  std::vector<std::string> wrong;
  for (const ResultRecord& r : f.wrong) wrong.push_back(std::to_string(r.index) + ":" + std::to_string(r.pad));
  EXPECT_EQ(wrong, (std::vector<std::string>{"0:2", "1:1", "1:2", "2:1", "3:1"}));
  EXPECT_EQ(f.confusions.at({"shadow", 8, 1, 2}), (std::array<int, 2>{1, 1}));
  EXPECT_EQ(f.confusions.at({"shadow", 8, 0, -1}), (std::array<int, 2>{1, 1}));
  EXPECT_EQ(f.confusions.count({"shadow", 3, 2, 2}), 0u);
}

TEST(LevelAgreement, FlatPhotosAreTheUnchangedFactorsPerFamilyAndItem) {
  std::vector<ResultRecord> records = shadowPads();
  records.push_back(pad("unchanged", 0, 1, 3, 2, 2));
  records.push_back(pad("unchanged", 0, 2, 8, 4, 3));
  const ResultFigures f = ResultFigures::Of(records);
  EXPECT_EQ(f.flatByFamilyItem.size(), 2u);
  EXPECT_DOUBLE_EQ(f.flatByFamilyItem.at({"eleven-pad", 3}).level.Exact(), 1.0);
  EXPECT_DOUBLE_EQ(f.flatByFamilyItem.at({"eleven-pad", 8}).level.Exact(), 0.0);
  EXPECT_TRUE(std::isnan(LevelAgreement().level.Exact()));
}

TEST(LevelAgreement, StepsBeyondTheEnvelopeCountOnTheirOwn) {
  std::vector<ResultRecord> records = shadowPads();
  for (ResultRecord& r : records) r.inside = false, r.value = 0.6;
  records.push_back(pad("shadow", 9, 1, 3, 2, 2));
  const ResultFigures f = ResultFigures::Of(records);
  EXPECT_EQ(f.byFactorSize.at({"shadow", "1920x1080"}).photos, 1);
  const LevelAgreement& beyond = f.beyondLevels.at({"eleven-pad", "shadow", "1920x1080", 0.6});
  EXPECT_EQ(beyond.photos, 4);
  EXPECT_EQ(beyond.level.exact, 1);
  // Its wrong levels are listed; its photos not located are the envelope's to tell.
  EXPECT_EQ(f.wrong.size(), 3u);
}

// One photo's pads, each read both ways: painted, level, local level (-1 none), refused.
struct TwoReadings {
  int want, level, local;
  bool refused;
};
const TwoReadings TWO_READINGS[] = {
    {2, 2, 2, false},   // pad 1: both exact
    {2, 3, 2, false},   // pad 2: the level one off, the local level exact
    {2, 0, 2, false},   // pad 3: the level two off, the local level exact
    {2, 2, -1, true},   // pad 4: the level exact, refused locally
    {1, -1, -1, true},  // pad 5: the white clipped: no level, refused locally
    {1, 1, 3, false},   // pad 6: the level exact, the local level two off
    {1, 1, -1, false},  // pad 7: the level exact, no local level and no refusal
};

std::vector<ResultRecord> twoReadingPads() {
  std::vector<ResultRecord> records;
  for (const TwoReadings& p : TWO_READINGS) {
    const int number = static_cast<int>(records.size()) + 1;  // item: the pad's number less one
    ResultRecord r = pad("glare", 0, number, number - 1, p.want, p.level);
    r.local = p.local;
    r.refused = p.refused;
    records.push_back(r);
  }
  return records;
}

TEST(LevelAgreement, EachReadingCountsItsOwnLevelsAndTheLocalRefusalsApart) {
  const ResultFigures f = ResultFigures::Of(twoReadingPads());
  const LevelAgreement& a = f.byFactorSize.at({"glare", "1920x1080"});
  EXPECT_EQ(a.photos, 1);
  EXPECT_EQ(a.level.pads, 7);
  EXPECT_EQ(a.level.refused, 0) << "the level refuses nothing: a pad it cannot grade is wrong";
  EXPECT_EQ(a.level.exact, 4);
  EXPECT_EQ(a.level.withinOne, 5);
  EXPECT_DOUBLE_EQ(a.level.Exact(), 4.0 / 7);
  EXPECT_EQ(a.local.pads, 7);
  EXPECT_EQ(a.local.refused, 2);
  EXPECT_EQ(a.local.Graded(), 5);
  EXPECT_EQ(a.local.exact, 3);
  EXPECT_EQ(a.local.withinOne, 3);
  EXPECT_DOUBLE_EQ(a.local.Exact(), 0.6) << "a share of the pads graded, not of those read";
  EXPECT_DOUBLE_EQ(a.local.Refused(), 2.0 / 7);
  // A pad refused alone has no local level at all: nothing to share.
  EXPECT_TRUE(std::isnan(f.byItemFactor.at({3, "glare"}).local.Exact()));
  EXPECT_DOUBLE_EQ(f.byItemFactor.at({3, "glare"}).level.Exact(), 1.0);
  LevelAgreement twice = a;
  twice += a;
  EXPECT_EQ(twice.photos, 2);
  EXPECT_EQ(twice.local.refused, 4);
  EXPECT_DOUBLE_EQ(twice.local.Exact(), 0.6);
}

TEST(LevelAgreement, AWrongResultIsAPadEitherReadingGradesWrongNeverARefusal) {
  const ResultFigures f = ResultFigures::Of(twoReadingPads());
  std::vector<int> wrong;
  for (const ResultRecord& r : f.wrong) wrong.push_back(r.pad);
  EXPECT_EQ(wrong, (std::vector<int>{2, 3, 5, 6, 7}));
  EXPECT_EQ(f.confusions.at({"glare", 1, 2, 3}), (std::array<int, 2>{1, 0}));
  EXPECT_EQ(f.confusions.at({"glare", 2, 2, 0}), (std::array<int, 2>{1, 0}));
  EXPECT_EQ(f.confusions.at({"glare", 4, 1, -1}), (std::array<int, 2>{1, 0})) << "refused locally: no confusion";
  EXPECT_EQ(f.confusions.at({"glare", 5, 1, 3}), (std::array<int, 2>{0, 1}));
  EXPECT_EQ(f.confusions.at({"glare", 6, 1, -1}), (std::array<int, 2>{0, 1}));
  EXPECT_EQ(f.confusions.count({"glare", 3, 2, -1}), 0u);
  EXPECT_EQ(f.confusions.size(), 5u);
}

TEST(GoldAgreement, SensitivityAndSpecificityOfTheCardsLocated) {
  const ResultFigures f =
      ResultFigures::Of({card("shadow", 0, 0.3, 1), card("shadow", 1, 0.1, 0), card("shadow", 2, 1.0, 1),
                         card("shadow", 3, 0, 0), card("shadow", 4, 0, 1), card("shadow", 5, 0.5, -1, "miss")});
  const GoldAgreement& a = f.gold.at({"gold-blue", "shadow", "4032x3024"});
  EXPECT_EQ(a.photos, 6);
  EXPECT_EQ(a.missed, 1);
  EXPECT_EQ(a.positives, 3);
  EXPECT_EQ(a.negatives, 2);
  EXPECT_DOUBLE_EQ(a.Sensitivity(), 2.0 / 3);
  EXPECT_DOUBLE_EQ(a.Specificity(), 0.5);
  EXPECT_EQ(f.wrong.size(), 3u);  // a positive read negative, a negative read positive, the card missed
  EXPECT_TRUE(f.byFactorSize.empty()) << "a card has no levels";
}

TEST(GoldAgreement, TheFaintestLineReadPositiveHoldsWithEveryStrongerOne) {
  const std::string line = "test-line";
  // 0.075 read positive, 0.1 missed once, 0.15 once read negative, 0.2 and 0.5 always positive.
  const ResultFigures f = ResultFigures::Of({card(line, 0, 0, 0), card(line, 1, 0.075, 1), card(line, 2, 0.1, 1),
                                             card(line, 3, 0.1, -1, "miss"), card(line, 4, 0.15, 1),
                                             card(line, 5, 0.15, 0), card(line, 6, 0.2, 1), card(line, 7, 0.5, 1)});
  EXPECT_EQ(f.FaintestReadPositive("gold-blue", "4032x3024"), 0.2);
  EXPECT_EQ(f.FaintestReadPositive("gold-blue", "1920x1080"), std::nullopt);
  EXPECT_EQ(f.testLine.at({"gold-blue", "4032x3024", 0.1}).missed, 1);
  EXPECT_EQ(ResultFigures::Of({card(line, 0, 1.0, 0)}).FaintestReadPositive("gold-blue", "4032x3024"), std::nullopt);
}

TEST(ResultRecord, AWrittenLineReadsBackAsItWas) {
  ResultRecord r = pad("colour-temperature (warm)", 7, 3, 10, 4, 5);
  r.step = 2;
  r.value = 3500;
  r.code = RESULT_LOCATED;
  r.detail = "graded for item 9";
  r.command = "build/bin/results photo --family eleven-pad";
  r.inside = false;
  r.local = 4;
  ResultRecord refused = pad("shadow", 2, 5, 4, 1, 1);
  refused.refused = true;
  refused.local = -1;
  refused.localDetail = "pad 5: the card's white beside it is brighter on one side than on the other";
  std::FILE* file = std::tmpfile();
  r.Write(file);
  card("test-line", 1, 0.075, 1).Write(file);
  refused.Write(file);
  std::rewind(file);
  char text[1024];
  std::vector<ResultRecord> read;
  while (std::fgets(text, sizeof text, file)) {
    std::string line(text);
    line.pop_back();
    read.push_back(*ResultRecord::Parse(line));
  }
  std::fclose(file);
  ASSERT_EQ(read.size(), 3u);
  EXPECT_EQ(read[0].factor, r.factor);
  EXPECT_EQ(read[0].value, 3500);
  EXPECT_EQ(read[0].step, 2);
  EXPECT_EQ(read[0].pad, 3);
  EXPECT_EQ(read[0].item, 10);
  EXPECT_EQ(read[0].want, 4);
  EXPECT_EQ(read[0].got, 5);
  EXPECT_EQ(read[0].local, 4);
  EXPECT_FALSE(read[0].refused);
  EXPECT_TRUE(read[0].localDetail.empty());
  EXPECT_TRUE(read[0].Wrong(Reading::Level));
  EXPECT_FALSE(read[0].Wrong(Reading::Local));
  EXPECT_EQ(read[0].detail, r.detail);
  EXPECT_EQ(read[0].command, r.command);
  EXPECT_TRUE(read[0].WrongResult());
  EXPECT_FALSE(read[0].inside);
  EXPECT_TRUE(read[1].inside);
  EXPECT_TRUE(read[1].Gold());
  EXPECT_EQ(read[1].testLine, 0.075);
  EXPECT_FALSE(read[1].WrongResult());
  EXPECT_EQ(read[2].got, 1);
  EXPECT_EQ(read[2].local, -1);
  EXPECT_TRUE(read[2].refused);
  EXPECT_EQ(read[2].localDetail, refused.localDetail);
  EXPECT_FALSE(read[2].WrongResult()) << "a refusal is no wrong level";
  EXPECT_FALSE(ResultRecord::Parse("eleven-pad\t1920x1080\tshadow\tnot a step"));
}

}  // namespace
