#include "tools/envelope/EnvelopeFamily.h"

#include <cmath>
#include <numeric>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "analysis/core/StripVocabulary.h"
#include "tools/render/ColourBlobCard.h"
#include "tools/render/DryChemistryStrip.h"
#include "tools/render/ElevenPadCard.h"
#include "tools/render/GoldCard.h"
#include "tools/render/SampleSquare.h"

namespace {

EnvelopeFamily withPaint(EnvelopeFamily family,
                         std::function<CardDrawing(const std::vector<cv::Scalar>&, double)> paint) {
  family.paint = std::move(paint);
  return family;
}

EnvelopeFamily dryChemistry(const std::string& name, LocatorColor colour) {
  const auto paint = [colour](const std::vector<cv::Scalar>& padColours, double) {
    DryChemistryOptions options;
    options.colour = colour;
    options.bigOnLeft = colour != LOCATOR_RED;
    options.padColours = padColours;
    return DryChemistryStrip(options);
  };
  // The region is the strip itself, framed by the app's guide.
  return withPaint({name, paint({}, 0), PAPER_DRY_CHEMISTRY, 0.8, -0.03, {70, 80, 95}}, paint);
}

EnvelopeFamily gold(const std::string& name, GoldColour colour, bool testLine) {
  const auto paint = [colour](const std::vector<cv::Scalar>&, double strength) {
    GoldCardOptions options;
    options.colour = colour;
    options.testLine = strength > 0;
    if (strength > 0) options.testLineStrength = strength;
    return GoldCard(options);
  };
  return withPaint(
      {name, paint({}, testLine ? 1.0 : 0.0), GoldRequestType(colour), 0.6, 0.08, {90, 90, 90}, true, testLine}, paint);
}

EnvelopeFamily elevenPad() {
  const auto paint = [](const std::vector<cv::Scalar>& padColours, double) {
    ElevenPadOptions options;
    options.padColours = padColours;
    return ElevenPadCard(options);
  };
  return withPaint({"eleven-pad", paint({}, 0), PAPER_ELEVEN_PAD}, paint);
}

EnvelopeFamily colourBlob() {
  const auto paint = [](const std::vector<cv::Scalar>& padColours, double) {
    return ColourBlobCard(ColourBlobLayout::PAD_SIZE, padColours);
  };
  return withPaint({"eleven-pad-colour-blob", paint({}, 0), PAPER_ELEVEN_PAD}, paint);
}

}  // namespace

// SweepRow stores these words and reads them back by text: a changed "correct" or "wrong" would be
// parsed as Miss.
const char* VerdictName(Verdict v) {
  switch (v) {
    case Verdict::Correct: return "correct";
    case Verdict::Miss: return "miss";
    case Verdict::Wrong: return "wrong";
  }
  return "";
}

CameraSettings EnvelopeFamily::CameraFor(cv::Size photo, cv::RNG& rng) const {
  CameraSettings camera;
  camera.photoSize = photo;
  // Makes the card span fill of the photo's width: at 0.8 and 1920 pixels, 1536 pixels.
  camera.cardScale = fill * photo.width / drawing.card.cols;
  // The draws from rng must keep this order (tilt, centre, seed), or the same rng state gives
  // another photo.
  camera.tiltDegrees = rng.uniform(-1.5, 1.5);
  camera.centre = {0.5 + rng.uniform(-0.02, 0.02), 0.5 + rng.uniform(-0.02, 0.02)};
  camera.noiseSigma = 1.5;
  camera.background = background;
  camera.roiMargin = roiMargin;
  camera.seed = rng.next();
  camera.onlyNearCard = true;
  return camera;
}

PassJudgement EnvelopeFamily::Judge(const RenderedPhoto& photo, const CameraSettings& camera,
                                    const PositionPassResult& pass, const ImageLocation& loc) const {
  PassJudgement j;
  j.code = static_cast<int>(pass.colour[3]);
  j.paperType = loc.paperType;
  std::ostringstream why;
  if (loc.paperType == PAPER_ANY) return j;
  // Wrong until shown otherwise: the checks below write into why, and only an empty why becomes
  // Correct at the end.
  j.verdict = Verdict::Wrong;
  // An automatic pass reports blue gold as 4, a request as 6: the family counts.
  if (FamilyName(loc.paperType) != FamilyName(drawing.expectedPaperType)) {
    why << "paper type " << loc.paperType << " reported, the photo shows " << drawing.expectedPaperType;
  } else if (gold) {
    // IsNegative stands for an absent test line, so a value equal to testLine is the misreading.
    if (loc.IsNegative() == testLine) why << "test line read as " << (testLine ? "absent" : "present");
  } else if (pass.points.size() != photo.padAreas.size() + 1) {
    // The white reference is the last point, so eleven pads need twelve points.
    why << pass.points.size() << " points, the card has " << photo.padAreas.size() << " pads and a white reference";
  } else {
    // The eleven-pad locator reports an upside-down card in its region turned half a turn.
    const bool turned =
        drawing.expectedPaperType == PAPER_ELEVEN_PAD && std::fabs(std::remainder(camera.tiltDegrees, 360.0)) > 90;
    // Stops at the first point off its area, so detail names just that one. The tilt was folded
    // into -180 to 180 first: 350 counts as -10, upright, and 170 as turned.
    for (size_t i = 0; i < pass.points.size() && why.str().empty(); ++i) {
      const bool white = i == photo.padAreas.size();
      const std::vector<cv::Point2d>& area = white ? photo.whiteArea : photo.padAreas[i];
      if (!SampleSquareInside(pass.points[i], photo.roi, turned, area)) {
        // Where the area's centre lies in the region's coordinates, for the reader.
        cv::Point2d centre =
            std::accumulate(area.begin(), area.end(), cv::Point2d()) / static_cast<double>(area.size()) -
            cv::Point2d(photo.roi.tl());
        // A half turn maps (x, y) to (width - x, height - y): in a 400x300 region, (100, 50)
        // becomes (300, 250).
        if (turned) centre = cv::Point2d(photo.roi.width, photo.roi.height) - centre;
        why << (white ? std::string("white reference") : "pad " + std::to_string(i)) << " read at (" << pass.points[i].x
            << ", " << pass.points[i].y << "), its area around (" << cvRound(centre.x) << ", " << cvRound(centre.y)
            << ")";
      }
    }
  }
  j.detail = why.str();
  if (j.detail.empty()) j.verdict = Verdict::Correct;
  return j;
}

const std::vector<EnvelopeFamily>& EnvelopeFamilies() {
  static const std::vector<EnvelopeFamily> families = {
      elevenPad(),
      colourBlob(),
      dryChemistry("dry-chemistry-green", LOCATOR_GREEN),
      dryChemistry("dry-chemistry-red", LOCATOR_RED),
      dryChemistry("dry-chemistry-blue", LOCATOR_BLUE),
      gold("gold-green", GoldColour::Green, true),
      gold("gold-yellow", GoldColour::Yellow, false),
      gold("gold-blue", GoldColour::Blue, true),
  };
  return families;
}

const EnvelopeFamily& FindEnvelopeFamily(const std::string& name) {
  for (const EnvelopeFamily& f : EnvelopeFamilies())
    if (f.name == name) return f;
  throw std::invalid_argument("unknown family '" + name + "'");
}
