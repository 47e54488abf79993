// Pads read with the light's colour and brightness taken out, against the strip's white
// reference or the white beside each pad: small cards drawn to each design's geometry, lit
// evenly, under a warm lamp, with a fall-off, a shadow and over-exposed.
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "analysis/reading/ColourFeatures.h"
#include "analysis/reading/CorrectedColourFeatures.h"
#include "calc/ExtendedGrading.h"

namespace {

using zelmar::Feature;

// Pad colours (blue, green, red) NewCal grades as these levels against a white of 249, and
// so does every colour within 6 of them in each channel.
struct KnownPad {
  int item, level;
  cv::Scalar bgr;
};
const KnownPad PADS[] = {{4, 1, {162, 246, 147}}, {10, 2, {168, 135, 174}}, {7, 3, {33, 216, 165}},
                         {8, 1, {99, 156, 249}},  {3, 2, {87, 114, 213}},   {0, 3, {108, 192, 207}}};
constexpr int PAD_COUNT = sizeof PADS / sizeof PADS[0];

// Six 20 x 20 pads 40 pixels apart on a row at y = 60, the white reference at (300, 60) on a
// 26 x 26 patch of white 249: on paper of 238 as the eleven-pad card prints it, or on a strip
// of the reference's own white as dry-chemistry strips are.
struct Card {
  PaperType type;
  cv::Mat rgba;
  std::vector<cv::Point> pads;
  cv::Point white{300, 60};
};

Card drawCard(PaperType type) {
  Card card{type, cv::Mat(120, 360, CV_8UC4, cv::Scalar::all(type == PAPER_ELEVEN_PAD ? 238 : 249)), {}};
  card.rgba(cv::Rect(287, 47, 26, 26)).setTo(cv::Scalar(249, 249, 249, 255));
  for (int i = 0; i < PAD_COUNT; ++i) {
    card.pads.emplace_back(40 + 40 * i, 60);
    const cv::Scalar& c = PADS[i].bgr;
    card.rgba(cv::Rect(30 + 40 * i, 50, 20, 20)).setTo(cv::Scalar(c[2], c[1], c[0], 255));
  }
  card.rgba.forEach<cv::Vec4b>([](cv::Vec4b& p, const int*) { p[3] = 255; });
  return card;
}

// Every pixel's red, green and blue times the light at it (rounded to 8 bits).
Card lit(Card card, const std::function<cv::Vec3d(int x, int y)>& light) {
  card.rgba.forEach<cv::Vec4b>([&](cv::Vec4b& p, const int* at) {
    const cv::Vec3d rgb = light(at[1], at[0]);
    for (int c = 0; c < 3; ++c) p[c] = cv::saturate_cast<uchar>(p[c] * rgb[c]);
  });
  return card;
}

// Red, green, blue gains of a camera balanced for daylight under a 2,700 K lamp.
const cv::Vec3d WARM(1.0, 0.702, 0.393);

int newCal(const ColourFeatureVector& pad, const ColourFeatureVector& white, int item) {
  std::vector<double> input(pad.begin(), pad.end());
  input.insert(input.end(), white.begin(), white.end());
  return zelmar::gradePadExtended(input.data(), item);
}

std::vector<int> greyBalancedLevels(const Card& card) {
  const StripFeatures f = ReadColourFeatures(card.rgba, card.pads, card.white);
  std::vector<int> levels(PAD_COUNT);
  for (int i = 0; i < PAD_COUNT; ++i) levels[i] = newCal(f.pads[i], f.whiteReference, PADS[i].item);
  return levels;
}

CorrectedFeatures read(const Card& card, WhiteChoice choice) {
  return ReadCorrectedColourFeatures(card.rgba, card.pads, card.white, card.type, choice);
}

// Each pad's corrected level, or -1 for a refused pad.
std::vector<int> correctedLevels(const CorrectedFeatures& f) {
  std::vector<int> levels(PAD_COUNT);
  for (int i = 0; i < PAD_COUNT; ++i)
    levels[i] = f.pads[i].features ? newCal(*f.pads[i].features, f.white, PADS[i].item) : -1;
  return levels;
}

std::vector<int> knownLevels() {
  std::vector<int> levels;
  for (const KnownPad& p : PADS) levels.push_back(p.level);
  return levels;
}

const PaperType DESIGNS[] = {PAPER_ELEVEN_PAD, PAPER_DRY_CHEMISTRY};
const WhiteChoice CHOICES[] = {WhiteChoice::StripReference, WhiteChoice::BesidePad};

TEST(CorrectedColourFeatures, EvenLightGradesAsTheGreyBalanceAndTheWhiteReadsTheWhiteLevel) {
  for (PaperType type : DESIGNS) {
    SCOPED_TRACE(type);
    const Card card = drawCard(type);
    ASSERT_EQ(greyBalancedLevels(card), knownLevels());
    for (WhiteChoice choice : CHOICES) {
      const CorrectedFeatures f = read(card, choice);
      EXPECT_EQ(correctedLevels(f), knownLevels());
      EXPECT_FALSE(f.whiteClipped);
      for (Feature c : {Feature::BLUE, Feature::GREEN, Feature::RED}) EXPECT_NEAR(f.white[c], WHITE_LEVEL, 0.5);
      for (const CorrectedPad& pad : f.pads) EXPECT_NEAR(pad.light, 1, 0.01) << pad.refusal;
    }
  }
}

TEST(CorrectedColourFeatures, EachChannelIsScaledSoThatItsWhiteReadsTheWhiteLevel) {
  // A pad of blue 100, green 150, red 200 against a white reference of 200 in each channel.
  Card card = drawCard(PAPER_DRY_CHEMISTRY);
  card.rgba.setTo(cv::Scalar(200, 200, 200, 255));
  card.rgba(cv::Rect(30, 50, 20, 20)).setTo(cv::Scalar(200, 150, 100, 255));
  for (WhiteChoice choice : CHOICES) {
    const CorrectedFeatures f = read(card, choice);
    const ColourFeatureVector& pad = *f.pads[0].features;
    EXPECT_NEAR(pad[Feature::BLUE], 100 * WHITE_LEVEL / 200, 0.5);
    EXPECT_NEAR(pad[Feature::GREEN], 150 * WHITE_LEVEL / 200, 0.5);
    EXPECT_NEAR(pad[Feature::RED], WHITE_LEVEL, 0.5);
    EXPECT_NEAR(pad[Feature::VALUE], WHITE_LEVEL, 0.5);
  }
}

TEST(CorrectedColourFeatures, AWarmLampGradesAsEvenDaylight) {
  for (PaperType type : DESIGNS) {
    SCOPED_TRACE(type);
    const Card neutral = drawCard(type), warm = lit(neutral, [](int, int) { return WARM; });
    // The grey balance takes the colour out but leaves the white dim (its grey, 174 here):
    // the protein pad grades 3, not 1.
    EXPECT_NE(greyBalancedLevels(warm), knownLevels());
    for (WhiteChoice choice : CHOICES) {
      const CorrectedFeatures even = read(neutral, choice), f = read(warm, choice);
      EXPECT_EQ(correctedLevels(f), knownLevels());
      for (int i = 0; i < PAD_COUNT; ++i)
        for (Feature c : {Feature::BLUE, Feature::GREEN, Feature::RED})
          EXPECT_NEAR((*f.pads[i].features)[c], (*even.pads[i].features)[c], 2.0) << "pad " << i + 1;
    }
  }
}

TEST(CorrectedColourFeatures, TheWhiteBesideEachPadTakesOutAFallOffOrAShadowOverTheReference) {
  const struct {
    const char* what;
    std::function<cv::Vec3d(int x, int y)> light;
  } cases[] = {
      {"light falling off to half toward the pads", [](int x, int) { return cv::Vec3d::all(0.5 + 0.5 * x / 360.0); }},
      {"a shadow taking 0.6 over the reference", [](int x, int) { return cv::Vec3d::all(x > 270 ? 0.4 : 1.0); }},
  };
  for (PaperType type : DESIGNS)
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(type) + ": " + c.what);
      const Card card = lit(drawCard(type), c.light);
      EXPECT_NE(greyBalancedLevels(card), knownLevels());
      const CorrectedFeatures reference = read(card, WhiteChoice::StripReference);
      EXPECT_NE(correctedLevels(reference), knownLevels());
      const CorrectedFeatures f = read(card, WhiteChoice::BesidePad);
      EXPECT_EQ(correctedLevels(f), knownLevels());
      for (int i = 0; i < PAD_COUNT; ++i)
        EXPECT_NEAR(f.pads[i].light, c.light(card.pads[i].x, 0)[0] / c.light(card.white.x, 0)[0], 0.02) << i + 1;
    }
}

// A change to the card and the pads it leaves without a vector; `shown` is one of them, whose
// refusal starts with `refusal`.
struct RefusalCase {
  const char* what;
  PaperType type;
  WhiteChoice choice;
  std::function<void(Card&)> change;
  std::vector<int> refused;  // 0-based
  int shown;
  const char* refusal;
};

void paint(Card& card, cv::Point centre, const cv::Scalar& rgb) {
  card.rgba(cv::Rect(centre.x - 7, centre.y - 7, 14, 14)).setTo(rgb + cv::Scalar(0, 0, 0, 255));
}

void shadeRight(Card& card, int from, double light) {
  card = lit(card, [=](int x, int) { return cv::Vec3d::all(x > from ? light : 1.0); });
}

TEST(CorrectedColourFeatures, RefusesPadsWithoutATrueWhite) {
  const WhiteChoice reference = WhiteChoice::StripReference, beside = WhiteChoice::BesidePad;
  const std::vector<int> all = {0, 1, 2, 3, 4, 5};
  const RefusalCase cases[] = {
      {"white reference clipped", PAPER_ELEVEN_PAD, reference,
       [](Card& c) { c.rgba(cv::Rect(287, 47, 26, 26)).setTo(cv::Scalar(255, 255, 255, 255)); }, all, 0,
       "the white reference is clipped (over-exposed)"},
      {"white reference clipped in red, beside", PAPER_DRY_CHEMISTRY, beside,
       [](Card& c) { c.rgba(cv::Rect(287, 47, 26, 26)).setTo(cv::Scalar(255, 240, 240, 255)); }, all, 3,
       "the white reference is clipped (over-exposed)"},
      {"white reference without blue", PAPER_ELEVEN_PAD, reference,
       [](Card& c) { c.rgba(cv::Rect(287, 47, 26, 26)).setTo(cv::Scalar(200, 200, 0, 255)); }, all, 0,
       "the white reference reads 0 in blue"},
      {"pad clipped",
       PAPER_ELEVEN_PAD,
       beside,
       [](Card& c) {
         paint(c, c.pads[2], {255, 120, 90});
       },
       {2},
       2,
       "pad 3 is clipped (over-exposed)"},
      {"pads lit more than the white reference", PAPER_DRY_CHEMISTRY, reference,
       [](Card& c) { shadeRight(c, 270, 0.4); }, all, 0, "pad 1 reads brighter than its white"},
      {"a red mark beside a pad",
       PAPER_ELEVEN_PAD,
       beside,
       [](Card& c) {
         paint(c, {60, 84}, {200, 40, 40});
       },
       {0, 1},
       0,
       "the white card beside pad 1 at (60, 84) is not white"},
      {"a clipped highlight beside a pad",
       PAPER_DRY_CHEMISTRY,
       beside,
       [](Card& c) {
         paint(c, {60, 60}, {255, 255, 255});
       },
       {0, 1},
       1,
       "the white card beside pad 2 at (60, 60) is clipped"},
      {"the row at the photo's edge", PAPER_ELEVEN_PAD, beside,
       [](Card& c) {
         for (cv::Point& p : c.pads) p.y = 20;
       },
       all, 0, "the white card beside pad 1 at (20, -4) is not on the photo"},
      {"a dark desk beside a pad",
       PAPER_ELEVEN_PAD,
       beside,
       [](Card& c) {
         for (cv::Point p : {cv::Point(180, 36), cv::Point(180, 84), cv::Point(220, 36), cv::Point(220, 84)})
           paint(c, p, {40, 40, 40});
       },
       {3, 4, 5},
       4,
       "the white card beside pad 5 at (180, 36) is too dark for the card's white (0.16 of"},
      {"a shadow's edge across a pad",
       PAPER_DRY_CHEMISTRY,
       beside,
       [](Card& c) { shadeRight(c, 140, 0.5); },
       {2, 3},
       2,
       "the light changes along pad 3 (by 1.2"},
      {"a black desk beside the white reference", PAPER_ELEVEN_PAD, beside,
       [](Card& c) {
         for (cv::Point p : {cv::Point(280, 36), cv::Point(280, 84), cv::Point(320, 36), cv::Point(320, 84)})
           paint(c, p, {0, 0, 0});
       },
       all, 0, "the white card beside the white reference at (280, 36) is too dark for the card's white (0.00"},
      {"a coloured card beside the white reference", PAPER_ELEVEN_PAD, beside,
       [](Card& c) {
         paint(c, {320, 36}, {120, 200, 240});
       },
       all, 5, "the white card beside the white reference at (320, 36) is not white"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.what);
    Card card = drawCard(c.type);
    c.change(card);
    const CorrectedFeatures f = ReadCorrectedColourFeatures(card.rgba, card.pads, card.white, c.type, c.choice);
    std::vector<int> refused;
    for (int i = 0; i < PAD_COUNT; ++i) {
      EXPECT_EQ(f.pads[i].features.has_value(), f.pads[i].refusal.empty()) << "pad " << i + 1;
      if (!f.pads[i].features) refused.push_back(i);
    }
    EXPECT_EQ(refused, c.refused);
    EXPECT_EQ(f.pads[c.shown].refusal.rfind(c.refusal, 0), 0u) << f.pads[c.shown].refusal;
    EXPECT_EQ(f.whiteClipped, std::string(c.refusal).find("white reference is clipped") != std::string::npos);
    EXPECT_EQ(f.pads[2].clipped, c.refusal == std::string("pad 3 is clipped (over-exposed)"));
  }
}

TEST(CorrectedColourFeatures, RefusesWhatTheReadingRefusesAndStripsWithoutWhiteBesideThePads) {
  const Card card = drawCard(PAPER_ELEVEN_PAD);
  for (WhiteChoice choice : CHOICES) {
    EXPECT_THROW(ReadCorrectedColourFeatures(card.rgba, card.pads, {358, 60}, PAPER_ELEVEN_PAD, choice),
                 std::invalid_argument);
    EXPECT_THROW(ReadCorrectedColourFeatures(card.rgba, {{2, 60}, {40, 60}}, card.white, PAPER_ELEVEN_PAD, choice),
                 std::invalid_argument);
    cv::Mat rgb;
    cv::cvtColor(card.rgba, rgb, cv::COLOR_RGBA2RGB);
    EXPECT_THROW(ReadCorrectedColourFeatures(rgb, card.pads, card.white, PAPER_ELEVEN_PAD, choice),
                 std::invalid_argument);
  }
  // Against the strip's white reference any strip reads; beside each pad only the two designs.
  EXPECT_NO_THROW(read({PAPER_GOLD_GREEN, card.rgba, card.pads}, WhiteChoice::StripReference));
  EXPECT_THROW(read({PAPER_GOLD_GREEN, card.rgba, card.pads}, WhiteChoice::BesidePad), std::invalid_argument);
  EXPECT_THROW(read({PAPER_DRY_CHEMISTRY, card.rgba, {card.pads[0]}}, WhiteChoice::BesidePad), std::invalid_argument);
  EXPECT_NO_THROW(read({PAPER_DRY_CHEMISTRY, card.rgba, {card.pads[0]}}, WhiteChoice::StripReference));
}

}  // namespace
