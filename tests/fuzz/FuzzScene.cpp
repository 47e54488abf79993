#include "tests/fuzz/FuzzScene.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>

#include "tests/fuzz/PositionRequest.h"
#include "tools/render/ColourBlobCard.h"
#include "tools/render/DryChemistryStrip.h"
#include "tools/render/ElevenPadCard.h"
#include "tools/render/GoldCard.h"

namespace {

CardDrawing elevenPad(void (*adjust)(ElevenPadOptions&)) {
  ElevenPadOptions options;
  adjust(options);
  return ElevenPadCard(options);
}

CardDrawing dryChemistry(int colour, bool bigOnLeft, bool smallMark) {
  DryChemistryOptions options;
  options.colour = colour;
  options.bigOnLeft = bigOnLeft;
  options.drawSmallMark = smallMark;
  return DryChemistryStrip(options);
}

CardDrawing gold(GoldColour colour, bool testLine, void (*adjust)(GoldCardOptions&)) {
  GoldCardOptions options;
  options.colour = colour;
  options.testLine = testLine;
  adjust(options);
  return GoldCard(options);
}

void asPrinted(ElevenPadOptions&) {}
void asPrinted(GoldCardOptions&) {}

// Every family and kind, the sample cards first, then printing faults that the locators must
// refuse or get past.
const std::function<CardDrawing()> CARDS[] = {
    [] { return elevenPad(asPrinted); },
    [] { return ColourBlobCard(); },
    [] { return dryChemistry(1, true, true); },
    [] { return dryChemistry(2, false, true); },
    [] { return dryChemistry(3, true, true); },
    [] { return gold(GoldColour::Green, true, asPrinted); },
    [] { return gold(GoldColour::Yellow, false, asPrinted); },
    [] { return gold(GoldColour::Blue, true, asPrinted); },
    [] { return elevenPad([](ElevenPadOptions& o) { o.secondMark = false; }); },
    [] { return elevenPad([](ElevenPadOptions& o) { o.largeMarkShade = 0.6; }); },
    [] { return elevenPad([](ElevenPadOptions& o) { o.smallMarkMisprinted = true; }); },
    [] { return elevenPad([](ElevenPadOptions& o) { o.largeMarkRise = 30; }); },
    [] { return elevenPad([](ElevenPadOptions& o) { o.padsPrinted = false; }); },
    [] { return dryChemistry(1, false, true); },
    [] { return dryChemistry(2, true, false); },
    [] { return gold(GoldColour::Green, false, [](GoldCardOptions& o) { o.bigMarkLeft = true; }); },
    [] { return gold(GoldColour::Blue, false, [](GoldCardOptions& o) { o.controlLine = false; }); },
    [] { return gold(GoldColour::Yellow, true, [](GoldCardOptions& o) { o.stainedWindow = true; }); },
    [] { return BlankCard(cv::Size(900, 500)); },
};

const cv::Size PHOTO_SIZES[] = {{640, 480}, {800, 600}, {960, 720}, {1024, 768}, {1280, 960}};
// A grey desk first: the brown and the wooden one are hard on the colour-mark locators.
const cv::Scalar BACKGROUNDS[] = {{110, 112, 113}, {200, 205, 210}, {25, 25, 28}, {70, 80, 95}, {60, 105, 150}};

// A card drawn once per process: drawing it costs more than a whole pass. Pads are painted
// anew on it for each input, so it holds the colours of the current input only.
struct Card {
  CardDrawing drawing;
  std::vector<cv::Vec3b> printedPads;
  std::vector<std::vector<cv::Point>> padPolygons;
  std::vector<cv::Rect> marks;  // saturated prints off the pads: the locator marks
};

std::vector<cv::Point> pixelPolygon(const std::vector<cv::Point2d>& area) {
  std::vector<cv::Point> polygon;
  polygon.reserve(area.size());
  for (const cv::Point2d& p : area) polygon.emplace_back(cvRound(p.x), cvRound(p.y));
  return polygon;
}

std::vector<cv::Rect> markBoxes(const Card& card) {
  cv::Mat hsv;
  cv::cvtColor(card.drawing.card, hsv, cv::COLOR_BGR2HSV);
  cv::Mat saturated;
  cv::inRange(hsv, cv::Scalar(0, 90, 40), cv::Scalar(180, 255, 255), saturated);
  for (const auto& polygon : card.padPolygons) cv::fillConvexPoly(saturated, polygon, cv::Scalar(0));
  std::vector<std::vector<cv::Point>> contours;
  cv::findContours(saturated, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);
  std::vector<cv::Rect> boxes;
  for (const auto& c : contours)
    if (cv::contourArea(c) > 150) boxes.push_back(cv::boundingRect(c));
  return boxes;
}

Card& cachedCard(int index) {
  static std::map<int, Card> cards;
  auto found = cards.find(index);
  if (found != cards.end()) return found->second;
  Card card;
  card.drawing = CARDS[index]();
  for (size_t i = 0; i < card.drawing.padAreas.size(); ++i) {
    card.padPolygons.push_back(pixelPolygon(card.drawing.padAreas[i]));
    const cv::Point2d centre = i < card.drawing.pads.size() ? card.drawing.pads[i] : card.drawing.padAreas[i][0];
    card.printedPads.push_back(card.drawing.card.at<cv::Vec3b>(cvRound(centre.y), cvRound(centre.x)));
  }
  card.marks = markBoxes(card);
  return cards.emplace(index, std::move(card)).first->second;
}

// -1 ... 1 from a byte read as signed (0 is 0).
double centred(FuzzInput& in) { return static_cast<int8_t>(in.Byte()) / 128.0; }
// 0 ... 1.
double share(FuzzInput& in) { return in.Byte() / 255.0; }

// The photo sizes count from the nominal one: the smallest a clean photo of the card locates
// in, so that the cheap photos are the common ones.
CameraSettings readCamera(FuzzInput& in, const cv::Size& card, size_t nominalSize) {
  CameraSettings camera;
  camera.photoSize = PHOTO_SIZES[(nominalSize + in.Byte()) % std::size(PHOTO_SIZES)];
  camera.background = BACKGROUNDS[in.Byte() % std::size(BACKGROUNDS)];
  const double fit = std::min(static_cast<double>(camera.photoSize.width) / card.width,
                              static_cast<double>(camera.photoSize.height) / card.height);
  camera.cardScale = fit * (0.85 + 0.3 * centred(in));
  camera.tiltDegrees = 12 * centred(in);
  const uint8_t turn = in.Byte();
  if (turn & 1) camera.tiltDegrees += 180;
  camera.upright = (turn & 6) == 6;
  camera.centre = {0.5 + 0.12 * centred(in), 0.5 + 0.12 * centred(in)};
  camera.pitchDegrees = 30 * centred(in);
  camera.yawDegrees = 30 * centred(in);
  camera.lightFalloff = 1 + 2.5 * share(in);
  camera.lightFalloffDegrees = 360 * share(in);
  camera.shadow.darkness = 0.8 * share(in);
  const double from = share(in), to = share(in);
  camera.shadow.polygon = {{-0.1, -0.1}, {from * 1.2 - 0.1, -0.1}, {to * 1.2 - 0.1, 1.1}, {-0.1, 1.1}};
  camera.glare.peak = 1.2 * share(in);
  camera.glare.centre = {share(in) * card.width, share(in) * card.height};
  camera.vignetting = 0.5 * share(in);
  const uint8_t kelvin = in.Byte();
  camera.colourTemperature = kelvin == 0 ? 0 : 2000 + 40.0 * kelvin;
  const uint8_t blurKind = in.Byte() % 4;
  const double blur = share(in), blurDegrees = 360 * share(in);
  if (blurKind == 1) camera.blurSigma = 6 * blur;
  if (blurKind == 2) camera.motionBlurLength = 30 * blur, camera.motionBlurDegrees = blurDegrees;
  if (blurKind == 3) camera.defocusRadius = 10 * blur;
  camera.noiseSigma = 10 * share(in);
  camera.shotNoise = 12 * share(in);
  const uint8_t quality = in.Byte();
  camera.jpegQuality = quality == 0 ? 0 : 20 + quality % 80;
  camera.roiMargin = 0.08 + 0.12 * centred(in);
  camera.roiShift = {0.15 * centred(in), 0.15 * centred(in)};
  // Effects only around the card: the rest of a large photo stays bare background.
  camera.onlyNearCard = true;
  return camera;
}

cv::Scalar readColour(FuzzInput& in) {
  // One byte after the other: the order of a call's arguments is the compiler's choice.
  const double first = in.Byte(), second = in.Byte(), third = in.Byte();
  return cv::Scalar(first, second, third);
}

// What happened to the photo besides the camera; each is off when its first byte is 0.
struct Damages {
  uint8_t scratch = 0;    // which mark a line crosses
  cv::Point2d scratchAt;  // card fractions of the mark
  double scratchAngle = 0;
  cv::Scalar scratchColour;
  int scratchWidth = 1;
  uint8_t blotch = 0;  // which pad an ellipse covers
  cv::Point blotchOffset;
  cv::Size blotchAxes;
  double blotchAngle = 0;
  cv::Scalar blotchColour;
  uint8_t cut = 0;  // which edge of the photo is lost, and whether to black
  double cutDepth = 0;
};

Damages readDamages(FuzzInput& in) {
  Damages d;
  d.scratch = in.Byte();
  d.scratchAt = {share(in), share(in)};
  d.scratchAngle = CV_PI * share(in);
  d.scratchColour = readColour(in);
  d.scratchWidth = 1 + in.Byte() % 6;
  d.blotch = in.Byte();
  d.blotchOffset = cv::Point{static_cast<int>(20 * centred(in)), static_cast<int>(20 * centred(in))};
  d.blotchAxes = cv::Size{2 + in.Byte() % 40, 2 + in.Byte() % 40};
  d.blotchAngle = 180 * share(in);
  d.blotchColour = readColour(in);
  d.cut = in.Byte();
  d.cutDepth = 0.45 * share(in);
  return d;
}

void scratchMark(const Damages& d, const Card& card, const RenderedPhoto& photo, cv::Mat& bgr) {
  if (d.scratch == 0 || card.marks.empty()) return;
  const cv::Rect& mark = card.marks[d.scratch % card.marks.size()];
  const cv::Point2d centre(mark.x + d.scratchAt.x * mark.width, mark.y + d.scratchAt.y * mark.height);
  const double reach = std::max(mark.width, mark.height);
  const cv::Point2d along(std::cos(d.scratchAngle) * reach, std::sin(d.scratchAngle) * reach);
  const cv::Point2d a = MapPoint(photo.cardToPhoto, centre - along), b = MapPoint(photo.cardToPhoto, centre + along);
  cv::line(bgr, a, b, d.scratchColour, d.scratchWidth, cv::LINE_AA);
}

void blotchPad(const Damages& d, const RenderedPhoto& photo, cv::Mat& bgr) {
  if (d.blotch == 0 || photo.pads.empty()) return;
  const cv::Point2d& pad = photo.pads[d.blotch % photo.pads.size()];
  cv::ellipse(bgr, cv::Point(cvRound(pad.x), cvRound(pad.y)) + d.blotchOffset, d.blotchAxes, d.blotchAngle, 0, 360,
              d.blotchColour, cv::FILLED);
}

// A cut edge: the photo ends inside the card, the part beyond one edge is lost.
void cutEdge(const Damages& d, cv::Mat& bgr, const cv::Scalar& background) {
  if (d.cut == 0) return;
  const int w = bgr.cols, h = bgr.rows, dx = static_cast<int>(d.cutDepth * w), dy = static_cast<int>(d.cutDepth * h);
  const cv::Rect lost[] = {{0, 0, dx, h}, {w - dx, 0, dx, h}, {0, 0, w, dy}, {0, h - dy, w, dy}};
  bgr(lost[d.cut % 4]).setTo(d.cut & 4 ? background : cv::Scalar::all(0));
}

void paintPads(FuzzInput& in, Card& card) {
  for (size_t i = 0; i < card.padPolygons.size(); ++i) {
    cv::Vec3b colour = card.printedPads[i];
    for (int c = 0; c < 3; ++c) colour[c] = cv::saturate_cast<uchar>(colour[c] + static_cast<int8_t>(in.Byte()));
    cv::fillConvexPoly(card.drawing.card, card.padPolygons[i], cv::Scalar(colour[0], colour[1], colour[2]));
  }
}

}  // namespace

int SceneCards() { return static_cast<int>(std::size(CARDS)); }

FuzzScene ReadScene(FuzzInput& in) {
  Card& card = cachedCard(in.Byte() % SceneCards());
  FuzzScene scene;
  scene.expectedPaperType = card.drawing.expectedPaperType;
  const uint8_t roiForm = in.Byte() % 4;
  FuzzRequest request;
  request.roiForm = static_cast<uint8_t>(std::max(roiForm - 1, 0));
  for (uint16_t& v : request.roi) v = in.U16();
  const uint8_t type = in.Byte();
  scene.paperType = type == 0 ? scene.expectedPaperType : RequestPaperType(type - 1);
  scene.draw = in.Byte() & 1;
  // The eleven-pad marks are small: under 1280 x 960 they fall below the locator's limits.
  const size_t nominalSize = card.drawing.family == "eleven-pad" ? std::size(PHOTO_SIZES) - 1 : 0;
  const CameraSettings camera = readCamera(in, card.drawing.card.size(), nominalSize);
  const Damages damages = readDamages(in);
  // Last, as their number depends on the card.
  paintPads(in, card);

  RenderedPhoto photo = RenderPhoto(card.drawing, camera);
  scratchMark(damages, card, photo, photo.bgr);
  blotchPad(damages, photo, photo.bgr);
  cutEdge(damages, photo.bgr, camera.background);
  switch (roiForm) {
    case 0: scene.roi = photo.roi; break;
    case 1: scene.roi = cv::Rect(0, 0, photo.bgr.cols, photo.bgr.rows); break;
    default: scene.roi = RequestRoi(request, photo.bgr.size()); break;
  }
  // Into the same memory for every input: fresh pages for each photo cost more than the pass.
  static cv::Mat rgba;
  cv::cvtColor(photo.bgr, rgba, cv::COLOR_BGR2RGBA);
  scene.rgba = rgba;
  return scene;
}

void AppendScene(std::vector<uint8_t>& out, int card) {
  // Nominal settings to the end, so that mutations reach every one.
  out.push_back(static_cast<uint8_t>(card));
  out.resize(out.size() + SCENE_SEED_BYTES - 1, 0);
}
