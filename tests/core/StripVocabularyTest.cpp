/*
 * Pins the strip vocabulary: the enumerators' numbers, their class-qualified spellings, and the
 * functions that translate between paper types, mark colours, names and result codes. Blue gold
 * strips run through the tests as two values, 6 when requested and 4 when the automatic pass
 * reports them.
 */
#include <gtest/gtest.h>

#include "analysis/core/StripVocabulary.h"
#include "analysis/dispatch/ImageLocation.h"
#include "analysis/drychem/ImgLocateDryChemistry.h"

// The app sees these values as plain ints: they may never move.
TEST(StripVocabulary, ValuesAreTheAppsInts) {
  EXPECT_EQ(0, PAPER_ANY);
  EXPECT_EQ(1, PAPER_ELEVEN_PAD);
  EXPECT_EQ(2, PAPER_DRY_CHEMISTRY);
  EXPECT_EQ(3, PAPER_GOLD_GREEN);
  EXPECT_EQ(4, PAPER_GOLD_BLUE);
  EXPECT_EQ(5, PAPER_GOLD_YELLOW);
  EXPECT_EQ(6, PAPER_GOLD_BLUE_REQUEST);
  EXPECT_EQ(3, GOLD_MARK_YELLOW);
  EXPECT_EQ(2, LOCATOR_RED);
  EXPECT_EQ(-4, ELEVEN_PAD_BRIGHTNESS_DIFFERS);
  EXPECT_EQ(4, DRY_CHEMISTRY_NOT_SHARP);
  EXPECT_EQ(98, GOLD_YELLOW_UNEXPECTED);
  EXPECT_EQ(100, GOLD_NO_CONTROL_LINE);
}

TEST(StripVocabulary, ClassNamesStillSpellTheTypes) {
  EXPECT_EQ(PAPER_GOLD_BLUE_REQUEST, ImageLocation::PAPER_GOLD_BLUE_REQUEST);
  EXPECT_EQ(LOCATOR_BLUE, ImgLocateDryChemistry::LOCATOR_BLUE);
  // Compiles only while the unqualified enumerator converts to the class's type without a cast.
  const ImageLocation::PaperType type = PAPER_DRY_CHEMISTRY;
  EXPECT_EQ(2, type);
}

TEST(StripVocabulary, GoldRequestsAndTheAutomaticPassNameTheSameColours) {
  EXPECT_EQ(GOLD_MARK_GREEN, RequestedGoldColour(PAPER_GOLD_GREEN));
  EXPECT_EQ(GOLD_MARK_YELLOW, RequestedGoldColour(PAPER_GOLD_YELLOW));
  EXPECT_EQ(GOLD_MARK_BLUE, RequestedGoldColour(PAPER_GOLD_BLUE_REQUEST));
  EXPECT_EQ(PAPER_GOLD_GREEN, AutomaticGoldType(GOLD_MARK_GREEN));
  // Not the inverse of the request mapping: request 6 gives the blue mark, which comes back as 4.
  EXPECT_EQ(PAPER_GOLD_BLUE, AutomaticGoldType(GOLD_MARK_BLUE));
  EXPECT_EQ(PAPER_GOLD_YELLOW, AutomaticGoldType(GOLD_MARK_YELLOW));
  EXPECT_EQ(PAPER_ANY, AutomaticGoldType(GOLD_MARK_NONE));
}

TEST(StripVocabulary, RequestTypesAreTheAcceptedOnes) {
  // The range runs one past both ends; 4 is refused as a request, yet counts as colloidal gold
  // below.
  for (int type = -1; type <= 7; ++type) EXPECT_EQ(type >= 0 && type <= 6 && type != 4, IsRequestType(type)) << type;
  for (int type = -1; type <= 7; ++type) EXPECT_EQ(type >= 3 && type <= 6, IsColloidalGold(type)) << type;
  EXPECT_EQ(6, RequestTypeFromName("gold-blue"));
  EXPECT_EQ(-1, RequestTypeFromName("gold-purple"));
  EXPECT_EQ("gold-yellow", RequestTypeName(5));
  // 4 is no request type, so its number comes back as text.
  EXPECT_EQ("4", RequestTypeName(4));
}

TEST(StripVocabulary, NamesAndMeaningsForPeople) {
  EXPECT_EQ("gold-blue", FamilyName(4));
  EXPECT_EQ("gold-blue", FamilyName(6));
  EXPECT_EQ("none", FamilyName(0));
  EXPECT_EQ("the marks' distance does not fit the strip kind", DescribeResultCode(2, 0, 2));
  // With request 0, the type found, here 1, decides how the code is read.
  EXPECT_EQ("fewer than two marks in the saturation mask", DescribeResultCode(0, 1, -2));
  // An automatic pass that found nothing ends with the colloidal-gold locator.
  EXPECT_EQ("marks are green, another colour was expected", DescribeResultCode(0, 0, 97));
  EXPECT_EQ("unknown code", DescribeResultCode(2, 0, 3));
}
