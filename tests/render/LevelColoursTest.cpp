// Level colours graded through the reading chain itself: each colour, and every colour within
// the margin of it, painted as a flat pad beside the card's white, read as the chain reads pads
// and graded by NewCal as the colour's level.
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "analysis/reading/ColourFeatures.h"
#include "calc/ColourModels.h"
#include "calc/ExtendedGrading.h"
#include "calc/ModelArray.h"
#include "tools/render/ColourBlobCard.h"
#include "tools/render/DryChemistryStrip.h"
#include "tools/render/ElevenPadCard.h"
#include "tools/render/LevelColours.h"

namespace {

struct CardWhite {
  std::string card;
  cv::Scalar white;
};

std::vector<CardWhite> cardWhites() {
  return {{"eleven-pad", ElevenPadCard().whiteColour},
          {"colour-blob", ColourBlobCard().whiteColour},
          {"dry-chemistry", DryChemistryStrip(DryChemistryOptions()).whiteColour}};
}

// Flat pads of these colours (blue, green, red), read and graded as the chain does: one 14 x 14
// tile a pad, so that the filters see the pad alone, and the white in the last tile.
std::vector<int> chainLevels(const std::vector<cv::Vec3b>& colours, const cv::Scalar& white, int item) {
  constexpr int TILE = 14, PER_ROW = 64;
  const int tiles = static_cast<int>(colours.size()) + 1;
  cv::Mat rgba((tiles + PER_ROW - 1) / PER_ROW * TILE, PER_ROW * TILE, CV_8UC4, cv::Scalar(0, 0, 0, 255));
  std::vector<cv::Point> centres;
  for (int i = 0; i < tiles; ++i) {
    const cv::Rect tile(i % PER_ROW * TILE, i / PER_ROW * TILE, TILE, TILE);
    const cv::Scalar bgr = i + 1 < tiles ? cv::Scalar(colours[static_cast<size_t>(i)]) : white;
    rgba(tile).setTo(cv::Scalar(bgr[2], bgr[1], bgr[0], 255));
    centres.emplace_back(tile.x + TILE / 2, tile.y + TILE / 2);
  }
  const cv::Point whiteAt = centres.back();
  centres.pop_back();
  const StripFeatures features = ReadColourFeatures(rgba, centres, whiteAt);
  std::vector<int> levels;
  for (const ColourFeatureVector& pad : features.pads) {
    double input[zelmar::NEWCAL_INPUT_SIZE];
    std::copy(pad.begin(), pad.end(), input);
    std::copy(features.whiteReference.begin(), features.whiteReference.end(), input + zelmar::FEATURE_COUNT);
    levels.push_back(zelmar::gradePadExtended(input, item));
  }
  return levels;
}

std::vector<cv::Vec3b> withinMargin(const cv::Scalar& centre) {
  std::vector<cv::Vec3b> colours;
  const int m = LevelColours::MARGIN;
  for (int b = -m; b <= m; ++b)
    for (int g = -m; g <= m; ++g)
      for (int r = -m; r <= m; ++r)
        colours.emplace_back(cv::saturate_cast<uchar>(centre[0] + b), cv::saturate_cast<uchar>(centre[1] + g),
                             cv::saturate_cast<uchar>(centre[2] + r));
  return colours;
}

// The levels that have a colour against each card's white. The others: levels NewCal never
// gives (ascorbic acid 1, item 2's level 2, item 5's 3 and 4, item 6's 0 unless the pad reads
// 1.05 of its white in red, item 7's 0 to 2) and levels whose band is narrower than the margin
// (item 1's 1 and 2, 0.015 and 0.04 wide in G/L; item 10's 1, 0.043 wide in red over the white's).
const std::map<int, std::vector<int>> COLOURED_LEVELS = {
    {0, {0, 2, 3, 4}},    {1, {0, 3, 4}},    {2, {0, 1}},           {3, {0, 1, 2, 3}},
    {4, {0, 1, 2, 3, 4}}, {5, {0, 1, 2}},    {6, {1, 2, 3}},        {7, {2, 3, 4, 5, 6}},
    {8, {0, 1, 2, 3, 4}}, {9, {0, 1, 2, 3}}, {10, {0, 2, 3, 4, 5}},
};

class EveryCardWhite : public ::testing::TestWithParam<CardWhite> {};

TEST_P(EveryCardWhite, TheSameLevelsHaveColours) {
  const LevelColours& colours = LevelColours::For(GetParam().white);
  for (const auto& [item, levels] : COLOURED_LEVELS) EXPECT_EQ(colours.LevelsOf(item), levels) << "item " << item;
  EXPECT_FALSE(colours.Of(0, 1));
  EXPECT_FALSE(colours.Of(2, 3)) << "item 2 has three levels";
  EXPECT_FALSE(colours.Of(11, 0));
  EXPECT_FALSE(colours.Of(-1, 0));
}

TEST_P(EveryCardWhite, EveryColourWithinTheMarginGradesAsItsLevel) {
  const LevelColours& colours = LevelColours::For(GetParam().white);
  for (int item = 0; item < zelmar::ITEM_COUNT; ++item)
    for (int level : colours.LevelsOf(item)) {
      const cv::Scalar colour = *colours.Of(item, level);
      // Kept off the ends of the range, where the margin would be cut short.
      for (int c = 0; c < 3; ++c) {
        EXPECT_GE(colour[c], LevelColours::MARGIN);
        EXPECT_LE(colour[c], 255 - LevelColours::MARGIN);
      }
      const std::vector<int> graded = chainLevels(withinMargin(colour), GetParam().white, item);
      const auto strays = std::count_if(graded.begin(), graded.end(), [level = level](int l) { return l != level; });
      EXPECT_EQ(strays, 0) << GetParam().card << " item " << item << " level " << level << " colour " << colour;
    }
}

INSTANTIATE_TEST_SUITE_P(Cards, EveryCardWhite, ::testing::ValuesIn(cardWhites()), [](const auto& info) {
  return info.param.card == "eleven-pad"    ? std::string("ElevenPad")
         : info.param.card == "colour-blob" ? std::string("ColourBlob")
                                            : std::string("DryChemistry");
});

TEST(LevelColours, GradesFlatPadsAsTheChainReadsThem) {
  // Colours across the whole range, against each white, for every item.
  cv::RNG rng(29);
  std::vector<cv::Vec3b> colours(400);
  for (cv::Vec3b& c : colours)
    for (int k = 0; k < 3; ++k) c[k] = static_cast<uchar>(rng.uniform(0, 256));
  for (const CardWhite& card : cardWhites())
    for (int item = 0; item < zelmar::ITEM_COUNT; ++item)
      EXPECT_EQ(LevelColours::For(card.white).Grade(item, colours), chainLevels(colours, card.white, item))
          << card.card << " item " << item;
}

TEST(LevelColours, ALevelWhoseModelColourIsRobustKeepsIt) {
  // Protein's level 0 model, 0.457, 0.920 and 0.947 of the white in B, G and R, lies well inside
  // its level: the colour is the model's, rounded.
  const cv::Scalar white = ElevenPadCard().whiteColour;
  const zelmar::ModelArray model(getmodevalue8(4, 0));
  const cv::Scalar colour = *LevelColours::For(white).Of(4, 0);
  for (int c = 0; c < 3; ++c) EXPECT_EQ(colour[c], cvRound(model[c] * white[c])) << c;
}

}  // namespace
