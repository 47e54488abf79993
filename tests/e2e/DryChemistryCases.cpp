// Dry-chemistry strips of the three kinds under camera conditions, and photos made to fail at
// a known stage of the dry-chemistry pass.
#include <cmath>
#include <sstream>

#include "tests/e2e/E2eCase.h"
#include "tools/render/DryChemistryStrip.h"

namespace {

const char* colourName(int colour) { return colour == 1 ? "green" : colour == 2 ? "red" : "blue"; }

// Channel of the paper image (red-green-blue) in which a mark of this colour is strongest.
int strongestChannel(int colour) { return colour == 1 ? 1 : colour == 2 ? 0 : 2; }

// Pixels strongest in the given channel by a clear margin.
int markPixels(const cv::Mat& rgb, int strongest) {
  int count = 0;
  for (int y = 0; y < rgb.rows; ++y)
    for (int x = 0; x < rgb.cols; ++x) {
      const cv::Vec3b& p = rgb.at<cv::Vec3b>(y, x);
      count += p[strongest] > p[(strongest + 1) % 3] + 40 && p[strongest] > p[(strongest + 2) % 3] + 40;
    }
  return count;
}

// Besides the points: the paper colour, score 100, a passing definition, the strip height,
// the white sample's colour and the cropped paper image in red-green-blue order, from the
// big mark's end to the small mark's end.
CaseCheck locatedCheck(const DryChemistryOptions& design) {
  return [design](const E2eCase& c, const RenderedPhoto& photo, const PositionPassResult& pass,
                  ImageLocation& loc) -> CaseVerdict {
    CaseVerdict verdict = DefaultCheck(c, photo, pass, loc);
    if (verdict.outcome != Outcome::Pass) return verdict;
    std::ostringstream why;
    const double scale = c.camera.cardScale;
    const cv::Mat& paper = loc.GetPaperImg();
    if (loc.GetPaperColor() != design.colour) why << "paper colour " << loc.GetPaperColor() << "; ";
    if (loc.score != 100) why << "score " << loc.score << "; ";
    const double definition = loc.GetDefinition();
    if (!(definition >= 1.85 && std::isfinite(definition))) why << "definition " << definition << "; ";
    if (std::abs(loc.paperHeight - design.markSize * scale) > 3) why << "paper height " << loc.paperHeight << "; ";
    for (int ch = 0; ch < 3; ++ch) {
      const double want = c.drawing.whiteColour[ch] * c.camera.tint[ch];
      if (std::abs(pass.colour[ch] - std::min(want, 255.0)) > 12)
        why << "white channel " << ch << " " << pass.colour[ch] << "; ";
    }
    if (paper.empty() || paper.type() != CV_8UC3) {
      why << "paper image empty or not 3 channels; ";
    } else {
      // The crop runs from mark to mark: the quarters at its ends show most of each mark,
      // strongest in its own channel of red-green-blue.
      const double a = design.markSize * scale;
      const double bigArea = (design.colour == 3 ? 2.4 : 2.0) * a * a;
      const double smallArea = (design.colour == 3 ? 1.2 : 0.6) * a * a;
      const int quarter = paper.cols / 4;
      const int strongest = strongestChannel(design.colour);
      const int left = markPixels(paper.colRange(0, quarter), strongest);
      const int right = markPixels(paper.colRange(paper.cols - quarter, paper.cols), strongest);
      const double leftArea = design.bigOnLeft ? bigArea : smallArea,
                   rightArea = design.bigOnLeft ? smallArea : bigArea;
      if (left < 0.6 * leftArea || right < 0.6 * rightArea)
        why << "paper image shows " << left << " and " << right << " pixels of the mark colour at its ends; ";
    }
    if (why.str().empty()) return verdict;
    return {Outcome::Wrong, why.str()};
  };
}

E2eCase located(const std::string& group, const std::string& detail, const DryChemistryOptions& design,
                const CameraSettings& camera, int request) {
  E2eCase c;
  c.group = group;
  c.name = group + "/" + colourName(design.colour) + (design.bigOnLeft ? "-bigleft" : "-bigright") + detail +
           "-request" + std::to_string(request);
  c.drawing = DryChemistryStrip(design);
  c.camera = camera;
  c.requestType = request;
  c.expectedPaperType = PAPER_DRY_CHEMISTRY;
  c.padTolerance = 3.0;
  c.padToleranceGrowth = 0.1;
  c.check = locatedCheck(design);
  return c;
}

// The card fills this share of the photo's width; the region of interest lies just inside
// the card, as the app's framing guide puts it.
CameraSettings cameraFor(const CardDrawing& drawing, cv::Size photo, double fill = 0.8) {
  CameraSettings camera;
  camera.photoSize = photo;
  camera.cardScale = fill * photo.width / drawing.card.cols;
  camera.roiMargin = -0.03;
  return camera;
}

DryChemistryOptions kind(int colour, bool bigOnLeft) {
  DryChemistryOptions o;
  o.colour = colour;
  o.bigOnLeft = bigOnLeft;
  return o;
}

std::vector<E2eCase> sizeCases() {
  std::vector<E2eCase> cases;
  for (cv::Size size : {cv::Size(640, 480), cv::Size(1920, 1080)}) {
    const std::string group = "drychem/" + std::to_string(size.width) + "x" + std::to_string(size.height);
    for (int colour : {1, 2, 3})
      for (bool bigOnLeft : {true, false})
        for (int request : {2, 0}) {
          const DryChemistryOptions design = kind(colour, bigOnLeft);
          // Small photos are framed closer.
          const double fill = size.width < 1000 ? 0.95 : 0.8;
          E2eCase c = located(group, "", design, cameraFor(DryChemistryStrip(design), size, fill), request);
          c.writeForJvm = size.width == 640 && bigOnLeft == (colour != 2) && request == (colour == 3 ? 0 : 2);
          cases.push_back(c);
        }
  }
  // A few full-size phone photos, the card smaller in the frame.
  for (int colour : {1, 2, 3}) {
    const DryChemistryOptions design = kind(colour, colour != 1);
    CameraSettings camera = cameraFor(DryChemistryStrip(design), {4032, 3024}, 0.6);
    camera.noiseSigma = 1.5;
    cases.push_back(located("drychem/4032x3024", "", design, camera, colour == 2 ? 0 : 2));
  }
  // And one with everything at once: a slight tilt, warm light, noise, JPEG.
  const DryChemistryOptions design = kind(1, true);
  CameraSettings camera = cameraFor(DryChemistryStrip(design), {4032, 3024}, 0.7);
  camera.tiltDegrees = 1.5;
  camera.tint = {0.9, 0.97, 1.06};
  camera.noiseSigma = 2;
  camera.jpegQuality = 85;
  cases.push_back(located("drychem/4032x3024", "-tilt1.5-warm-q85", design, camera, 2));
  return cases;
}

std::vector<E2eCase> conditionCases() {
  std::vector<E2eCase> cases;
  const cv::Size size(1280, 720);
  int n = 0;
  for (double tilt : {-5.0, -2.5, 2.5, 5.0})
    for (int colour : {1, 2, 3}) {
      const DryChemistryOptions design = kind(colour, ++n % 2 == 0);
      CameraSettings camera = cameraFor(DryChemistryStrip(design), size);
      camera.tiltDegrees = tilt;
      std::ostringstream detail;
      detail << "-tilt" << tilt;
      cases.push_back(located("drychem/tilt", detail.str(), design, camera, 2));
    }
  const struct {
    const char* name;
    cv::Vec3d tint;
  } tints[] = {{"warm", {0.85, 0.95, 1.08}}, {"cool", {1.08, 1.0, 0.88}}};
  for (const auto& t : tints)
    for (int colour : {1, 2, 3}) {
      const DryChemistryOptions design = kind(colour, ++n % 2 == 0);
      CameraSettings camera = cameraFor(DryChemistryStrip(design), size);
      camera.tint = t.tint;
      cases.push_back(located("drychem/tint", std::string("-") + t.name, design, camera, 2));
    }
  for (double blur : {0.7, 1.2})
    for (int colour : {1, 2, 3}) {
      const DryChemistryOptions design = kind(colour, ++n % 2 == 0);
      CameraSettings camera = cameraFor(DryChemistryStrip(design), size);
      camera.blurSigma = blur;
      std::ostringstream detail;
      detail << "-blur" << blur;
      cases.push_back(located("drychem/blur", detail.str(), design, camera, 2));
    }
  for (int quality : {90, 75})
    for (int colour : {1, 2, 3}) {
      const DryChemistryOptions design = kind(colour, ++n % 2 == 0);
      CameraSettings camera = cameraFor(DryChemistryStrip(design), size);
      camera.noiseSigma = 3;
      camera.jpegQuality = quality;
      camera.seed = static_cast<uint64_t>(n);
      cases.push_back(located("drychem/noise-jpeg", "-q" + std::to_string(quality), design, camera, 2));
    }
  return cases;
}

// A strip held by hand: the card turned about the axis across the strip (yaw) or along it
// (pitch), either way, or turned in the photo's plane up to the marks' 0.2 slope limit, at a
// phone's two photo sizes, framed as the app's guide frames it. Every sample square must lie on
// its pad, the white reference's on the white card.
std::vector<E2eCase> handHeldCases() {
  struct Turn {
    const char* group;
    const char* name;
    double CameraSettings::*degrees;
    std::vector<double> steps;
  };
  const Turn turns[] = {{"drychem/yaw", "-yaw", &CameraSettings::yawDegrees, {5, 10, 15}},
                        {"drychem/pitch", "-pitch", &CameraSettings::pitchDegrees, {5, 10, 15}},
                        {"drychem/tilt-steps", "-tilt", &CameraSettings::tiltDegrees, {2.5, 5, 7.5, 10}}};
  std::vector<E2eCase> cases;
  for (const Turn& turn : turns)
    for (cv::Size size : {cv::Size(1920, 1080), cv::Size(4032, 3024)})
      for (int colour : {1, 2, 3})
        for (double step : turn.steps)
          for (double degrees : {step, -step})
            for (int request : {2, 0}) {
              const DryChemistryOptions design = kind(colour, colour != 2);
              CameraSettings camera = cameraFor(DryChemistryStrip(design), size);
              camera.*turn.degrees = degrees;
              camera.noiseSigma = 1.5;
              std::ostringstream detail;
              detail << turn.name << degrees << "-" << size.width;
              E2eCase c = located(turn.group, detail.str(), design, camera, request);
              c.check = [](const E2eCase& self, const RenderedPhoto& photo, const PositionPassResult& pass,
                           ImageLocation& loc) { return SampleSquaresCheck(self, photo, pass, loc, false); };
              cases.push_back(std::move(c));
            }
  return cases;
}

E2eCase failing(const std::string& name, const DryChemistryOptions& design, int code, int request,
                const std::function<void(CameraSettings&)>& adjust = {}) {
  E2eCase c;
  c.group = "drychem/fail";
  c.name = c.group + "/" + name + "-request" + std::to_string(request);
  c.drawing = DryChemistryStrip(design);
  c.camera = cameraFor(c.drawing, {1920, 1080});
  if (adjust) adjust(c.camera);
  c.requestType = request;
  c.expectedPaperType = PAPER_ANY;
  // The code is the dry-chemistry locator's only when it ran alone.
  c.checkCode = request == 2;
  c.expectedCode = code;
  return c;
}

std::vector<E2eCase> failureCases() {
  std::vector<E2eCase> cases;
  for (int request : {2, 0}) {
    DryChemistryOptions oneMark = kind(1, true);
    oneMark.drawSmallMark = false;
    cases.push_back(failing("one-mark", oneMark, 1, request));

    DryChemistryOptions tinySmall = kind(2, false);
    tinySmall.smallMarkScale = 0.75;
    cases.push_back(failing("small-mark-too-small", tinySmall, 1, request));

    cases.push_back(failing("steep-line", kind(3, true), 1, request, [](CameraSettings& c) { c.tiltDegrees = 14; }));

    DryChemistryOptions mixed = kind(1, false);
    mixed.smallMarkColour = 2;
    cases.push_back(failing("mixed-colours", mixed, 1, request));

    DryChemistryOptions far = kind(1, true);
    far.distanceScale = 1.3;
    far.endMargin = 3.5;  // the longer card keeps the marks off the region's ends
    cases.push_back(failing("marks-too-far", far, 2, request));

    DryChemistryOptions near = kind(3, false);
    near.distanceScale = 0.45;
    cases.push_back(failing("marks-too-near", near, 2, request));

    cases.push_back(failing("blurred", kind(2, true), 4, request, [](CameraSettings& c) { c.blurSigma = 4; }));
    cases.back().writeForJvm = request == 2;

    // The card ends just beyond the big mark and the region is the card: the white sample
    // falls outside the region.
    DryChemistryOptions tight = kind(3, false);
    tight.endMargin = 0.6;
    cases.push_back(failing("sample-outside-region", tight, 4, request, [](CameraSettings& c) { c.roiMargin = 0; }));
  }
  return cases;
}

std::vector<E2eCase> allDryChemistryCases() {
  std::vector<E2eCase> cases = sizeCases();
  for (auto* more : {conditionCases, handHeldCases, failureCases})
    for (E2eCase& c : more()) cases.push_back(std::move(c));
  return cases;
}

const E2eRegistration registration({{"drychem/640x480", 12, 0},
                                    {"drychem/1920x1080", 12, 0},
                                    {"drychem/4032x3024", 4, 0},
                                    {"drychem/tilt", 12, 0},
                                    {"drychem/tint", 6, 0},
                                    {"drychem/blur", 6, 0},
                                    {"drychem/noise-jpeg", 6, 0},
                                    {"drychem/fail", 16, 0},
                                    {"drychem/yaw", 72, 0},
                                    {"drychem/pitch", 72, 0},
                                    {"drychem/tilt-steps", 96, 0}},
                                   allDryChemistryCases);

}  // namespace
