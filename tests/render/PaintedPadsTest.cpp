// Pads painted in chosen colours: each design puts colour k on the pad it reports k-th, whichever
// end of the strip that pad lies at, and repeats a shorter list.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "analysis/core/StripVocabulary.h"
#include "tools/render/ColourBlobCard.h"
#include "tools/render/DryChemistryStrip.h"
#include "tools/render/ElevenPadCard.h"

namespace {

struct Design {
  std::string name;
  std::function<CardDrawing(const std::vector<cv::Scalar>&)> draw;
};

CardDrawing dryChemistry(LocatorColor colour, bool bigOnLeft, const std::vector<cv::Scalar>& paint) {
  DryChemistryOptions options;
  options.colour = colour;
  options.bigOnLeft = bigOnLeft;
  options.padColours = paint;
  return DryChemistryStrip(options);
}

const Design DESIGNS[] = {
    {"eleven-pad",
     [](const std::vector<cv::Scalar>& paint) {
       ElevenPadOptions options;
       options.padColours = paint;
       return ElevenPadCard(options);
     }},
    {"colour-blob",
     [](const std::vector<cv::Scalar>& paint) { return ColourBlobCard(ColourBlobLayout::PAD_SIZE, paint); }},
    {"dry-chemistry green, big mark left", [](const auto& paint) { return dryChemistry(LOCATOR_GREEN, true, paint); }},
    {"dry-chemistry red, big mark right", [](const auto& paint) { return dryChemistry(LOCATOR_RED, false, paint); }},
    {"dry-chemistry blue, big mark left", [](const auto& paint) { return dryChemistry(LOCATOR_BLUE, true, paint); }},
};

cv::Scalar printedAt(const CardDrawing& drawing, const cv::Point2d& centre) {
  return cv::Scalar(drawing.card.at<cv::Vec3b>(cvRound(centre.y), cvRound(centre.x)));
}

TEST(PaintedPads, EachPadShowsTheColourOfItsPlaceInTheReport) {
  for (const Design& design : DESIGNS) {
    std::vector<cv::Scalar> paint(15);
    for (int k = 0; k < 15; ++k) paint[static_cast<size_t>(k)] = cv::Scalar(10 + 15 * k, 240 - 12 * k, 60 + 7 * k);
    const CardDrawing drawing = design.draw(paint);
    ASSERT_FALSE(drawing.pads.empty()) << design.name;
    for (size_t k = 0; k < drawing.pads.size(); ++k)
      EXPECT_EQ(printedAt(drawing, drawing.pads[k]), paint[k]) << design.name << " pad " << k + 1;
  }
}

TEST(PaintedPads, AShorterListRepeatsAndNoListKeepsTheDryPads) {
  const std::vector<cv::Scalar> two = {{20, 200, 90}, {150, 40, 220}};
  for (const Design& design : DESIGNS) {
    const CardDrawing painted = design.draw(two), dry = design.draw({});
    for (size_t k = 0; k < painted.pads.size(); ++k) {
      EXPECT_EQ(printedAt(painted, painted.pads[k]), two[k % 2]) << design.name << " pad " << k + 1;
      EXPECT_NE(printedAt(dry, dry.pads[k]), two[k % 2]) << design.name << " pad " << k + 1;
    }
  }
}

}  // namespace
