#include "tools/capture/SweepRow.h"

#include <map>
#include <sstream>
#include <vector>

namespace {

Verdict verdictNamed(const std::string& name) {
  if (name == "correct") return Verdict::Correct;
  if (name == "wrong") return Verdict::Wrong;
  return Verdict::Miss;
}

}  // namespace

void SweepRow::Write(std::FILE* out) const {
  const CaptureMeasures& m = measures;
  std::fprintf(out,
               "%s\t%s\t%g\t%dx%d\t%d\t%s\t%d\t%d %d %d %.1f %.4f %.4f %.4f %.2f %.2f %.3f %d %.2f %.1f %.4f %.4f %.4f "
               "%.4f %d %.2f %.1f %.1f %.4f %.1f %.1f %.1f %.4f %.1f %.1f\t%d\t%s\n",
               family.c_str(), factor.c_str(), value, width, height, index, VerdictName(located), code, m.found,
               m.marks, m.markAtEdge, m.stripLength, m.stripShare, m.markShare, m.edgeMargin, m.tiltDegrees,
               m.perspectiveDegrees, m.blurSigma, m.motionBlur, m.noiseSigma, m.paperLevel, m.clippedShare,
               m.glareShare, m.shadowDepth, m.colourCast, static_cast<int>(m.kind), m.patchStep, m.marginX, m.marginY,
               m.marginShareX, m.endRoom, m.bigLength, m.bigAcross, m.locatorScale, m.markContrast, m.locatorMinJump,
               confirmation, validation ? "validation" : "tuning");
}

std::optional<SweepRow> SweepRow::Parse(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream split(line);
  for (std::string f; std::getline(split, f, '\t');) fields.push_back(f);
  if (fields.size() != 10) return std::nullopt;
  SweepRow row;
  row.family = fields[0];
  row.factor = fields[1];
  row.value = std::stod(fields[2]);
  if (std::sscanf(fields[3].c_str(), "%dx%d", &row.width, &row.height) != 2) return std::nullopt;
  row.index = std::stoi(fields[4]);
  row.located = verdictNamed(fields[5]);
  row.code = std::stoi(fields[6]);
  CaptureMeasures& m = row.measures;
  int found = 0, atEdge = 0, motion = 0, kind = 0;
  std::istringstream in(fields[7]);
  in >> found >> m.marks >> atEdge >> m.stripLength >> m.stripShare >> m.markShare >> m.edgeMargin >> m.tiltDegrees >>
      m.perspectiveDegrees >> m.blurSigma >> motion >> m.noiseSigma >> m.paperLevel >> m.clippedShare >> m.glareShare >>
      m.shadowDepth >> m.colourCast >> kind >> m.patchStep >> m.marginX >> m.marginY >> m.marginShareX >> m.endRoom >>
      m.bigLength >> m.bigAcross >> m.locatorScale >> m.markContrast >> m.locatorMinJump;
  if (!in) return std::nullopt;
  m.found = found;
  m.markAtEdge = atEdge;
  m.motionBlur = motion;
  m.kind = static_cast<CardKind>(kind);
  row.confirmation = std::stoi(fields[8]);
  row.validation = fields[9] == "validation";
  return row;
}

std::optional<CaptureFactor> CheckFactorFor(const std::string& name) {
  static const std::map<std::string, CaptureFactor> factors = {
      {"perspective", CaptureFactor::Perspective},
      {"light-falloff", CaptureFactor::Shadow},
      {"shadow", CaptureFactor::Shadow},
      {"glare", CaptureFactor::Glare},
      {"vignetting", CaptureFactor::Shadow},
      {"motion-blur", CaptureFactor::Blur},
      {"defocus", CaptureFactor::Blur},
      {"colour-temperature", CaptureFactor::ColourCast},
      {"tilt", CaptureFactor::Tilt},
      {"scale", CaptureFactor::Size},
      {"position", CaptureFactor::Position},
      {"noise", CaptureFactor::Exposure},
      {"jpeg-quality", CaptureFactor::Blur},
  };
  const auto it = factors.find(name);
  if (it == factors.end()) return std::nullopt;
  return it->second;
}
