// Colloidal-gold cards: every colour and layout, photo sizes, upright cards, light, and the
// sharpness limits, which depend on the process-wide thresholds. Each case is written for the
// thresholds of a fresh process or for those after a located strip ("warm") and sets them
// before its pass.
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "analysis/gold/GoldSharpnessThresholds.h"
#include "tests/e2e/E2eCase.h"
#include "tools/render/GoldCard.h"

namespace {

// A shot's request or paper type left to its card: the colour's own.
constexpr int kCardsOwn = -1;
// A failure's code left unchecked: another family's locator sets it.
constexpr int kUnchecked = -1;

struct GoldShot {
  std::string group;
  std::string name;
  GoldCardOptions card;
  CameraSettings camera;
  int request = kCardsOwn;            // the request that names the card's colour
  int expectedPaperType = kCardsOwn;  // the card's own paper type
  int expectedCode = RESULT_LOCATED;  // when nothing may be located
  bool checkCode = true;              // false when another family's locator sets the code
  bool warm = false;                  // written for the thresholds after a located strip
  bool writeForJvm = false;
  bool polarityOnly = false;  // uneven light and faint lines: the located card's polarity alone
};

const cv::Scalar kGreyTable(90, 90, 90);

CameraSettings camera(cv::Size photo, const CardDrawing& card, uint64_t seed) {
  CameraSettings c;
  c.photoSize = photo;
  c.cardScale = 0.6 * std::max(photo.width, photo.height) / card.card.cols;
  c.noiseSigma = 1;
  c.seed = seed;
  return c;
}

// A portrait photo of an upright card, placed where the locator's turned crop expects it: the
// region's x and y equal, half of what the photo's height leaves beside the region's height.
CameraSettings uprightCamera(cv::Size photo, const CardDrawing& card, uint64_t seed) {
  CameraSettings c = camera(photo, card, seed);
  c.upright = true;
  const cv::Rect roi = RenderPhoto(card, c).roi;
  c.centre.x = ((photo.height - roi.height) / 2.0 + roi.width / 2.0) / photo.width;
  return c;
}

void setThresholds(bool warm) {
  GoldSharpnessThresholds fresh;
  if (warm) fresh.Adapt(0);
  GoldSharpnessThresholds::Shared() = fresh;
}

bool near(const cv::Scalar& got, const cv::Scalar& want, double tolerance) {
  for (int i = 0; i < 3; ++i)
    if (std::fabs(got[i] - want[i]) > tolerance) return false;
  return true;
}

double greenMean(const cv::Mat& image) { return cv::mean(image)[1]; }

// A located card: the paper type, no points, the white reference's colour, the line images,
// the region, and for upright cards the turned picture.
CaseVerdict checkLocated(const GoldShot& shot, const E2eCase& c, const RenderedPhoto& photo,
                         const PositionPassResult& pass, ImageLocation& loc) {
  std::ostringstream why;
  CaseVerdict basic = DefaultCheck(c, photo, pass, loc);
  if (basic.outcome != Outcome::Pass) return basic;
  const ImageLocationColloidalGold& gold = loc.colloidalGold;

  cv::Scalar white;
  for (int i = 0; i < 3; ++i) white[i] = std::min(255.0, c.drawing.whiteColour[i] * c.camera.tint[i]);
  if (!near(pass.colour, white, 4.0)) {
    why << "white reference (" << pass.colour[0] << ", " << pass.colour[1] << ", " << pass.colour[2] << "), drawn ("
        << white[0] << ", " << white[1] << ", " << white[2] << ")";
    return {Outcome::Wrong, why.str()};
  }
  if (loc.IsNegative() == shot.card.testLine) {
    why << "IsNegative " << loc.IsNegative() << " on a card " << (shot.card.testLine ? "with" : "without")
        << " test line";
    return {Outcome::Wrong, why.str()};
  }
  // The control line absorbs green; the test patch does only where the test line shows.
  const double whiteGreen = white[1];
  if (greenMean(gold.rightImg) > whiteGreen - 40 || (greenMean(gold.leftImg) > whiteGreen - 20) == shot.card.testLine) {
    why << "line patches: control green " << greenMean(gold.rightImg) << ", test green " << greenMean(gold.leftImg);
    return {Outcome::Wrong, why.str()};
  }
  if (gold.flipped != (shot.card.bigMarkLeft != shot.camera.upright)) {
    why << "flipped " << gold.flipped;
    return {Outcome::Wrong, why.str()};
  }
  const cv::Size roi = shot.camera.upright ? cv::Size(photo.roi.height, photo.roi.width) : photo.roi.size();
  const cv::Size picture = shot.camera.upright ? cv::Size(photo.bgr.rows, photo.bgr.cols) : photo.bgr.size();
  if (pass.region.size() != roi || pass.located.size() != picture || gold.paperImg.empty()) {
    why << "region " << pass.region.cols << "x" << pass.region.rows << ", picture " << pass.located.cols << "x"
        << pass.located.rows << ", expected " << roi.width << "x" << roi.height << " in " << picture.width << "x"
        << picture.height;
    return {Outcome::Wrong, why.str()};
  }
  return basic;
}

CaseVerdict checkPolarity(const GoldShot& shot, const E2eCase& c, const RenderedPhoto& photo,
                          const PositionPassResult& pass, ImageLocation& loc) {
  CaseVerdict basic = DefaultCheck(c, photo, pass, loc);
  if (basic.outcome != Outcome::Pass || loc.IsNegative() != shot.card.testLine) return basic;
  return {Outcome::Wrong,
          std::string(shot.card.testLine ? "positive card read negative" : "negative card read positive")};
}

E2eCase toCase(const GoldShot& shot) {
  E2eCase c;
  c.group = shot.group;
  c.name = shot.group + "/" + shot.name;
  c.drawing = GoldCard(shot.card);
  c.camera = shot.camera;
  c.requestType = GoldRequestType(shot.card.colour);
  if (shot.request != kCardsOwn) c.requestType = shot.request;
  c.expectedPaperType = c.drawing.expectedPaperType;
  if (shot.expectedPaperType != kCardsOwn) c.expectedPaperType = shot.expectedPaperType;
  c.expectedCode = shot.expectedCode;
  c.checkCode = c.expectedPaperType == PAPER_ANY && shot.checkCode;
  c.writeForJvm = shot.writeForJvm;
  c.prepare = [warm = shot.warm] { setThresholds(warm); };
  c.check = [shot](const E2eCase& self, const RenderedPhoto& photo, const PositionPassResult& pass,
                   ImageLocation& loc) {
    if (self.expectedPaperType == PAPER_ANY) return DefaultCheck(self, photo, pass, loc);
    return shot.polarityOnly ? checkPolarity(shot, self, photo, pass, loc) : checkLocated(shot, self, photo, pass, loc);
  };
  return c;
}

std::vector<GoldShot> colourShots() {
  std::vector<GoldShot> shots;
  const struct {
    GoldColour colour;
    const char* name;
  } colours[] = {{GoldColour::Green, "green"}, {GoldColour::Blue, "blue"}, {GoldColour::Yellow, "yellow"}};
  uint64_t seed = 11;
  for (const auto& colour : colours)
    for (bool positive : {true, false})
      for (bool bigLeft : {false, true}) {
        GoldShot s;
        s.group = "gold/colours";
        s.name =
            std::string(colour.name) + (positive ? "-positive" : "-negative") + (bigLeft ? "-bigleft" : "-bigright");
        s.card.colour = colour.colour;
        s.card.testLine = positive;
        s.card.bigMarkLeft = bigLeft;
        s.camera = camera({1920, 1080}, GoldCard(s.card), seed++);
        s.writeForJvm = (colour.colour == GoldColour::Green && positive && !bigLeft) ||
                        (colour.colour == GoldColour::Blue && !positive && bigLeft) ||
                        (colour.colour == GoldColour::Yellow && positive && bigLeft);
        shots.push_back(s);
      }
  return shots;
}

std::vector<GoldShot> sizeAndUprightShots() {
  std::vector<GoldShot> shots;
  const struct {
    cv::Size size;
    GoldColour colour;
    bool positive;
  } sizes[] = {{{640, 480}, GoldColour::Green, false},
               {{1280, 720}, GoldColour::Blue, true},
               {{3264, 2448}, GoldColour::Yellow, false},
               {{4032, 3024}, GoldColour::Green, true},
               {{4032, 3024}, GoldColour::Blue, false}};
  uint64_t seed = 31;
  for (const auto& s : sizes) {
    GoldShot shot;
    shot.group = "gold/sizes";
    shot.name =
        std::to_string(s.size.width) + "x" + std::to_string(s.size.height) + (s.positive ? "-positive" : "-negative");
    shot.card.colour = s.colour;
    shot.card.testLine = s.positive;
    shot.camera = camera(s.size, GoldCard(shot.card), seed++);
    shot.writeForJvm = s.size.width == 640;
    shots.push_back(shot);
  }
  const struct {
    cv::Size size;
    GoldColour colour;
    bool bigLeft;
    bool positive;
  } upright[] = {{{1080, 1920}, GoldColour::Green, false, true},
                 {{1080, 1920}, GoldColour::Blue, true, false},
                 {{3024, 4032}, GoldColour::Yellow, false, false}};
  for (const auto& u : upright) {
    GoldShot shot;
    shot.group = "gold/upright";
    shot.name = std::to_string(u.size.width) + "x" + std::to_string(u.size.height) +
                (u.bigLeft ? "-bigleft" : "-bigright") + (u.positive ? "-positive" : "-negative");
    shot.card.colour = u.colour;
    shot.card.bigMarkLeft = u.bigLeft;
    shot.card.testLine = u.positive;
    shot.camera = uprightCamera(u.size, GoldCard(shot.card), seed++);
    shot.writeForJvm = u.size.width == 1080 && !u.bigLeft;
    shots.push_back(shot);
  }
  return shots;
}

std::vector<GoldShot> lightShots() {
  std::vector<GoldShot> shots;
  const struct {
    const char* name;
    cv::Vec3d tint;
    bool greyTable;
  } lights[] = {{"warm-mild", {0.95, 1.0, 1.05}, false},
                {"cool", {1.1, 1.0, 0.85}, false},
                {"dim", {0.6, 0.6, 0.6}, false},
                {"warm-strong-grey-table", {0.8, 0.9, 1.15}, true},
                {"tungsten-grey-table", {0.9, 1.0, 1.1}, true}};
  uint64_t seed = 51;
  for (const auto& light : lights)
    for (GoldColour colour : {GoldColour::Green, GoldColour::Blue, GoldColour::Yellow}) {
      GoldShot shot;
      shot.group = "gold/light";
      shot.name = std::string(light.name) + "-" + std::to_string(GoldRequestType(colour));
      shot.card.colour = colour;
      shot.camera = camera({1920, 1080}, GoldCard(shot.card), seed++);
      shot.camera.tint = light.tint;
      if (light.greyTable) shot.camera.background = kGreyTable;
      shots.push_back(shot);
    }
  // The same light on the brown table: around the card the table is now more saturated than
  // the card's white, and the marks are sought again on the card's own area.
  GoldShot brown = shots.back();
  brown.name = "tungsten-brown-table-3";
  brown.card.colour = GoldColour::Green;
  brown.camera.background = CameraSettings().background;
  shots.push_back(brown);
  return shots;
}

// Sharpness and noise: both sides of each limit, fresh and after a located strip, on green
// cards (the limits of the other colours lie near but not on the same values).
std::vector<GoldShot> sharpnessShots() {
  struct Limit {
    const char* group;
    const char* name;
    cv::Size size;
    double tilt, blur, noise;
    int jpeg;
    bool positive, warm;
    int code;  // 0: located
  };
  const Limit limits[] = {
      {"gold/tilt", "0.5deg", {1920, 1080}, 0.5, 0, 1, 0, true, false, 0},
      {"gold/tilt", "1.0deg", {1920, 1080}, 1.0, 0, 1, 0, false, false, 0},
      {"gold/tilt", "1.5deg", {1920, 1080}, 1.5, 0, 1, 0, true, false, 0},
      {"gold/tilt", "2.0deg", {1920, 1080}, 2.0, 0, 1, 0, true, false, 0},
      {"gold/tilt", "3.0deg", {1920, 1080}, 3.0, 0, 1, 0, false, false, 0},
      {"gold/tilt", "4032-1.0deg", {4032, 3024}, 1.0, 0, 1, 0, true, false, 0},
      {"gold/tilt", "4032-1.5deg", {4032, 3024}, 1.5, 0, 1, 0, true, false, 0},
      {"gold/blur", "sigma0.5", {1920, 1080}, 0, 0.5, 1, 0, true, false, 0},
      {"gold/blur", "sigma1.0", {1920, 1080}, 0, 1.0, 1, 0, false, false, 0},
      {"gold/blur", "sigma1.5", {1920, 1080}, 0, 1.5, 1, 0, true, false, 0},
      {"gold/blur", "sigma2.0", {1920, 1080}, 0, 2.0, 1, 0, false, false, 0},
      {"gold/blur", "sigma3.0", {1920, 1080}, 0, 3.0, 1, 0, false, false, 4},
      {"gold/blur", "sigma4.0", {1920, 1080}, 0, 4.0, 1, 0, true, false, 4},
      {"gold/blur", "sigma5.0", {1920, 1080}, 0, 5.0, 1, 0, true, false, 4},
      {"gold/noise", "sigma2.5-positive", {1920, 1080}, 0, 0, 2.5, 0, true, false, 0},
      {"gold/noise", "sigma2.5-negative", {1920, 1080}, 0, 0, 2.5, 0, false, false, 0},
      {"gold/noise", "sigma3-negative", {1920, 1080}, 0, 0, 3, 0, false, false, 0},
      {"gold/noise", "sigma4-positive", {1920, 1080}, 0, 0, 4, 0, true, false, 0},
      {"gold/noise", "sigma8-negative", {1920, 1080}, 0, 0, 8, 0, false, false, 0},
      {"gold/noise", "sigma10-negative", {1920, 1080}, 0, 0, 10, 0, false, false, 90},
      {"gold/noise", "sigma12-positive", {1920, 1080}, 0, 0, 12, 0, true, false, 90},
      {"gold/jpeg", "q95", {1920, 1080}, 0, 0, 1, 95, true, false, 0},
      {"gold/jpeg", "q85", {1920, 1080}, 0, 0, 1, 85, false, false, 0},
      {"gold/jpeg", "q80", {1920, 1080}, 0, 0, 1, 80, true, false, 0},
      {"gold/jpeg", "q70", {1920, 1080}, 0, 0, 1, 70, false, false, 0},
      {"gold/jpeg", "q50", {1920, 1080}, 0, 0, 1, 50, true, false, 0},
      {"gold/warm", "blur1.5", {1920, 1080}, 0, 1.5, 1, 0, true, true, 0},
      {"gold/warm", "jpeg-q70", {1920, 1080}, 0, 0, 1, 70, false, true, 0},
      {"gold/warm", "jpeg-q50", {1920, 1080}, 0, 0, 1, 50, true, true, 0},
      {"gold/warm", "4032-tilt1.5deg", {4032, 3024}, 1.5, 0, 1, 0, true, true, 0},
      {"gold/warm", "tilt2.0deg", {1920, 1080}, 2.0, 0, 1, 0, true, true, 0},
      {"gold/warm", "blur2.0", {1920, 1080}, 0, 2.0, 1, 0, true, true, 0},
      {"gold/warm", "noise4-positive", {1920, 1080}, 0, 0, 4, 0, true, true, 0},
      // Added later, at the end so that the cases above keep their seeds.
      {"gold/tilt", "4032-3.0deg", {4032, 3024}, 3.0, 0, 1, 0, false, false, 0},
      {"gold/blur", "4032-sigma8.0", {4032, 3024}, 0, 8.0, 1, 0, true, false, 4},
  };
  std::vector<GoldShot> shots;
  uint64_t seed = 71;
  for (const Limit& l : limits) {
    GoldShot shot;
    shot.group = l.group;
    shot.name = std::string(l.name) + (l.code ? "-code" + std::to_string(l.code) : "");
    shot.card.testLine = l.positive;
    shot.camera = camera(l.size, GoldCard(shot.card), seed++);
    shot.camera.tiltDegrees = l.tilt;
    shot.camera.blurSigma = l.blur;
    shot.camera.noiseSigma = l.noise;
    shot.camera.jpegQuality = l.jpeg;
    shot.warm = l.warm;
    if (l.code != RESULT_LOCATED) {
      shot.expectedPaperType = PAPER_ANY;
      shot.expectedCode = l.code;
    }
    shots.push_back(shot);
  }
  return shots;
}

// Cards turned in the picture either way in steps of 2.5 degrees up to 10 (the marks' row stays
// within its slope limit of 0.2, about 11.3 degrees), and held off square about the card's
// vertical axis (yaw) or its horizontal one (pitch) either way, 5, 10 and 15 degrees: every
// colour at both photo sizes, positive and negative cards, in a fresh process.
std::vector<GoldShot> turnedShots() {
  const struct {
    const char* group;
    std::vector<double> steps;
    double CameraSettings::*degrees;
  } turns[] = {{"gold/tilt", {2.5, 5, 7.5, 10}, &CameraSettings::tiltDegrees},
               {"gold/yaw", {5, 10, 15}, &CameraSettings::yawDegrees},
               {"gold/pitch", {5, 10, 15}, &CameraSettings::pitchDegrees}};
  const struct {
    GoldColour colour;
    const char* name;
  } colours[] = {{GoldColour::Green, "green"}, {GoldColour::Blue, "blue"}, {GoldColour::Yellow, "yellow"}};
  std::vector<GoldShot> shots;
  uint64_t seed = 601;
  for (const auto& turn : turns)
    for (const auto& colour : colours)
      for (const cv::Size size : {cv::Size(1920, 1080), cv::Size(4032, 3024)})
        for (double step : turn.steps)
          for (double sign : {1.0, -1.0}) {
            GoldShot shot;
            shot.group = turn.group;
            std::ostringstream name;
            name << colour.name << "-" << size.width << (sign > 0 ? "-plus" : "-minus") << step << "deg";
            shot.name = name.str();
            shot.card.colour = colour.colour;
            shot.card.testLine = sign > 0;
            shot.card.bigMarkLeft = size.width > 1920;
            shot.camera = camera(size, GoldCard(shot.card), seed++);
            shot.camera.*turn.degrees = sign * step;
            shots.push_back(shot);
          }
  return shots;
}

// The turned cards extend gold/tilt, which the sharpness shots start.
std::vector<GoldShot> sharpnessAndTurnedShots() {
  std::vector<GoldShot> shots = sharpnessShots();
  for (const GoldShot& shot : turnedShots()) shots.push_back(shot);
  return shots;
}

// Faint test lines, and none, under even light and light falling off 2.5:1 along the card either
// way: a positive card read as negative, or a negative one as positive, is wrong.
std::vector<GoldShot> faintLineShots() {
  constexpr double STRENGTHS[] = {0, 0.15, 0.25, 0.4, 0.6};
  // Added later, with seeds of their own at both photo sizes: the faintest line a user sees, and
  // one fainter, were read as absent (and refused as flat at 4032 x 3024).
  constexpr double FAINTEST[] = {0.05, 0.1};
  constexpr struct {
    const char* name;
    double falloff, degrees;
  } LIGHTS[] = {{"even", 1, 0}, {"falloff-left", 2.5, 0}, {"falloff-right", 2.5, 180}};
  std::vector<GoldShot> shots;
  const auto add = [&](GoldColour colour, double strength, const auto& light, cv::Size size, uint64_t seed,
                       const std::string& suffix) {
    GoldShot shot;
    shot.group = "gold/faint-test-line";
    shot.card.colour = colour;
    shot.card.testLine = strength > 0;
    shot.card.testLineStrength = strength;
    std::ostringstream name;
    name << "colour" << GoldRequestType(colour) << "-strength" << strength << "-" << light.name << suffix;
    shot.name = name.str();
    shot.camera = camera(size, GoldCard(shot.card), seed);
    shot.camera.lightFalloff = light.falloff;
    shot.camera.lightFalloffDegrees = light.degrees;
    shot.polarityOnly = true;
    shots.push_back(shot);
  };
  const GoldColour colours[] = {GoldColour::Green, GoldColour::Blue, GoldColour::Yellow};
  uint64_t seed = 401;
  for (GoldColour colour : colours)
    for (double strength : STRENGTHS)
      for (const auto& light : LIGHTS) add(colour, strength, light, {1920, 1080}, seed++, "");
  seed = 451;
  for (const cv::Size size : {cv::Size(1920, 1080), cv::Size(4032, 3024)})
    for (GoldColour colour : colours)
      for (double strength : FAINTEST)
        for (const auto& light : LIGHTS) add(colour, strength, light, size, seed++, "-" + std::to_string(size.width));
  return shots;
}

// Cards made to fail at one stage each, and requests that must not find a gold card.
std::vector<GoldShot> failureShots() {
  std::vector<GoldShot> shots;
  uint64_t seed = 101;
  const auto failing = [&](const char* group, const char* name, const GoldCardOptions& card, int request, int code) {
    GoldShot shot;
    shot.group = group;
    shot.name = name;
    shot.card = card;
    shot.camera = camera({1920, 1080}, GoldCard(card), seed++);
    shot.request = request;
    shot.expectedPaperType = PAPER_ANY;
    shot.expectedCode = code;
    shots.push_back(shot);
    return &shots.back();
  };
  GoldCardOptions card;
  card.sizeRatio = 1.5;
  failing("gold/failures", "marks-1.5-apart-in-size", card, PAPER_GOLD_GREEN, GOLD_MARKS_NOT_FOUND);
  card = {};
  {
    // Once a failure (the table's saturated margin around the card hid the marks), kept here
    // for its photo: read on the card's own area, the card is located.
    GoldShot* wide = failing("gold/table", "wide-region-on-a-brown-table", card, PAPER_GOLD_GREEN, GOLD_LOCATED);
    wide->camera.roiMargin = 0.15;
    wide->expectedPaperType = PAPER_GOLD_GREEN;
  }
  card.markInk = cv::Scalar(150, 60, 200);
  failing("gold/failures", "purple-marks-automatic", card, PAPER_ANY, GOLD_COLOUR_UNKNOWN);
  card = {};
  card.controlLine = card.testLine = false;
  failing("gold/failures", "no-lines", card, PAPER_GOLD_GREEN, GOLD_OUT_OF_RANGE);
  card = {};
  failing("gold/failures", "blurred-fresh", card, PAPER_GOLD_GREEN, GOLD_NOT_SHARP)->camera.blurSigma = 4.0;
  card.stainedWindow = true;
  failing("gold/failures", "stained-white-reference", card, PAPER_GOLD_GREEN, GOLD_WHITE_NOT_UNIFORM);
  card = {};
  card.controlLine = false;
  failing("gold/failures", "test-line-only", card, PAPER_GOLD_GREEN, GOLD_NO_CONTROL_LINE)->writeForJvm = true;
  // Marks that read as the requested colour in the light they are photographed in, but as
  // another one once the light is balanced.
  const struct {
    const char* name;
    cv::Scalar ink;
    cv::Vec3d tint;
    int request, code;
  } tinted[] = {
      {"teal-in-green-light-as-green", {180, 140, 40}, {0.65, 1.0, 0.92}, PAPER_GOLD_GREEN, GOLD_BLUE_UNEXPECTED},
      {"green-in-orange-light-as-yellow", {40, 180, 150}, {0.8, 0.75, 1.0}, PAPER_GOLD_YELLOW, GOLD_GREEN_UNEXPECTED},
      {"yellow-in-green-light-as-green", {40, 170, 190}, {1.0, 1.0, 0.75}, PAPER_GOLD_GREEN, GOLD_YELLOW_UNEXPECTED}};
  for (const auto& t : tinted) {
    card = {};
    card.markInk = t.ink;
    GoldShot* shot = failing("gold/failures", t.name, card, t.request, t.code);
    shot->camera.tint = t.tint;
    shot->camera.background = kGreyTable;
  }

  // Requests for another family or colour, and the automatic pass of a process that has made
  // no gold request: never a gold paper type.
  const struct {
    GoldColour colour;
    int request, code;
  } others[] = {{GoldColour::Green, PAPER_ANY, GOLD_MARKS_NOT_FOUND},
                {GoldColour::Blue, PAPER_ANY, GOLD_MARKS_NOT_FOUND},
                {GoldColour::Yellow, PAPER_ANY, GOLD_MARKS_NOT_FOUND},
                {GoldColour::Green, PAPER_GOLD_YELLOW, GOLD_MARKS_NOT_FOUND},
                {GoldColour::Blue, PAPER_GOLD_GREEN, GOLD_MARKS_NOT_FOUND},
                {GoldColour::Yellow, PAPER_GOLD_BLUE_REQUEST, GOLD_MARKS_NOT_FOUND},
                {GoldColour::Blue, PAPER_ELEVEN_PAD, kUnchecked},
                {GoldColour::Yellow, PAPER_DRY_CHEMISTRY, kUnchecked}};
  for (const auto& o : others) {
    card = {};
    card.colour = o.colour;
    const std::string name =
        "colour" + std::to_string(GoldRequestType(o.colour)) + "-request" + std::to_string(o.request);
    failing("gold/not-found", name.c_str(), card, o.request, o.code)->checkCode = o.code != kUnchecked;
  }
  return shots;
}

// One maker per kind of shot, so that a group's test makes only its own (the upright shots
// render a photo to place the card).
std::function<std::vector<E2eCase>()> casesOf(std::vector<GoldShot> (*shots)()) {
  return [shots] {
    std::vector<E2eCase> cases;
    for (const GoldShot& shot : shots()) cases.push_back(toCase(shot));
    return cases;
  };
}

const E2eRegistration colours({{"gold/colours", 12, 0}}, casesOf(colourShots));
const E2eRegistration sizesAndUpright({{"gold/sizes", 5, 0}, {"gold/upright", 3, 0}}, casesOf(sizeAndUprightShots));
const E2eRegistration light({{"gold/light", 16, 0}}, casesOf(lightShots));
const E2eRegistration sharpness({{"gold/tilt", 56, 0},
                                 {"gold/blur", 8, 0},
                                 {"gold/noise", 7, 0},
                                 {"gold/jpeg", 5, 0},
                                 {"gold/warm", 7, 0},
                                 {"gold/yaw", 36, 0},
                                 {"gold/pitch", 36, 0}},
                                casesOf(sharpnessAndTurnedShots));
const E2eRegistration faintLines({{"gold/faint-test-line", 81, 0}}, casesOf(faintLineShots));
const E2eRegistration failures({{"gold/failures", 9, 0}, {"gold/table", 1, 0}, {"gold/not-found", 8, 0}},
                               casesOf(failureShots));

}  // namespace
