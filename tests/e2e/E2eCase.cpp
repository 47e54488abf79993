/*
 * Collects the test cases that family files register during static initialisation, then makes them
 * on request and judges what the locating pass returned. A registration puts its table rows and
 * its maker into two process-wide lists; later calls run the makers afresh each time and hand the
 * finished cases to the caller by value. Registration must therefore be over before cases or rows
 * are asked for. The checks compare a pass's points, given in region coordinates, with the
 * rendered photo's known positions and answer pass, miss or wrong.
 */
#include "tests/e2e/E2eCase.h"

#include <malloc.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace {

// The renderer makes several photo-sized float images per photo. Mapped afresh for each (glibc
// maps every block above its threshold and unmaps it when freed), their fresh pages cost several
// times what rendering and locating take; kept in the heap, they are reused from photo to photo.
// Every program that renders the cases does so; no result depends on it.
const bool freedMemoryKept = [] { return mallopt(M_MMAP_MAX, 0) == 1 && mallopt(M_TRIM_THRESHOLD, INT_MAX) == 1; }();

}  // namespace

// The list is a local static, built on first call, because registrations run from static
// initialisers of other source files, whose order relative to this file is not fixed. A global
// here could be used before it was constructed.
std::vector<E2eGroup>& E2eRegistry::Groups() {
  static std::vector<E2eGroup> groups;
  return groups;
}

std::vector<E2eMaker>& E2eRegistry::Makers() {
  static std::vector<E2eMaker> makers;
  return makers;
}

// Takes both arguments by value so that rows and maker can be moved into the registry.
E2eRegistration::E2eRegistration(std::vector<E2eGroup> groups, std::function<std::vector<E2eCase>()> maker) {
  E2eMaker registered{{}, std::move(maker)};
  for (E2eGroup& g : groups) {
    // The name must be copied before the next statement moves the row away, or the maker would be
    // left with an unspecified name.
    registered.groups.push_back(g.name);
    E2eRegistry::Groups().push_back(std::move(g));
  }
  E2eRegistry::Makers().push_back(std::move(registered));
}

// Cases come in registration order, which across source files is not fixed, so nothing should
// depend on it. Group names are not checked here, unlike in GroupCases.
std::vector<E2eCase> AllCases() {
  std::vector<E2eCase> all;
  for (const E2eMaker& maker : E2eRegistry::Makers())
    for (E2eCase& c : maker.make()) all.push_back(std::move(c));
  return all;
}

std::vector<E2eCase> GroupCases(const std::string& group) {
  std::vector<E2eCase> cases;
  for (const E2eMaker& maker : E2eRegistry::Makers()) {
    const auto registered = [&maker](const std::string& name) {
      return std::find(maker.groups.begin(), maker.groups.end(), name) != maker.groups.end();
    };
    // Tested before make() so that other families' cases are not built. A group no maker
    // registered gives an empty result, not an error.
    if (!registered(group)) continue;
    for (E2eCase& c : maker.make()) {
      // A case of a group its maker did not register would run in no test.
      if (!registered(c.group)) throw std::logic_error("case " + c.name + " of a group its maker did not register");
      if (c.group == group) cases.push_back(std::move(c));
    }
  }
  return cases;
}

// Throws for an unknown name; the first row wins if a name occurs twice. The reference points into
// the registry's vector, so a later registration may invalidate it.
const E2eGroup& GroupRow(const std::string& group) {
  for (const E2eGroup& g : E2eRegistry::Groups())
    if (g.name == group) return g;
  throw std::out_of_range("no table row for group " + group);
}

namespace {

// Size and type are compared first because cv::norm raises an error when they differ. A largest
// difference of 0 means every channel of every pixel is equal.
bool sameImage(const cv::Mat& a, const cv::Mat& b) {
  return a.size() == b.size() && a.type() == b.type() && (a.empty() || cv::norm(a, b, cv::NORM_INF) == 0);
}

bool sameShadow(const ShadowSettings& a, const ShadowSettings& b) {
  return a.darkness == b.darkness && a.polygon == b.polygon && a.softness == b.softness;
}

bool sameGlare(const GlareSettings& a, const GlareSettings& b) {
  return a.peak == b.peak && a.centre == b.centre && a.size == b.size && a.aspect == b.aspect && a.degrees == b.degrees;
}

// Every field the renderer reads.
bool sameCamera(const CameraSettings& a, const CameraSettings& b) {
  // Numbers are compared exactly, with no tolerance. A field added to the camera settings must be
  // added here too, or cases that differ only in it would count as the same photo.
  return a.photoSize == b.photoSize && a.cardScale == b.cardScale && a.tiltDegrees == b.tiltDegrees &&
         a.upright == b.upright && a.centre == b.centre && a.tint == b.tint && a.blurSigma == b.blurSigma &&
         a.noiseSigma == b.noiseSigma && a.jpegQuality == b.jpegQuality && a.background == b.background &&
         a.desk == b.desk && a.seed == b.seed && a.roiMargin == b.roiMargin && a.pitchDegrees == b.pitchDegrees &&
         a.yawDegrees == b.yawDegrees && a.lightFalloff == b.lightFalloff &&
         a.lightFalloffDegrees == b.lightFalloffDegrees && sameShadow(a.shadow, b.shadow) &&
         sameGlare(a.glare, b.glare) && a.vignetting == b.vignetting && a.colourTemperature == b.colourTemperature &&
         a.motionBlurLength == b.motionBlurLength && a.motionBlurDegrees == b.motionBlurDegrees &&
         a.defocusRadius == b.defocusRadius && a.shotNoise == b.shotNoise && a.roiShift == b.roiShift &&
         a.onlyNearCard == b.onlyNearCard;
}

}  // namespace

// Pads and white reference must match as well as pixels, since the checks measure against their
// positions. The pixel comparison, the costly one, comes last and is skipped once anything else
// differs.
bool SamePhoto(const E2eCase& a, const E2eCase& b) {
  const CardDrawing &x = a.drawing, &y = b.drawing;
  return sameCamera(a.camera, b.camera) && x.pads == y.pads && x.whiteReference == y.whiteReference &&
         sameImage(x.card, y.card);
}

namespace {

// A miss when nothing was located, wrong when another family was; nothing when the expected one was.
std::optional<CaseVerdict> FamilyVerdict(const E2eCase& c, const PositionPassResult& pass, const ImageLocation& loc) {
  std::ostringstream why;
  // Must come before the mismatch test, which would otherwise report an unlocated card as wrong
  // instead of a miss.
  if (loc.paperType == PAPER_ANY) {
    why << "not located, code " << pass.colour[3];
    return CaseVerdict{Outcome::Miss, why.str()};
  }
  if (loc.paperType != c.expectedPaperType) {
    why << "paper type " << loc.paperType << ", expected " << c.expectedPaperType;
    return CaseVerdict{Outcome::Wrong, why.str()};
  }
  return std::nullopt;
}

}  // namespace

CaseVerdict DefaultCheck(const E2eCase& c, const RenderedPhoto& photo, const PositionPassResult& pass,
                         ImageLocation& loc) {
  std::ostringstream why;
  // Handled before FamilyVerdict, which would call an unlocated photo a miss even where that is
  // the expected result.
  if (c.expectedPaperType == PAPER_ANY) {
    if (loc.paperType != PAPER_ANY) {
      why << "located paper type " << loc.paperType << " where none is";
      return {Outcome::Wrong, why.str()};
    }
    if (c.checkCode && static_cast<int>(pass.colour[3]) != c.expectedCode) {
      why << "code " << pass.colour[3] << ", expected " << c.expectedCode;
      return {Outcome::Miss, why.str()};
    }
    return {Outcome::Pass, ""};
  }
  if (const std::optional<CaseVerdict> family = FamilyVerdict(c, pass, loc)) return *family;
  std::vector<cv::Point2d> expected = photo.pads;
  // A negative x means the photo has no white reference. Otherwise it goes last, so the pass must
  // report it after the pads.
  if (photo.whiteReference.x >= 0) expected.push_back(photo.whiteReference);
  // Equal counts also keep the indexing in the loop below within both lists.
  if (pass.points.size() != expected.size()) {
    why << pass.points.size() << " points, expected " << expected.size();
    return {Outcome::Wrong, why.str()};
  }
  for (size_t i = 0; i < expected.size(); ++i) {
    // The photo's positions count from the photo's corner and the pass's from the region's, so the
    // region's origin is subtracted.
    const cv::Point2d want = expected[i] - cv::Point2d(photo.roi.x, photo.roi.y);
    // With tolerance 3.0 and growth 0.1, point 0 may be 3.0 pixels off and point 2 may be 3.2. The
    // white reference, being last, gets the widest allowance.
    const double allowed = c.padTolerance + c.padToleranceGrowth * static_cast<double>(i);
    const double dx = pass.points[i].x - want.x, dy = pass.points[i].y - want.y;
    if (std::hypot(dx, dy) > allowed) {
      why << "point " << i << " at (" << pass.points[i].x << ", " << pass.points[i].y << "), expected (" << want.x
          << ", " << want.y << ") within " << allowed;
      return {Outcome::Wrong, why.str()};
    }
  }
  return {Outcome::Pass, ""};
}

CaseVerdict SampleSquaresCheck(const E2eCase& c, const RenderedPhoto& photo, const PositionPassResult& pass,
                               ImageLocation& loc, bool turnedRegion) {
  if (const std::optional<CaseVerdict> family = FamilyVerdict(c, pass, loc)) return *family;
  std::ostringstream why;
  // The extra point is the white reference, which is required here, whereas DefaultCheck accepts
  // photos without one.
  if (pass.points.size() != photo.padAreas.size() + 1) {
    why << pass.points.size() << " points, expected " << photo.padAreas.size() + 1;
    return {Outcome::Wrong, why.str()};
  }
  for (size_t i = 0; i < pass.points.size(); ++i) {
    // With 12 pad areas, index 12 is the white reference; testing for it keeps padAreas from being
    // read past its end.
    const bool white = i == photo.padAreas.size();
    if (!SampleSquareInside(pass.points[i], photo.roi, turnedRegion, white ? photo.whiteArea : photo.padAreas[i])) {
      why << (white ? "white reference" : "pad " + std::to_string(i)) << " read at (" << pass.points[i].x << ", "
          << pass.points[i].y << "), off its area";
      return {Outcome::Wrong, why.str()};
    }
  }
  return {Outcome::Pass, ""};
}

void WritePassResult(std::FILE* out, const std::string& label, const ImageLocation& loc,
                     const PositionPassResult& pass) {
  // 17 significant digits are enough to tell any two different doubles apart, so equal text means
  // equal values.
  std::fprintf(out, "%s type=%d code=%.17g colour=%.17g,%.17g,%.17g points=", label.c_str(), loc.paperType,
               pass.colour[3], pass.colour[0], pass.colour[1], pass.colour[2]);
  // Two points print as 10,20;30,40 and none leaves the field empty. The caller ends the line.
  for (size_t i = 0; i < pass.points.size(); ++i)
    std::fprintf(out, "%s%d,%d", i ? ";" : "", pass.points[i].x, pass.points[i].y);
}
