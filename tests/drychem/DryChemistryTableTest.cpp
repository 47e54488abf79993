// A strip framed loosely: the region shows the table around the strip's card, as saturated as
// the marks or in colours of its own, and part of the card may lie in a shadow. Drawn fixtures:
// the strip's card on a table, read in a region with the table around it and in one inside the
// card.
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "analysis/drychem/ImgLocateDryChemistry.h"
#include "tools/render/DryChemistryStrip.h"

namespace {

using Loc = ImgLocateDryChemistry;

struct Table {
  const char* name;
  cv::Scalar colour, grain;  // stripes of the grain colour across the table; the colour alone when equal
};

const Table RED_CLOTH{"red cloth", {48, 46, 172}, {48, 46, 172}};
const Table DARK_WOOD{"dark wood", {38, 60, 92}, {28, 44, 70}};
const Table LIGHT_WOOD{"light wood", {96, 150, 196}, {80, 128, 176}};
const Table BEIGE{"beige", {168, 196, 214}, {168, 196, 214}};
const Table GREY{"grey", {110, 112, 113}, {110, 112, 113}};

// The strip's card on the table, blue-green-red, with the table showing 15 % of the card's size
// on each side (the app's guide frames 2 to 20 %); the card's box in the photo.
cv::Mat photoOn(const Table& table, const CardDrawing& strip, cv::Rect& card) {
  const cv::Point margin(strip.card.cols * 15 / 100, strip.card.rows * 15 / 100);
  card = cv::Rect(margin, strip.card.size());
  cv::Mat photo(card.height + 2 * margin.y, card.width + 2 * margin.x, CV_8UC3, table.colour);
  for (int x = 0; x < photo.cols; x += 14) photo.colRange(x, std::min(photo.cols, x + 5)).setTo(table.grain);
  strip.card.copyTo(photo(card));
  return photo;
}

struct Result {
  int code;
  std::vector<cv::Point> points;  // in the photo's coordinates
};

Result locate(const cv::Mat& bgr, cv::Rect roi) {
  cv::Mat image, region;
  cv::cvtColor(bgr, image, cv::COLOR_BGR2BGRA);
  cv::Scalar colour;
  std::vector<cv::Point> points;
  Loc loc;
  loc.GetPosition(image, roi, false, colour, points, region);
  for (cv::Point& p : points) p += roi.tl();
  return {loc.errorCode, points};
}

// Inside the card by 3 % of its box on each side, as the app's guide frames it when tight.
cv::Rect insideCard(const cv::Rect& card) {
  const int dx = card.width * 3 / 100, dy = card.height * 3 / 100;
  return {card.x + dx, card.y + dy, card.width - 2 * dx, card.height - 2 * dy};
}

DryChemistryOptions strip(int colour) {
  DryChemistryOptions o;
  o.colour = colour;
  o.bigOnLeft = colour != LOCATOR_RED;
  o.markSize = 24;
  return o;
}

// Light taken away over the card's part right of a share of its width, the small mark's end.
void shade(cv::Mat& photo, const cv::Rect& card, double from, double darkness) {
  const int x = card.x + static_cast<int>(from * card.width);
  cv::Mat part = photo(cv::Rect(x, card.y, card.br().x - x, card.height));
  part.convertTo(part, -1, 1 - darkness);
}

}  // namespace

TEST(DryChemistryOnATable, ALooseRegionReadsAsTheCardFramedTightly) {
  const struct {
    Table table;
    int colour;
    double shadow;  // darkness over the card's right 45 %
  } cases[] = {
      {RED_CLOTH, LOCATOR_GREEN, 0},     {DARK_WOOD, LOCATOR_GREEN, 0}, {LIGHT_WOOD, LOCATOR_RED, 0},
      {BEIGE, LOCATOR_BLUE, 0},          {GREY, LOCATOR_RED, 0},        {RED_CLOTH, LOCATOR_BLUE, 0.5},
      {LIGHT_WOOD, LOCATOR_GREEN, 0.55},
  };
  for (const auto& c : cases) {
    const CardDrawing drawing = DryChemistryStrip(strip(c.colour));
    cv::Rect card;
    cv::Mat photo = photoOn(c.table, drawing, card);
    if (c.shadow > 0) shade(photo, card, 0.55, c.shadow);
    const std::string name = std::string(c.table.name) + ", colour " + std::to_string(c.colour);
    const Result tight = locate(photo, insideCard(card));
    ASSERT_EQ(tight.code, DRY_CHEMISTRY_LOCATED) << name;
    // The whole photo: the table on every side of the card.
    const Result loose = locate(photo, cv::Rect(0, 0, photo.cols, photo.rows));
    EXPECT_EQ(loose.code, DRY_CHEMISTRY_LOCATED) << name;
    EXPECT_EQ(loose.points, tight.points) << name;
  }
}

TEST(DryChemistryOnATable, AMarkOnTheTableIsNotTheStrips) {
  // A green sticker on the wood left of the card, level with the strip and as large as its big
  // mark: the card's marks are read, not the sticker.
  const CardDrawing drawing = DryChemistryStrip(strip(LOCATOR_GREEN));
  cv::Rect card;
  cv::Mat photo = photoOn(LIGHT_WOOD, drawing, card);
  photo(cv::Rect(card.x - 70, card.y + card.height / 2 - 12, 48, 24)).setTo(cv::Scalar(50, 170, 40));
  const Result loose = locate(photo, cv::Rect(0, 0, photo.cols, photo.rows));
  EXPECT_EQ(loose.code, DRY_CHEMISTRY_LOCATED);
  EXPECT_EQ(loose.points, locate(photo, insideCard(card)).points);
}

TEST(DryChemistryOnATable, AStripThatFailsOnTheCardKeepsTheRegionsCode) {
  const struct {
    const char* name;
    bool smallMark;
    int smallColour;
  } cases[] = {{"one mark", false, LOCATOR_NONE}, {"marks of two colours", true, LOCATOR_RED}};
  for (const auto& c : cases) {
    DryChemistryOptions o = strip(LOCATOR_GREEN);
    o.drawSmallMark = c.smallMark;
    o.smallMarkColour = c.smallColour;
    cv::Rect card;
    const cv::Mat photo = photoOn(RED_CLOTH, DryChemistryStrip(o), card);
    const Result loose = locate(photo, cv::Rect(0, 0, photo.cols, photo.rows));
    EXPECT_EQ(loose.code, DRY_CHEMISTRY_NO_MARK_PAIR) << c.name;
    EXPECT_TRUE(loose.points.empty()) << c.name;
  }
}
