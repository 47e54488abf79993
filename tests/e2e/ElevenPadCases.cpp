// Eleven-pad cards (and the colour-blob card the locator falls back to): pads, white reference
// and its colour across photo sizes, orientations, tilts, light, blur, noise and JPEG, and
// the result codes of cards made to fail at each stage.
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "tests/e2e/E2eCase.h"
#include "tools/envelope/EnvelopeFamily.h"
#include "tools/render/ColourBlobCard.h"
#include "tools/render/ElevenPadCard.h"
#include "tools/results/KnownResult.h"

namespace {

// The marks' boxes are whole pixels, so the error may grow by up to a pixel per pad.
constexpr double ERROR_PER_PITCH = 1.0;
constexpr double BASE_TOLERANCE = 3.0;
constexpr double WHITE_TOLERANCE = 4.0;
const cv::Scalar GREY_DESK(110, 112, 113);

using Layout = ElevenPadLayout;

// The card fills this fraction of the photo's width.
constexpr double FILL = 0.85;

struct Shot {
  cv::Size size{1920, 1080};
  double tilt = 0.5;  // degrees; about 180 for a card lying upside down
  cv::Vec3d tint{1, 1, 1};
  double blur = 0, noise = 1.5;
  int jpeg = 0;
};

bool upsideDown(const Shot& shot) { return std::fabs(std::remainder(shot.tilt, 360.0)) > 90; }

CameraSettings cameraFor(const Shot& shot, int cardWidth) {
  CameraSettings camera;
  camera.photoSize = shot.size;
  camera.cardScale = FILL * shot.size.width / cardWidth;
  camera.tiltDegrees = shot.tilt;
  camera.tint = shot.tint;
  camera.blurSigma = shot.blur;
  camera.noiseSigma = shot.noise;
  camera.jpegQuality = shot.jpeg;
  camera.background = GREY_DESK;
  camera.seed = static_cast<uint64_t>(shot.size.width * 7 + shot.tilt * 100);
  return camera;
}

// Where the locator samples the white reference, in photo pixels: beside the large mark's box
// in the photo (the mark grown by the two pixels its mask is dilated), ten pixels away; upside
// down the box is the first mark of the photo and the patch lies left of it.
cv::Point2d whitePatchCentre(const RenderedPhoto& photo, bool turned) {
  const cv::Rect mark = ElevenPadLargeMark();
  double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
  for (const cv::Point2d& p : {cv::Point2d(mark.x, mark.y), cv::Point2d(mark.x + mark.width, mark.y),
                               cv::Point2d(mark.x, mark.y + mark.height), cv::Point2d(mark.br())}) {
    const cv::Point2d q = MapPoint(photo.cardToPhoto, p);
    left = std::min(left, q.x), right = std::max(right, q.x), top = std::min(top, q.y), bottom = std::max(bottom, q.y);
  }
  const double x = left - 2, y = top - 2, w = right - left + 4, h = bottom - top + 4;
  return {turned ? x - 10 - 0.25 * w : x + w + 10 + 0.2 * w, y + 0.55 * h};
}

// The same in card pixels for an untilted photo at the given scale (the point the generic
// check of the Java tests reads).
cv::Point2d whitePatchOnCard(double scale, bool turned) {
  const cv::Rect mark = ElevenPadLargeMark();
  const double grow = 2 / scale, w = mark.width + 2 * grow, h = mark.height + 2 * grow;
  const double x = mark.x + mark.width + grow + 10 / scale + (turned ? 0.25 : 0.2) * w;
  const double y = turned ? mark.y + mark.height + grow - 0.55 * h : mark.y - grow + 0.55 * h;
  return {x, y};
}

// An expected photo point in the coordinates of the region the locator reports: the region
// turned by 180 degrees when the card lies upside down.
cv::Point2d inRegion(const cv::Point2d& p, const cv::Rect& roi, bool turned) {
  const cv::Point2d local = p - cv::Point2d(roi.x, roi.y);
  return turned ? cv::Point2d(roi.width - local.x, roi.height - local.y) : local;
}

cv::Scalar photoColourAt(const RenderedPhoto& photo, const cv::Point2d& p) {
  const cv::Rect patch(static_cast<int>(p.x) - 3, static_cast<int>(p.y) - 3, 7, 7);
  return cv::mean(photo.bgr(patch & cv::Rect(0, 0, photo.bgr.cols, photo.bgr.rows)));
}

struct Expectation {
  bool turned = false;
  bool whiteBesideLargeMark = true;  // else the photo's white reference point
  double baseTolerance = BASE_TOLERANCE;
  double growth = ERROR_PER_PITCH;  // per pitch from the mark the row is measured from
  double whiteTolerance = WHITE_TOLERANCE;
  bool neutralWhite = false;  // tinted light: the white must come back balanced
  double colourTolerance = 6;
};

CaseVerdict checkLocated(const Expectation& want, const RenderedPhoto& photo, const PositionPassResult& pass,
                         ImageLocation& loc) {
  std::ostringstream why;
  if (loc.paperType != PAPER_ELEVEN_PAD) {
    why << (loc.paperType == PAPER_ANY ? "not located" : "paper type ")
        << (loc.paperType == PAPER_ANY ? "" : std::to_string(loc.paperType)) << ", code " << pass.colour[3];
    return {loc.paperType == PAPER_ANY ? Outcome::Miss : Outcome::Wrong, why.str()};
  }
  if (pass.points.size() != 13) {
    why << pass.points.size() << " points";
    return {Outcome::Wrong, why.str()};
  }
  for (int j = 0; j < 12; ++j) {
    // The row is measured from the left mark of the (turned) region.
    const int pitches = want.turned ? 12 - j : j + 1;
    const double allowed = want.baseTolerance + want.growth * pitches;
    const cv::Point2d expected = inRegion(photo.pads[j], photo.roi, want.turned);
    const double error = std::hypot(pass.points[j].x - expected.x, pass.points[j].y - expected.y);
    if (error > allowed) {
      why << "pad " << j << " at (" << pass.points[j].x << ", " << pass.points[j].y << "), expected (" << expected.x
          << ", " << expected.y << ") within " << allowed;
      return {Outcome::Wrong, why.str()};
    }
  }
  const cv::Point2d whiteInPhoto =
      want.whiteBesideLargeMark ? whitePatchCentre(photo, want.turned) : photo.whiteReference;
  const cv::Point2d white = inRegion(whiteInPhoto, photo.roi, want.turned);
  if (std::hypot(pass.points[12].x - white.x, pass.points[12].y - white.y) > want.whiteTolerance) {
    why << "white reference at (" << pass.points[12].x << ", " << pass.points[12].y << "), expected (" << white.x
        << ", " << white.y << ")";
    return {Outcome::Wrong, why.str()};
  }
  const cv::Scalar got = pass.colour;
  if (want.neutralWhite) {
    const double lo = std::min({got[0], got[1], got[2]}), hi = std::max({got[0], got[1], got[2]});
    if (hi - lo > 20 || lo < 150) {
      why << "white " << got[0] << "," << got[1] << "," << got[2] << " not balanced";
      return {Outcome::Wrong, why.str()};
    }
  } else {
    const cv::Scalar drawn = photoColourAt(photo, whiteInPhoto);
    for (int c = 0; c < 3; ++c)
      if (std::fabs(got[c] - drawn[c]) > want.colourTolerance) {
        why << "white " << got[0] << "," << got[1] << "," << got[2] << ", photo shows " << drawn[0] << "," << drawn[1]
            << "," << drawn[2];
        return {Outcome::Wrong, why.str()};
      }
  }
  return {Outcome::Pass, ""};
}

E2eCase elevenPadCase(const std::string& group, const std::string& name, const Shot& shot, int request,
                      bool neutralWhite = false) {
  E2eCase c;
  c.group = group;
  c.name = group + "/" + name + "/request" + std::to_string(request);
  c.drawing = ElevenPadCard();
  c.camera = cameraFor(shot, c.drawing.card.cols);
  c.requestType = request;
  c.expectedPaperType = PAPER_ELEVEN_PAD;
  Expectation want;
  want.turned = upsideDown(shot);
  want.neutralWhite = neutralWhite;
  if (want.turned) {
    // The locator places a pad's sample 0.45 of its size left of the computed centre (0.5
    // vertically), so upside down it sits a tenth of the sample size off the drawn centre.
    const double sample = 0.425 * (Layout::PAD_PITCH - 0.3 * Layout::SMALL_MARK_WIDTH) * c.camera.cardScale;
    want.baseTolerance += 0.1 * sample;
  }
  c.drawing.whiteReference = whitePatchOnCard(c.camera.cardScale, want.turned);
  // What the generic point check reads: its growth counts from the first pad.
  c.padTolerance = want.baseTolerance + ERROR_PER_PITCH;
  c.padToleranceGrowth = ERROR_PER_PITCH;
  c.check = [want](const E2eCase&, const RenderedPhoto& photo, const PositionPassResult& pass, ImageLocation& loc) {
    return checkLocated(want, photo, pass, loc);
  };
  return c;
}

E2eCase colourBlobCase(const std::string& name, const Shot& shot, int request) {
  E2eCase c;
  c.group = "eleven-pad/colour-blob";
  c.name = c.group + "/" + name + "/request" + std::to_string(request);
  const bool turned = upsideDown(shot);
  c.drawing = ColourBlobCard();
  c.camera = cameraFor(shot, c.drawing.card.cols);
  c.requestType = request;
  c.expectedPaperType = PAPER_ELEVEN_PAD;
  Expectation want;
  want.turned = turned;
  // Positions are interpolated between the outer marker edges, not stepped pad by pad.
  want.growth = 0;
  want.baseTolerance = 5;
  want.whiteTolerance = 5;
  want.colourTolerance = 3;
  want.whiteBesideLargeMark = false;
  c.padTolerance = want.baseTolerance;
  c.check = [want](const E2eCase&, const RenderedPhoto& photo, const PositionPassResult& pass, ImageLocation& loc) {
    RenderedPhoto seen = photo;
    // Upside down the reference is placed two pitches beyond the photo's first pad, at that
    // pad's height.
    if (want.turned) seen.whiteReference.y = photo.pads.back().y;
    return checkLocated(want, seen, pass, loc);
  };
  return c;
}

// Pads printed exactly as large as the square the locator reports them as, so that every
// sample square must land inside its pad: the card across a given share of the photo, with
// the blur, noise and JPEG of a phone camera.
struct SampleShot {
  cv::Size size;
  double fill;
  double tilt;
  double blur;
  int jpeg;
};

// A request of the eleven-pad type, judged by the squares GetHsvLabVals reads.
E2eCase requestJudgedBySampleSquares(E2eCase c, const Shot& shot) {
  c.requestType = PAPER_ELEVEN_PAD;
  c.expectedPaperType = PAPER_ELEVEN_PAD;
  const bool turned = upsideDown(shot);
  c.check = [turned](const E2eCase& c, const RenderedPhoto& photo, const PositionPassResult& pass, ImageLocation& loc) {
    return SampleSquaresCheck(c, photo, pass, loc, turned);
  };
  return c;
}

E2eCase sampleSquaresCase(const std::string& group, CardDrawing drawing, const SampleShot& s) {
  std::ostringstream name;
  name << group << "/" << s.size.width << "/fill" << s.fill << "/tilt" << s.tilt << "/blur" << s.blur << "/q" << s.jpeg;
  E2eCase c;
  c.group = group;
  c.name = name.str();
  c.drawing = std::move(drawing);
  Shot shot;
  shot.size = s.size;
  shot.tilt = s.tilt;
  shot.blur = s.blur;
  shot.noise = 3;
  shot.jpeg = s.jpeg;
  c.camera = cameraFor(shot, c.drawing.card.cols);
  c.camera.cardScale = s.fill * s.size.width / c.drawing.card.cols;
  return requestJudgedBySampleSquares(c, shot);
}

// Pads painted as a used strip shows them: when they are as saturated as the marks the marks'
// mask takes them in, and the pad next to a mark must not join it (that moved every pad placed
// from the mark's box off its pad). Pale pads that alternate, strongly coloured reacted pads,
// and all pads alike.
std::vector<E2eCase> paintedPadsCases() {
  const struct {
    const char* name;
    std::vector<cv::Scalar> colours;
  } paintings[] = {
      {"pale", {{170, 215, 235}, {150, 205, 200}}},
      {"reacted", {{60, 140, 60}, {140, 60, 120}, {40, 120, 220}, {50, 90, 140}, {200, 120, 60}, {80, 200, 230}}},
      {"one-colour", {{120, 200, 220}}}};
  std::vector<E2eCase> cases;
  for (const auto& painting : paintings) {
    ElevenPadOptions options;
    options.padColours = painting.colours;
    const CardDrawing card = ElevenPadCard(options);
    for (const cv::Size size : {cv::Size(1920, 1080), cv::Size(4032, 3024)})
      for (const double fill : {0.5, 0.85})
        for (const double tilt : {0.7, 180.6}) {
          E2eCase c = sampleSquaresCase("eleven-pad/painted-pads", card, {size, fill, tilt, 1.0, 85});
          c.name += std::string("/") + painting.name;
          cases.push_back(std::move(c));
        }
  }
  return cases;
}

// Reacted pads take the colour of their result: the card painted at levels the results sweep
// paints (docs/results.md). Pad 12, printed 5 card pixels from the large mark, joins it in the
// marks' mask when as saturated as the marks: yellow like the mark's own yellow end (ascorbic
// acid 3 and 4) it moved every pad placed from the mark's box off its pad, olive (0) it failed
// the mark's colours. Every sample square on its pad; no card read off its pads.
std::vector<E2eCase> reactedPadsCases() {
  const EnvelopeFamily& family = FindEnvelopeFamily("eleven-pad");
  cv::RNG rng(12);
  std::vector<std::pair<std::string, KnownResult>> paintings;
  for (const int pad12 : {3, 4, 0}) {
    KnownResult truth = KnownResult::DrawLevels(family, rng);
    truth.levels.back() = pad12;
    paintings.emplace_back("pad12-level" + std::to_string(pad12), truth);
  }
  for (int i = 1; i <= 3; ++i)
    paintings.emplace_back("random" + std::to_string(i), KnownResult::DrawLevels(family, rng));
  const std::pair<cv::Size, double> framings[] = {{{1920, 1080}, 0.5}, {{1920, 1080}, 0.85}, {{4032, 3024}, 0.5}};
  std::vector<E2eCase> cases;
  for (const auto& [name, truth] : paintings) {
    const CardDrawing card = truth.Paint(family);
    for (const auto& [size, fill] : framings)
      for (const double tilt : {0.7, 180.6}) {
        E2eCase c = sampleSquaresCase("eleven-pad/reacted-pads", card, {size, fill, tilt, 1.0, 85});
        c.name += "/" + name;
        cases.push_back(std::move(c));
      }
  }
  return cases;
}

std::vector<E2eCase> sampleSquaresCases() {
  ElevenPadOptions exactPads;
  exactPads.padSize = static_cast<int>(std::lround(Layout::SAMPLE_SIZE));
  const CardDrawing standard = ElevenPadCard(exactPads);
  const CardDrawing colourBlob = ColourBlobCard(static_cast<int>(ColourBlobLayout::SAMPLE_SIZE));
  std::vector<E2eCase> cases;
  for (const cv::Size size : {cv::Size(1920, 1080), cv::Size(4032, 3024)})
    for (const double fill : {0.5, 2.0 / 3.0})
      for (const double tilt : {0.7, -1.8, 179.3, 181.8}) {
        const SampleShot shot{size, fill, tilt, std::fabs(tilt) < 90 ? 1.0 : 1.4, std::fabs(tilt) < 90 ? 85 : 80};
        cases.push_back(sampleSquaresCase("eleven-pad/sample-squares", standard, shot));
        cases.push_back(sampleSquaresCase("eleven-pad/colour-blob-sample-squares", colourBlob, shot));
      }
  return cases;
}

// A card as a hand holds the phone: turned in its plane (tilt, both ways, and upside down), or
// about the axis across the strip (yaw) or along it (pitch), each way; the cards the envelope
// sweeps, every sample square on its pad.
E2eCase handHeldCase(const std::string& group, const CardDrawing& card, cv::Size size, double tilt, double yaw,
                     double pitch) {
  std::ostringstream name;
  name << group << "/" << size.width << "/tilt" << tilt << "/yaw" << yaw << "/pitch" << pitch;
  E2eCase c;
  c.group = group;
  c.name = name.str();
  c.drawing = card;
  Shot shot;
  shot.size = size;
  shot.tilt = tilt;
  c.camera = cameraFor(shot, card.card.cols);
  c.camera.yawDegrees = yaw;
  c.camera.pitchDegrees = pitch;
  return requestJudgedBySampleSquares(c, shot);
}

// In-plane turns at 2.5-degree steps up to the locator's limit of 10 degrees (where the marks'
// line may come out just steeper: refused, never read off the pads), either way and upside down.
constexpr double TILT_STEPS[] = {2.5, 5, 7.5, 10};
// Turns about an axis in the card's plane, either way.
constexpr double PLANE_TURNS[] = {5, 10, 15};

std::vector<E2eCase> handHeldCases() {
  const struct {
    const char* prefix;  // of the groups
    CardDrawing card;
  } cards[] = {{"eleven-pad/", ElevenPadCard()}, {"eleven-pad/colour-blob-", ColourBlobCard()}};
  std::vector<E2eCase> cases;
  for (const auto& card : cards)
    for (const cv::Size size : {cv::Size(1920, 1080), cv::Size(4032, 3024)}) {
      const std::string tilt = std::string(card.prefix) + "tilt";
      for (const double degrees : TILT_STEPS)
        for (const double turn : {degrees, -degrees, 180 + degrees, 180 - degrees})
          cases.push_back(handHeldCase(tilt, card.card, size, turn, 0, 0));
      for (const double degrees : PLANE_TURNS)
        for (const double turn : {degrees, -degrees}) {
          cases.push_back(handHeldCase(std::string(card.prefix) + "yaw", card.card, size, 0.5, turn, 0));
          cases.push_back(handHeldCase(std::string(card.prefix) + "pitch", card.card, size, 0.5, 0, turn));
        }
    }
  return cases;
}

// A lamp at home lights the card 2:1 to 3:1 from one side, a phone's shadow takes 0.4 to 0.6 of
// the light over one end (the marks, the card around them and the pads alike): both cards, in
// several directions, upright and upside down, at both sizes; every sample square on its pad.
struct UnevenLight {
  double falloff = 1, degrees = 0;  // brightest over darkest corner, direction in card axes
  double shadow = 0;                // share of the light taken
  bool shadowFromLeft = true;
  double tilt = 0.5;
};

E2eCase unevenLightCase(const std::string& group, const CardDrawing& card, cv::Size size, const UnevenLight& light) {
  std::ostringstream name;
  name << group << "/" << size.width << "/tilt" << light.tilt;
  if (light.falloff > 1) name << "/falloff" << light.falloff << "/towards" << light.degrees;
  if (light.shadow > 0) name << "/shadow" << light.shadow << (light.shadowFromLeft ? "/from-left" : "/from-right");
  E2eCase c = handHeldCase(group, card, size, light.tilt, 0, 0);
  c.name = name.str();
  c.camera.lightFalloff = light.falloff;
  c.camera.lightFalloffDegrees = light.degrees;
  c.camera.shadow.darkness = light.shadow;
  // A phone or hand over 0.35 of the card from one side, its edge slanted.
  const double edgeTop = 0.4, edgeBottom = 0.3;
  c.camera.shadow.polygon =
      light.shadowFromLeft
          ? std::vector<cv::Point2d>{{-0.2, -0.2}, {edgeTop, -0.2}, {edgeBottom, 1.2}, {-0.2, 1.2}}
          : std::vector<cv::Point2d>{{1.2, -0.2}, {1 - edgeTop, -0.2}, {1 - edgeBottom, 1.2}, {1.2, 1.2}};
  return c;
}

std::vector<E2eCase> unevenLightCases() {
  std::vector<UnevenLight> hd, large;
  const std::pair<double, double> directions[] = {{0, 0.5}, {135, 0.5}, {180, 180.5}, {315, 180.5}};
  for (const double falloff : {2.0, 2.5, 3.0})
    for (const auto& [degrees, tilt] : directions) hd.push_back({falloff, degrees, 0, true, tilt});
  for (const double falloff : {2.0, 3.0})
    for (const double degrees : {0.0, 180.0}) large.push_back({falloff, degrees, 0, true, 0.5});
  for (const double shadow : {0.4, 0.6})
    for (const bool fromLeft : {true, false}) {
      hd.push_back({1, 0, shadow, fromLeft, fromLeft ? 0.5 : 180.5});
      if (shadow == 0.6) large.push_back({1, 0, shadow, fromLeft, 0.5});
    }
  const std::pair<const char*, CardDrawing> cards[] = {{"eleven-pad/uneven-light", ElevenPadCard()},
                                                       {"eleven-pad/colour-blob-uneven-light", ColourBlobCard()}};
  std::vector<E2eCase> cases;
  for (const auto& [group, card] : cards) {
    for (const UnevenLight& light : hd) cases.push_back(unevenLightCase(group, card, {1920, 1080}, light));
    for (const UnevenLight& light : large) cases.push_back(unevenLightCase(group, card, {4032, 3024}, light));
  }
  return cases;
}

E2eCase failureCase(const std::string& name, const ElevenPadOptions& options, const Shot& shot, int code,
                    double roiMargin = 0.08) {
  E2eCase c;
  c.group = "eleven-pad/failure";
  c.name = c.group + "/" + name;
  c.drawing = ElevenPadCard(options);
  c.camera = cameraFor(shot, c.drawing.card.cols);
  c.camera.roiMargin = roiMargin;
  c.requestType = PAPER_ELEVEN_PAD;
  c.expectedPaperType = PAPER_ANY;
  c.checkCode = true;
  c.expectedCode = code;
  return c;
}

std::vector<E2eCase> elevenPadCases() {
  std::vector<E2eCase> cases;
  const cv::Size sizes[] = {{1280, 960}, {1920, 1080}, {2592, 1944}, {4032, 3024}};
  for (const cv::Size& size : sizes) {
    const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
    Shot shot;
    shot.size = size;
    E2eCase c = elevenPadCase("eleven-pad/size", name, shot, 1);
    c.writeForJvm = size.width == 1920;
    cases.push_back(c);
    shot.tilt = 179.5;
    cases.push_back(elevenPadCase("eleven-pad/upside-down", name, shot, 1));
  }
  for (double tilt : {-2.0, -1.0, 1.0, 2.0, 178.0, 182.0}) {
    Shot shot;
    shot.tilt = tilt;
    cases.push_back(
        elevenPadCase("eleven-pad/tilt", "1920x1080/tilt" + std::to_string(static_cast<int>(tilt)), shot, 1));
  }
  {
    Shot shot;
    shot.size = cv::Size(2592, 1944);
    shot.tint = cv::Vec3d(0.72, 0.95, 1.15);
    E2eCase warm = elevenPadCase("eleven-pad/light", "warm", shot, 1, true);
    warm.writeForJvm = true;
    cases.push_back(warm);
    shot.tilt = 180.5;
    cases.push_back(elevenPadCase("eleven-pad/light", "warm-upside-down", shot, 1, true));
    shot.tilt = 0.5;
    shot.tint = cv::Vec3d(1.2, 1.0, 0.74);
    cases.push_back(elevenPadCase("eleven-pad/light", "cool", shot, 1, true));
    shot.size = cv::Size(4032, 3024);
    cases.push_back(elevenPadCase("eleven-pad/light", "cool-4032", shot, 1, true));
    shot.tint = cv::Vec3d(0.9, 0.9, 0.9);
    cases.push_back(elevenPadCase("eleven-pad/light", "dim-4032", shot, 1));
  }
  {
    struct Degraded {
      const char* name;
      double blur, noise;
      int jpeg;
      cv::Size size;
    } degraded[] = {{"blur", 1.2, 1.5, 0, {1920, 1080}},
                    {"noise", 0, 5, 0, {1920, 1080}},
                    {"jpeg", 0, 2, 80, {1920, 1080}},
                    {"blur-noise-jpeg", 1.0, 4, 85, {2592, 1944}},
                    {"blur-noise-jpeg-4032", 1.5, 4, 90, {4032, 3024}}};
    for (const Degraded& d : degraded) {
      Shot shot;
      shot.blur = d.blur;
      shot.noise = d.noise;
      shot.jpeg = d.jpeg;
      shot.size = d.size;
      E2eCase c = elevenPadCase("eleven-pad/blur-noise-jpeg", d.name, shot, 1);
      c.writeForJvm = std::string(d.name) == "blur-noise-jpeg";
      cases.push_back(c);
    }
  }
  for (const cv::Size& size : {cv::Size(1920, 1080), cv::Size(4032, 3024)}) {
    Shot shot;
    shot.size = size;
    const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
    E2eCase c = elevenPadCase("eleven-pad/any-request", name, shot, 0);
    c.writeForJvm = size.width == 1920;
    cases.push_back(c);
    shot.tilt = 180.5;
    cases.push_back(elevenPadCase("eleven-pad/any-request", name + "-upside-down", shot, 0));
  }

  {
    Shot shot;
    E2eCase c = colourBlobCase("1920x1080", shot, 1);
    c.writeForJvm = true;
    cases.push_back(c);
    shot.tilt = -1;
    shot.size = cv::Size(4032, 3024);
    cases.push_back(colourBlobCase("4032x3024", shot, 1));
    shot.size = cv::Size(1920, 1080);
    shot.tilt = 180.5;
    cases.push_back(colourBlobCase("upside-down", shot, 1));
    shot.tilt = 181;
    shot.size = cv::Size(4032, 3024);
    cases.push_back(colourBlobCase("upside-down-4032", shot, 1));
    shot.size = cv::Size(2592, 1944);
    shot.tilt = 0.5;
    shot.blur = 1.0;
    shot.noise = 3;
    shot.jpeg = 85;
    cases.push_back(colourBlobCase("blur-noise-jpeg", shot, 1));
    shot.blur = 0;
    shot.noise = 1.5;
    shot.jpeg = 0;
    cases.push_back(colourBlobCase("2592x1944", shot, 0));
  }

  {
    Shot shot;
    ElevenPadOptions oneMark;
    oneMark.secondMark = false;
    oneMark.padsPrinted = false;
    cases.push_back(failureCase("one-mark", oneMark, shot, -2));
    ElevenPadOptions outOfLine;
    outOfLine.cardHeight = 1000;
    outOfLine.largeMarkRise = 380;  // 380 over 2006 between the mark centres: steeper than tan 10
    cases.push_back(failureCase("large-mark-out-of-line", outOfLine, shot, -3));
    ElevenPadOptions shaded;
    shaded.largeMarkShade = 0.35;
    cases.push_back(failureCase("large-mark-in-shadow", shaded, shot, -4));
    ElevenPadOptions noMargin;
    noMargin.rightMargin = 20;
    cases.push_back(failureCase("region-cuts-large-mark", noMargin, shot, -5, -0.01));
    ElevenPadOptions misprinted;
    misprinted.smallMarkMisprinted = true;
    E2eCase c = failureCase("small-mark-misprinted", misprinted, shot, -6);
    c.writeForJvm = true;
    cases.push_back(c);
  }
  for (E2eCase& c : sampleSquaresCases()) cases.push_back(std::move(c));
  for (E2eCase& c : paintedPadsCases()) cases.push_back(std::move(c));
  for (E2eCase& c : reactedPadsCases()) cases.push_back(std::move(c));
  for (E2eCase& c : unevenLightCases()) cases.push_back(std::move(c));
  for (E2eCase& c : handHeldCases()) cases.push_back(std::move(c));
  return cases;
}

const E2eRegistration registration({{"eleven-pad/size", 4, 0},
                                    {"eleven-pad/upside-down", 4, 0},
                                    {"eleven-pad/tilt", 32, 0},
                                    {"eleven-pad/yaw", 12, 0},
                                    {"eleven-pad/pitch", 12, 0},
                                    {"eleven-pad/colour-blob-tilt", 32, 0},
                                    {"eleven-pad/colour-blob-yaw", 12, 0},
                                    {"eleven-pad/colour-blob-pitch", 12, 0},
                                    {"eleven-pad/light", 5, 0},
                                    {"eleven-pad/blur-noise-jpeg", 5, 0},
                                    {"eleven-pad/any-request", 4, 0},
                                    {"eleven-pad/colour-blob", 6, 0},
                                    {"eleven-pad/sample-squares", 16, 0},
                                    {"eleven-pad/colour-blob-sample-squares", 16, 0},
                                    {"eleven-pad/painted-pads", 24, 0},
                                    {"eleven-pad/reacted-pads", 36, 0},
                                    {"eleven-pad/uneven-light", 22, 0},
                                    {"eleven-pad/colour-blob-uneven-light", 22, 0},
                                    {"eleven-pad/failure", 5, 0}},
                                   elevenPadCases);

}  // namespace
