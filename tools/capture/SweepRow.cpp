#include "tools/capture/SweepRow.h"

#include <map>
#include <sstream>
#include <type_traits>
#include <vector>

namespace {

// Text other than these two, an unknown word included, reads as Miss.
Verdict verdictNamed(const std::string& name) {
  if (name == "correct") return Verdict::Correct;
  if (name == "wrong") return Verdict::Wrong;
  return Verdict::Miss;
}

}  // namespace

namespace {

// The measures a row carries, in their order: one list for writing and reading.
template <typename Measures, typename Visit>
void eachMeasure(Measures& m, Visit&& visit) {
  visit(m.found);
  visit(m.marks);
  visit(m.markAtEdge);
  for (auto* v : {&m.stripLength, &m.stripShare, &m.markShare, &m.edgeMargin, &m.tiltDegrees, &m.perspectiveDegrees,
                  &m.blurSigma})
    visit(*v);
  visit(m.motionBlur);
  for (auto* v : {&m.noiseSigma, &m.paperLevel, &m.clippedShare, &m.glareShare, &m.shadowDepth, &m.colourCast})
    visit(*v);
  visit(m.kind);
  for (auto* v : {&m.patchStep, &m.marginX, &m.marginY, &m.marginShareX, &m.endRoom, &m.bigLength, &m.bigAcross,
                  &m.locatorScale, &m.markContrast, &m.locatorMinJump, &m.sharperBlur})
    visit(*v);
}

}  // namespace

void SweepRow::Write(std::FILE* out) const {
  std::ostringstream measured;
  measured.precision(6);
  bool firstValue = true;
  eachMeasure(measures, [&](const auto& v) {
    measured << (firstValue ? "" : " ");
    firstValue = false;
    if constexpr (std::is_same_v<std::decay_t<decltype(v)>, CardKind>)
      measured << static_cast<int>(v);
    else
      measured << v;
  });
  std::fprintf(out, "%s\t%s\t%g\t%dx%d\t%d\t%s\t%d\t%s\t%d\t%s\n", family.c_str(), factor.c_str(), value, width, height,
               index, VerdictName(located), code, measured.str().c_str(), confirmation,
               validation ? "validation" : "tuning");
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
  std::istringstream in(fields[7]);
  eachMeasure(row.measures, [&](auto& v) {
    if constexpr (std::is_same_v<std::decay_t<decltype(v)>, CardKind>) {
      int kind = 0;
      in >> kind;
      v = static_cast<CardKind>(kind);
    } else {
      in >> v;
    }
  });
  if (!in) return std::nullopt;
  row.confirmation = std::stoi(fields[8]);
  row.validation = fields[9] == "validation";
  return row;
}

// Expects the bare name without the arm: "colour-temperature", not "colour-temperature (warm)".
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
  // "desk" and "unchanged" end here, so SweepFigures does not count their photos as past the
  // envelope.
  if (it == factors.end()) return std::nullopt;
  return it->second;
}
