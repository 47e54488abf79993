// The tool's side of the chain: item tables, and grading each pad as NewCal for its item, with
// the pads that cannot be graded reported as errors rather than level 0.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "calc/ExtendedGrading.h"
#include "tools/qorvex/CommandLine.h"
#include "tools/qorvex/ItemTable.h"
#include "tools/qorvex/StripGrading.h"

namespace {

std::vector<std::optional<int>> itemsOf(const ItemTable& table) { return table.items; }

TEST(ItemTable, ParsesOneEntryAPad) {
  EXPECT_EQ(itemsOf(ItemTable::Parse("4")), (std::vector<std::optional<int>>{4}));
  EXPECT_EQ(itemsOf(ItemTable::Parse("0,1,-,10")), (std::vector<std::optional<int>>{0, 1, std::nullopt, 10}));
  // Kept, to be reported per pad: no item is guessed.
  EXPECT_EQ(itemsOf(ItemTable::Parse("11,-1")), (std::vector<std::optional<int>>{11, -1}));
  for (const char* bad : {"", ",", "1,", "1,,2", "a", "1.5", "1;2", "--"})
    EXPECT_THROW(ItemTable::Parse(bad), UsageError) << "'" << bad << "'";
}

TEST(ItemTable, DefaultsGiveEveryPadOfEachCardAnItem) {
  const std::vector<int> first11 = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  auto then = [&](std::vector<int> more) {
    std::vector<std::optional<int>> items(first11.begin(), first11.end());
    items.insert(items.end(), more.begin(), more.end());
    return items;
  };
  EXPECT_EQ(itemsOf(ItemTable::DefaultFor(1, 0)), then({0}));           // eleven-pad card, 12 pads
  EXPECT_EQ(itemsOf(ItemTable::DefaultFor(2, 1)), then({0, 1, 2, 3}));  // dry chemistry green, 15
  EXPECT_EQ(itemsOf(ItemTable::DefaultFor(2, 2)), then({0, 1, 2}));     // red, 14
  EXPECT_EQ(itemsOf(ItemTable::DefaultFor(2, 3)), (std::vector<std::optional<int>>{0, 1, 2, 3}));  // blue, 4
  for (int goldOrNone : {0, 3, 4, 5, 6}) EXPECT_TRUE(ItemTable::DefaultFor(goldOrNone, 0).items.empty()) << goldOrNone;
  EXPECT_FALSE(ItemTable::DefaultFor(2, 1).ItemOf(15).has_value());
}

// A pale yellow pad against a near-white reference: both in the grading's encodings.
const ColourFeatureVector PAD = {120, 205, 225, 35, 119, 225, 212, 120, 175, 110, 185};
const ColourFeatureVector WHITE = {240, 241, 241, 0, 1, 241, 244, 128, 128, 96, 136};

int newCal(const ColourFeatureVector& pad, const ColourFeatureVector& white, int item) {
  std::vector<double> input(pad.begin(), pad.end());
  input.insert(input.end(), white.begin(), white.end());
  return zelmar::gradePadExtended(input.data(), item);
}

TEST(StripGrading, EachPadGetsNewCalsLevelForItsItem) {
  const StripFeatures features{{PAD, PAD, PAD, WHITE}, WHITE};
  const StripGrading grading = StripGrading::Grade(features, ItemTable::Parse("0,4,7,10"));
  ASSERT_EQ(grading.pads.size(), 4u);
  // By the items' rules: 0 ascorbic acid, red ratio 225/241 = 0.934 above 0.93 gives 4; 4 protein,
  // red over lightness 225/212 of 0.95 or more gives 0; 7, the same 1.06 of 1.04 or more gives 6;
  // 10, the white itself as the pad, a red ratio of 1 gives 0.
  const int items[] = {0, 4, 7, 10}, levels[] = {4, 0, 6, 0};
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(grading.pads[i].level.has_value()) << grading.pads[i].error;
    EXPECT_EQ(*grading.pads[i].level, levels[i]) << "item " << items[i];
    EXPECT_EQ(*grading.pads[i].level, newCal(features.pads[i], WHITE, items[i])) << "item " << items[i];
  }
  EXPECT_TRUE(grading.AllGraded());
}

TEST(StripGrading, PadsThatCannotBeGradedAreErrorsNotLevelZero) {
  ColourFeatureVector black = {};
  black[zelmar::Feature::CIE_A] = black[zelmar::Feature::CIE_B] = 128;
  const struct {
    const char* items;
    ColourFeatureVector white;
    const char* error;
  } cases[] = {
      {"-", WHITE, "no item in the table"},
      {"", WHITE, "no item in the table"},  // beyond the table: an empty table gives no pad one
      {"11", WHITE, "item 11 is not graded"},
      {"-1", WHITE, "item -1 is not graded"},
      {"4", black, "white reference reads 0 in B"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.items) + " " + c.error);
    ItemTable table = *c.items ? ItemTable::Parse(c.items) : ItemTable();
    const StripGrading grading = StripGrading::Grade({{PAD}, c.white}, table);
    ASSERT_EQ(grading.pads.size(), 1u);
    EXPECT_FALSE(grading.pads[0].level.has_value());
    EXPECT_NE(grading.pads[0].error.find(c.error), std::string::npos) << grading.pads[0].error;
    EXPECT_FALSE(grading.AllGraded());
  }
}

TEST(StripGrading, JsonCarriesItemLevelAndBothVectors) {
  StripGrading grading = StripGrading::Grade({{PAD, PAD}, WHITE}, ItemTable::Parse("10"));
  grading.pads[0].at = {31, 40};
  grading.whiteAt = {300, 41};
  const nlohmann::json json = GradingJson(grading);
  EXPECT_EQ(json["items"], "--items");
  EXPECT_EQ(json["whiteReference"]["at"], nlohmann::json({300, 41}));
  EXPECT_EQ(json["whiteReference"]["features"], nlohmann::json(WHITE));
  ASSERT_EQ(json["pads"].size(), 2u);
  EXPECT_EQ(json["pads"][0]["pad"], 1);
  EXPECT_EQ(json["pads"][0]["at"], nlohmann::json({31, 40}));
  EXPECT_EQ(json["pads"][0]["item"], 10);
  EXPECT_EQ(json["pads"][0]["level"], newCal(PAD, WHITE, 10));
  EXPECT_EQ(json["pads"][0]["features"], nlohmann::json(PAD));
  EXPECT_TRUE(json["pads"][1]["item"].is_null());
  EXPECT_FALSE(json["pads"][1].contains("level"));
  EXPECT_EQ(json["pads"][1]["error"], "no item in the table for this pad");
}

// Pad 1 read against the white beside it, pad 2 refused.
CorrectedFeatures correctedReading() {
  CorrectedFeatures corrected;
  corrected.white = {250, 250, 250, 0, 0, 250, 251, 128, 128, 96, 136};
  CorrectedPad read;
  read.features = ColourFeatureVector{125, 213, 234, 35, 119, 234, 221, 120, 175, 110, 185};
  read.light = 0.62;
  CorrectedPad refused;
  refused.refusal = "the light changes along pad 2";
  corrected.pads = {read, refused};
  return corrected;
}

TEST(StripGrading, LocalLevelsGradeTheCorrectedVectorsAndKeepTheirRefusals) {
  const CorrectedFeatures corrected = correctedReading();
  for (const char* items : {"0,4", "10,-"}) {
    SCOPED_TRACE(items);
    StripGrading grading = StripGrading::Grade({{PAD, PAD}, WHITE}, ItemTable::Parse(items));
    const StripGrading before = grading;
    grading.GradeLocal(corrected);
    const PadGrade& read = grading.pads[0];
    ASSERT_TRUE(read.localLevel.has_value()) << read.localError;
    EXPECT_EQ(*read.localLevel, newCal(*corrected.pads[0].features, corrected.white, *read.item));
    EXPECT_EQ(read.light, 0.62);
    EXPECT_EQ(*read.localFeatures, *corrected.pads[0].features);
    // The level against the strip's white reference stays as it was.
    EXPECT_EQ(read.level, before.pads[0].level);
    EXPECT_EQ(grading.pads[1].level, before.pads[1].level);
    EXPECT_FALSE(grading.pads[1].localLevel.has_value());
    EXPECT_FALSE(grading.pads[1].localFeatures.has_value());
    EXPECT_EQ(grading.AllGraded(), before.AllGraded());
    EXPECT_FALSE(grading.AllGradedLocally());
  }
  // No item: that error first, as for the level.
  StripGrading grading = StripGrading::Grade({{PAD, PAD}, WHITE}, ItemTable::Parse("-,4"));
  grading.GradeLocal(corrected);
  EXPECT_EQ(grading.pads[0].localError, "no item in the table for this pad");
  EXPECT_EQ(grading.pads[1].localError, "the light changes along pad 2");
}

TEST(StripGrading, AClippedWhiteOrPadMakesBothLevelsErrors) {
  CorrectedFeatures clippedWhite = correctedReading();
  clippedWhite.whiteClipped = true;
  for (CorrectedPad& pad : clippedWhite.pads) pad = {std::nullopt, 1, "the white reference is clipped", false};
  CorrectedFeatures clippedPad = correctedReading();
  clippedPad.pads[1] = {std::nullopt, 1, "pad 2 is clipped (over-exposed)", true};
  const struct {
    const char* what;
    CorrectedFeatures corrected;
    std::vector<bool> graded;
  } cases[] = {{"white", clippedWhite, {false, false}}, {"pad 2", clippedPad, {true, false}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StripGrading grading = StripGrading::Grade({{PAD, PAD}, WHITE}, ItemTable::Parse("4,7"));
    ASSERT_TRUE(grading.AllGraded());
    grading.GradeLocal(c.corrected);
    EXPECT_EQ(grading.whiteClipped, c.corrected.whiteClipped);
    for (size_t i = 0; i < 2; ++i) {
      EXPECT_EQ(grading.pads[i].level.has_value(), c.graded[i]) << i;
      EXPECT_EQ(grading.pads[i].localLevel.has_value(), c.graded[i]) << i;
      if (!c.graded[i]) {
        EXPECT_EQ(grading.pads[i].error, c.corrected.pads[i].refusal);
        EXPECT_EQ(grading.pads[i].localError, c.corrected.pads[i].refusal);
      }
    }
  }
}

TEST(StripGrading, JsonCarriesTheLocalLevelLightAndVectorAndTheClippedWhite) {
  StripGrading grading = StripGrading::Grade({{PAD, PAD}, WHITE}, ItemTable::Parse("10,4"));
  const CorrectedFeatures corrected = correctedReading();
  grading.GradeLocal(corrected);
  const nlohmann::json json = GradingJson(grading);
  EXPECT_EQ(json["whiteReference"]["clipped"], false);
  EXPECT_EQ(json["localWhite"]["features"], nlohmann::json(corrected.white));
  const nlohmann::json& read = json["pads"][0]["local"];
  EXPECT_EQ(read["level"], newCal(*corrected.pads[0].features, corrected.white, 10));
  EXPECT_EQ(read["light"], 0.62);
  EXPECT_EQ(read["features"], nlohmann::json(*corrected.pads[0].features));
  EXPECT_FALSE(read.contains("error"));
  const nlohmann::json& refused = json["pads"][1]["local"];
  EXPECT_EQ(refused["error"], "the light changes along pad 2");
  EXPECT_FALSE(refused.contains("level"));
  EXPECT_FALSE(refused.contains("features"));
  // The level against the strip's white reference is there as before.
  EXPECT_EQ(json["pads"][1]["level"], newCal(PAD, WHITE, 4));
}

}  // namespace
