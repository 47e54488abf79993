#include "tests/e2e/E2eCase.h"

#include <cmath>
#include <sstream>

std::vector<E2eGroup>& E2eRegistry::Groups() {
  static std::vector<E2eGroup> groups;
  return groups;
}

std::vector<std::function<std::vector<E2eCase>()>>& E2eRegistry::Makers() {
  static std::vector<std::function<std::vector<E2eCase>()>> makers;
  return makers;
}

E2eRegistration::E2eRegistration(std::vector<E2eGroup> groups, std::function<std::vector<E2eCase>()> maker) {
  for (E2eGroup& g : groups) E2eRegistry::Groups().push_back(std::move(g));
  E2eRegistry::Makers().push_back(std::move(maker));
}

std::vector<E2eCase> AllCases() {
  std::vector<E2eCase> all;
  for (auto& maker : E2eRegistry::Makers())
    for (E2eCase& c : maker()) all.push_back(std::move(c));
  return all;
}

CaseVerdict DefaultCheck(const E2eCase& c, const RenderedPhoto& photo, const PositionPassResult& pass,
                         ImageLocation& loc) {
  std::ostringstream why;
  if (c.expectedPaperType == 0) {
    if (loc.paperType != 0) {
      why << "located paper type " << loc.paperType << " where none is";
      return {Outcome::Wrong, why.str()};
    }
    if (c.checkCode && static_cast<int>(pass.colour[3]) != c.expectedCode) {
      why << "code " << pass.colour[3] << ", expected " << c.expectedCode;
      return {Outcome::Miss, why.str()};
    }
    return {Outcome::Pass, ""};
  }
  if (loc.paperType == 0) {
    why << "not located, code " << pass.colour[3];
    return {Outcome::Miss, why.str()};
  }
  if (loc.paperType != c.expectedPaperType) {
    why << "paper type " << loc.paperType << ", expected " << c.expectedPaperType;
    return {Outcome::Wrong, why.str()};
  }
  std::vector<cv::Point2d> expected = photo.pads;
  if (photo.whiteReference.x >= 0) expected.push_back(photo.whiteReference);
  if (pass.points.size() != expected.size()) {
    why << pass.points.size() << " points, expected " << expected.size();
    return {Outcome::Wrong, why.str()};
  }
  for (size_t i = 0; i < expected.size(); ++i) {
    const cv::Point2d want = expected[i] - cv::Point2d(photo.roi.x, photo.roi.y);
    const double allowed = c.padTolerance + c.padToleranceGrowth * static_cast<double>(i);
    const double dx = pass.points[i].x - want.x, dy = pass.points[i].y - want.y;
    if (std::hypot(dx, dy) > allowed) {
      why << "point " << i << " at (" << pass.points[i].x << ", " << pass.points[i].y << "), expected ("
          << want.x << ", " << want.y << ") within " << allowed;
      return {Outcome::Wrong, why.str()};
    }
  }
  return {Outcome::Pass, ""};
}

CaseVerdict SampleSquaresCheck(const E2eCase& c, const RenderedPhoto& photo, const PositionPassResult& pass,
                               ImageLocation& loc, bool turnedRegion) {
  std::ostringstream why;
  if (loc.paperType == 0) {
    why << "not located, code " << pass.colour[3];
    return {Outcome::Miss, why.str()};
  }
  if (loc.paperType != c.expectedPaperType) {
    why << "paper type " << loc.paperType << ", expected " << c.expectedPaperType;
    return {Outcome::Wrong, why.str()};
  }
  if (pass.points.size() != photo.padAreas.size() + 1) {
    why << pass.points.size() << " points, expected " << photo.padAreas.size() + 1;
    return {Outcome::Wrong, why.str()};
  }
  for (size_t i = 0; i < pass.points.size(); ++i) {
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
  std::fprintf(out, "%s type=%d code=%.17g colour=%.17g,%.17g,%.17g points=", label.c_str(), loc.paperType,
               pass.colour[3], pass.colour[0], pass.colour[1], pass.colour[2]);
  for (size_t i = 0; i < pass.points.size(); ++i)
    std::fprintf(out, "%s%d,%d", i ? ";" : "", pass.points[i].x, pass.points[i].y);
}
