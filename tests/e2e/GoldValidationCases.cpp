// Colloidal-gold validation photos (another camera, loose framing, several mild factors at once)
// once read with the wrong polarity: negative yellow cards under light falling off, a shadow,
// vignetting and glare, whose test side's colour varied as much as a faint line's does, were read
// positive. Each photo is also taken of the card with a test line, faint and full, which must not
// read negative.
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/gold/GoldSharpnessThresholds.h"
#include "tests/e2e/E2eCase.h"
#include "tools/capture/ValidationShot.h"
#include "tools/envelope/EnvelopeFamily.h"

namespace {

constexpr struct {
  int width, height, index;
} ONCE_READ_POSITIVE[] = {{1920, 1080, 45}, {4032, 3024, 44}, {4032, 3024, 68},
                          {1920, 1080, 62}, {1920, 1080, 11}, {1920, 1080, 64}};
// The test lines each photo is taken of the card with: none, the faintest a user sees, full.
constexpr double TEST_LINES[] = {0, 0.1, 1};

// The family's card with that test line, framed, photographed and judged as the family's own.
EnvelopeFamily yellowCardWith(double testLine) {
  EnvelopeFamily family = FindEnvelopeFamily("gold-yellow");
  family.drawing = family.paint({}, testLine);
  family.testLine = testLine > 0;
  return family;
}

// The shot's region, the card's box with its drawn margins, as the renderer's margin and shift
// frame it: the left and right margins exactly, the top and bottom as wide as those.
void frame(CameraSettings& camera, const cv::Vec4d& margins) {
  const double left = margins[0], top = margins[1], right = margins[2], bottom = margins[3];
  camera.roiMargin = (left + right) / 2;
  camera.roiShift = {(right - left) / 2, (bottom - top) / 2};
}

std::vector<E2eCase> cases() {
  static const EnvelopeFamily cards[] = {yellowCardWith(TEST_LINES[0]), yellowCardWith(TEST_LINES[1]),
                                         yellowCardWith(TEST_LINES[2])};
  std::vector<E2eCase> all;
  for (size_t line = 0; line < std::size(TEST_LINES); ++line)
    for (const auto& p : ONCE_READ_POSITIVE) {
      const EnvelopeFamily& family = cards[line];
      const ValidationShot shot{&family, {p.width, p.height}, p.index};
      const ValidationShot::Drawn drawn = shot.Draw();
      E2eCase c;
      c.group = "gold/validation-photos";
      std::ostringstream name;
      name << c.group << "/yellow-test-line" << TEST_LINES[line] << "/" << p.width << "/" << p.index << "/"
           << ValidationShot::Label(drawn.factors);
      c.name = name.str();
      c.drawing = family.drawing;
      c.camera = drawn.camera;
      frame(c.camera, drawn.margins);
      c.requestType = family.requestType;
      c.expectedPaperType = family.drawing.expectedPaperType;
      c.prepare = [] { GoldSharpnessThresholds::Shared() = GoldSharpnessThresholds(); };
      c.check = [&family](const E2eCase& self, const RenderedPhoto& photo, const PositionPassResult& pass,
                          ImageLocation& loc) {
        const PassJudgement j = family.Judge(photo, self.camera, pass, loc);
        const Outcome outcome = j.verdict == Verdict::Correct ? Outcome::Pass
                                : j.verdict == Verdict::Wrong ? Outcome::Wrong
                                                              : Outcome::Miss;
        return CaseVerdict{outcome, j.detail.empty() ? "code " + std::to_string(j.code) : j.detail};
      };
      all.push_back(c);
    }
  return all;
}

const E2eRegistration validationPhotos({{"gold/validation-photos", 17, 0}}, cases);

}  // namespace
