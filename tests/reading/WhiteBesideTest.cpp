// Which squares of white a pad and the white reference are lit by, on each card design.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "analysis/reading/WhiteBeside.h"

namespace {

using Points = std::vector<cv::Point>;

TEST(WhiteBeside, ElevenPadCardReadsThePaperAtTheCornersAroundEachPadAndTheReference) {
  // Pitch 100 along x: half a pitch along, 0.6 of a pitch across.
  const WhiteBeside beside = WhiteBesideOf(PAPER_ELEVEN_PAD, {{100, 200}, {200, 200}, {300, 200}}, {500, 203});
  ASSERT_EQ(beside.pads.size(), 3u);
  EXPECT_EQ(beside.pads[0].before, (Points{{50, 140}, {50, 260}}));
  EXPECT_EQ(beside.pads[0].after, (Points{{150, 140}, {150, 260}}));
  EXPECT_EQ(beside.pads[2].after, (Points{{350, 140}, {350, 260}}));
  EXPECT_EQ(beside.reference.before, (Points{{450, 143}, {450, 263}}));
  EXPECT_EQ(beside.reference.after, (Points{{550, 143}, {550, 263}}));
}

TEST(WhiteBeside, TheReferenceIsReadAtTheScaleOfItsEndOfTheRow) {
  // A card turned from the lens: its pads close up toward the reference's end (120, 100, 80 px
  // apart). Around the pads the row's mean pitch; around the reference the last two pads' 80 px,
  // where the mean's 100 reached past the card's paper.
  const WhiteBeside beside =
      WhiteBesideOf(PAPER_ELEVEN_PAD, {{100, 200}, {220, 200}, {320, 200}, {400, 200}}, {560, 200});
  EXPECT_EQ(beside.pads[3].after, (Points{{450, 140}, {450, 260}}));
  EXPECT_EQ(beside.reference.before, (Points{{520, 152}, {520, 248}}));
  EXPECT_EQ(beside.reference.after, (Points{{600, 152}, {600, 248}}));
}

TEST(WhiteBeside, SquaresTurnWithTheRowOfPads) {
  // An upright strip, pads running down: along is down, across is sideways.
  const WhiteBeside down = WhiteBesideOf(PAPER_ELEVEN_PAD, {{40, 100}, {40, 150}}, {43, 300});
  EXPECT_EQ(down.pads[1].before, (Points{{70, 125}, {10, 125}}));
  EXPECT_EQ(down.pads[1].after, (Points{{70, 175}, {10, 175}}));
  // A row tilted by 3-4-5: pitch 50, half a pitch along is (20, 15), 0.6 across (-18, 24).
  const WhiteBeside tilted = WhiteBesideOf(PAPER_ELEVEN_PAD, {{0, 0}, {40, 30}, {80, 60}}, {200, 150});
  EXPECT_EQ(tilted.pads[1].before, (Points{{38, -9}, {2, 39}}));
  EXPECT_EQ(tilted.pads[1].after, (Points{{78, 21}, {42, 69}}));
}

TEST(WhiteBeside, DryChemistryReadsTheStripBetweenThePadsAndNothingBesideTheReference) {
  // The big mark's end first or last, pads reported from the small mark: the row runs either way.
  for (int sign : {1, -1}) {
    SCOPED_TRACE(sign);
    const Points pads = {{500 + sign * 0, 80}, {500 + sign * 60, 80}, {500 + sign * 120, 80}};
    const WhiteBeside beside = WhiteBesideOf(PAPER_DRY_CHEMISTRY, pads, {500 - sign * 150, 80});
    ASSERT_EQ(beside.pads.size(), 3u);
    EXPECT_EQ(beside.pads[0].before, (Points{{500 - sign * 30, 80}}));
    EXPECT_EQ(beside.pads[0].after, (Points{{500 + sign * 30, 80}}));
    EXPECT_EQ(beside.pads[2].after, (Points{{500 + sign * 150, 80}}));
    EXPECT_TRUE(beside.reference.before.empty());
    EXPECT_TRUE(beside.reference.after.empty());
  }
}

TEST(WhiteBeside, RefusesStripsWithoutARowOfPads) {
  const Points two = {{10, 10}, {50, 10}};
  for (PaperType gold : {PAPER_ANY, PAPER_GOLD_GREEN, PAPER_GOLD_BLUE, PAPER_GOLD_YELLOW, PAPER_GOLD_BLUE_REQUEST})
    EXPECT_THROW(WhiteBesideOf(gold, two, {90, 10}), std::invalid_argument) << gold;
  EXPECT_THROW(WhiteBesideOf(static_cast<PaperType>(99), two, {90, 10}), std::invalid_argument);
  for (PaperType type : {PAPER_ELEVEN_PAD, PAPER_DRY_CHEMISTRY}) {
    EXPECT_THROW(WhiteBesideOf(type, {{10, 10}}, {90, 10}), std::invalid_argument) << type;
    EXPECT_THROW(WhiteBesideOf(type, {}, {90, 10}), std::invalid_argument) << type;
    EXPECT_THROW(WhiteBesideOf(type, {{10, 10}, {20, 20}, {10, 10}}, {90, 10}), std::invalid_argument) << type;
  }
}

}  // namespace
