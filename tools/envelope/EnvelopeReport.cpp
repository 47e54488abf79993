#include "tools/envelope/EnvelopeReport.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>

#include "analysis/core/StripVocabulary.h"
#include "tools/envelope/EnvelopeFactor.h"
#include "tools/envelope/EnvelopeFamily.h"
#include "tools/envelope/EnvelopeFindings.h"
#include "tools/envelope/EnvelopeSweep.h"
#include "tools/envelope/ResultLine.h"

namespace {

const char* PASSES[] = {"request", "automatic"};
const char* SIZES[] = {"1920x1080", "4032x3024"};

struct StepTally {
  double value = 0;
  int photos[2] = {0, 0}, correct[2] = {0, 0}, wrong[2] = {0, 0};
  std::map<std::string, int> misses[2];  // "code N" -> photos
};

// family -> factor -> size -> step
using Tallies = std::map<std::string, std::map<std::string, std::map<std::string, std::map<int, StepTally>>>>;

int passIndex(const std::string& pass) { return pass == PASSES[0] ? 0 : 1; }

std::string number(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// The steps that hold, as text: the last of them ("V+" when it is the most severe step swept),
// "V1–V2" when the mildest steps do not hold, "none" when no step does; and the misses and wrong
// results outside them.
struct Edge {
  std::string text;
  std::string beyond;
  HeldSteps held;
};

Edge edgeOf(const std::map<int, StepTally>& steps, int pass, size_t stepCount) {
  std::map<int, bool> holds;
  for (const auto& [step, t] : steps) holds[step] = StepHolds(t.photos[pass], t.correct[pass], t.wrong[pass]);
  Edge edge{"none", "", HeldSteps::Of(holds)};
  if (edge.held.first >= 0) {
    edge.text = (edge.held.first > 0 ? number(steps.at(edge.held.first).value) + "–" : "") +
                number(steps.at(edge.held.last).value) +
                (static_cast<size_t>(edge.held.last) + 1 == stepCount ? "+" : "");
  }
  std::map<std::string, int> misses;
  int wrong = 0, photos = 0;
  for (const auto& [step, t] : steps) {
    if (edge.held.Contains(step)) continue;
    for (const auto& [code, n] : t.misses[pass]) misses[code] += n;
    wrong += t.wrong[pass];
    photos += t.photos[pass];
  }
  std::ostringstream beyond;
  for (const auto& [code, n] : misses) beyond << (beyond.tellp() > 0 ? ", " : "") << code << " ×" << n;
  if (wrong) beyond << (beyond.tellp() > 0 ? ", " : "") << "**wrong ×" << wrong << "**";
  if (photos) beyond << " (of " << photos << ")";
  edge.beyond = beyond.str();
  return edge;
}

// The edges for programs (the capture check's sweep): a line per family, size, factor and pass.
void writeEdges(const std::string& file, const Tallies& tallies) {
  std::ofstream out(file);
  out << "# family, size, factor, pass, the first and the last step of the first run that holds (indices into the\n"
         "# factor's steps at that size, -1 for none), their values or none; written by scripts/envelope.sh\n";
  for (const auto& [family, factors] : tallies)
    for (const auto& [label, sizes] : factors)
      for (const auto& [size, steps] : sizes)
        for (int pass = 0; pass < 2; ++pass) {
          const Edge edge = edgeOf(steps, pass, 0);
          const HeldSteps& held = edge.held;
          out << family << '\t' << size << '\t' << label << '\t' << PASSES[pass] << '\t' << held.first << '\t'
              << held.last << '\t' << (held.first < 0 ? "none" : number(steps.at(held.first).value)) << '\t'
              << (held.last < 0 ? "none" : number(steps.at(held.last).value)) << '\n';
        }
}

void writePlot(const std::string& dir, const EnvelopeFamily& family, const Tallies& tallies) {
  std::ofstream dat(dir + "/" + family.name + ".dat"), gp(dir + "/" + family.name + ".gp");
  gp << "# Share of photos located correctly against each factor (written by envelope report).\n"
     << "set terminal svg size 1400,1150 dynamic font 'sans,10'\n"
     << "set output '" << family.name << ".svg'\n"
     << "set multiplot layout 4,4 title '" << family.name
     << ": share of photos located correctly (request solid, automatic dashed)'\n"
     << "set yrange [-0.05:1.05]\nset key bottom left font ',8'\nset grid\n";
  int block = 0;
  const auto& byFactor = tallies.count(family.name) ? tallies.at(family.name) : decltype(tallies.begin()->second){};
  for (const EnvelopeFactor& factor : EnvelopeFactors()) {
    std::ostringstream plot;
    for (int s = 0; s < 2; ++s) {
      dat << "# " << factor.Label() << " " << SIZES[s] << ": value, share request, share automatic\n";
      auto f = byFactor.find(factor.Label());
      if (f != byFactor.end() && f->second.count(SIZES[s]))
        for (const auto& [step, t] : f->second.at(SIZES[s]))
          dat << t.value << " " << static_cast<double>(t.correct[0]) / t.photos[0] << " "
              << static_cast<double>(t.correct[1]) / t.photos[1] << "\n";
      else
        dat << "NaN NaN NaN\n";
      dat << "\n\n";
      for (int p = 0; p < 2; ++p)
        plot << (plot.tellp() > 0 ? ", " : "") << "'" << family.name << ".dat' index " << block << " using 1:" << 2 + p
             << " with linespoints lc " << s + 1 << " dt " << p + 1 << " pt 7 ps 0.5 title '" << SIZES[s] << " "
             << PASSES[p] << "'";
      ++block;
    }
    gp << "set title '" << factor.Label() << "'\nset xlabel '" << factor.unit << "'\nplot " << plot.str() << "\n";
  }
  gp << "unset multiplot\n";
}

// Says so when the results hold fewer series than a whole sweep.
std::string seriesNote(const Tallies& tallies) {
  size_t swept = 0;
  for (const auto& [family, factors] : tallies)
    for (const auto& [factor, sizes] : factors) swept += sizes.size();
  const size_t all = SweepSeries(SweepOptions()).size();
  if (swept >= all) return "";
  return "**A partial sweep: " + std::to_string(swept) + " of the " + std::to_string(all) +
         " series (family, factor, photo size); rows without figures were not swept.**\n\n";
}

}  // namespace

int WriteEnvelopeReport(const std::string& docs, const std::vector<std::string>& results) {
  const std::vector<ResultLine> lines = ReadResultLines(results);
  Tallies tallies;
  std::vector<const ResultLine*> wrong;
  for (const ResultLine& l : lines) {
    StepTally& t = tallies[l.family][l.factor][l.size][l.step];
    const int p = passIndex(l.pass);
    t.value = l.value;
    ++t.photos[p];
    t.correct[p] += l.verdict == "correct";
    t.wrong[p] += l.verdict == "wrong";
    if (l.verdict == "miss") ++t.misses[p]["code " + std::to_string(l.code)];
    if (l.verdict == "wrong") wrong.push_back(&l);
  }

  int photosPerStep = 0;
  for (const ResultLine& l : lines) photosPerStep = std::max(photosPerStep, l.index + 1);
  const std::string plots = docs + "/envelope";
  std::filesystem::create_directories(plots);
  std::ofstream md(docs + "/envelope.md");
  md << "# Operating envelope of the locators\n\n"
        "Written by `scripts/envelope.sh` (do not edit by hand; the same seeds give the same figures). Each factor\n"
        "is swept alone on the card of each family, at 1920 × 1080 and 4032 × 3024, with "
     << photosPerStep
     << " seeded photos a step; every photo goes\n"
        "through the C++ pass of GetPosition twice: as a request of the family's type in a fresh process, and\n"
        "as an automatic pass (for colloidal gold after that request, as the app finds them).\n\n"
        "A photo is located correctly when the family's paper type comes back and the 10 × 10 square\n"
        "GetHsvLabVals reads around every reported point lies inside its printed pad (the white reference's\n"
        "inside the white area); colloidal-gold cards report no points and count when the colour's type comes\n"
        "back with the test line read as drawn. Wrong: another family reported, a point off its pad, a test\n"
        "line misread, or an exception. A step holds when at least 95 % of its photos are correct and none is\n"
        "wrong.\n\n"
        "The steps are walked from the mildest; a series stops after a step that fails clearly (under three\n"
        "quarters correct in a pass, or anything wrong) or after two failing steps in a row. The envelope is the\n"
        "first run of steps that hold, and its edge the last of them (`V+` when the most severe step holds,\n"
        "`none` when no step does). It starts at the mildest step unless that one fails, as `scale`'s mildest\n"
        "(the card across most of the photo) can for a family that holds further away: then it reads `V1–V2`.\n"
        "Result codes beyond the edge are counted over every photo swept outside the envelope.\n"
        "Where a factor's mildest step leaves the photo as it is (all but `noise`, `jpeg-quality` and `scale`),\n"
        "that step is the same unchanged photos of the family for every such factor, rendered and passed once.\n\n"
     << seriesNote(tallies)
     << "Factors (as the renderer names them): `perspective` total turn of the card plane in degrees, split\n"
        "between pitch and yaw at random; `light-falloff` brightest over darkest corner, in a random direction;\n"
        "`shadow` share of the light a soft-edged shadow takes from a quarter to a half of the card, from either\n"
        "side; `glare` semi-axis of a highlight clipping to white at its centre, over a random pad or the white\n"
        "reference, in card heights; `vignetting` share of light lost in the photo's corners; `motion-blur`\n"
        "line length and `defocus` disc radius in photo pixels; `colour-temperature` of the light with the white\n"
        "balance locked at 5,500 K, warm and cool; `noise` shot noise at white (read noise 2); `jpeg-quality`\n"
        "with 4:2:0 chroma; `tilt` in-plane turn either way; `scale` card width over photo width; `position`\n"
        "the card moved toward one edge of the region by this share of its box.\n\n";

  std::ostringstream summary;
  summary << "| factor |";
  for (const EnvelopeFamily& family : EnvelopeFamilies()) summary << " " << family.name << " |";
  summary << "\n|---|";
  for (size_t i = 0; i < EnvelopeFamilies().size(); ++i) summary << "---|";
  summary << "\n";
  for (const EnvelopeFactor& factor : EnvelopeFactors()) {
    summary << "| " << factor.Label() << " (" << factor.unit << ") |";
    for (const EnvelopeFamily& family : EnvelopeFamilies())
      for (int s = 0; s < 2; ++s) {
        const auto& steps = tallies[family.name][factor.Label()][SIZES[s]];
        summary << (s ? " / " : " ") << (steps.empty() ? "–" : edgeOf(steps, 0, factor.steps.size()).text)
                << (s ? " |" : "");
      }
    summary << "\n";
  }
  md << "## Summary: request pass, edge at 1920 × 1080 / 4032 × 3024\n\n" << summary.str();

  for (const EnvelopeFamily& family : EnvelopeFamilies()) {
    md << "\n## " << family.name << "\n\n![" << family.name << "](envelope/" << family.name << ".svg)\n\n"
       << "| factor | photo | request: holds up to | beyond it | automatic: holds up to | beyond it |\n"
       << "|---|---|---|---|---|---|\n";
    std::set<std::pair<int, int>> codes;  // pass, code
    for (const EnvelopeFactor& factor : EnvelopeFactors())
      for (const char* size : SIZES) {
        const auto& steps = tallies[family.name][factor.Label()][size];
        if (steps.empty()) continue;
        const Edge request = edgeOf(steps, 0, factor.steps.size()), automatic = edgeOf(steps, 1, factor.steps.size());
        md << "| " << factor.Label() << " | " << size << " | " << request.text << " | " << request.beyond << " | "
           << automatic.text << " | " << automatic.beyond << " |\n";
        for (const auto& [step, t] : steps)
          for (int p = 0; p < 2; ++p)
            for (const auto& [code, n] : t.misses[p]) codes.insert({p, std::stoi(code.substr(5))});
      }
    if (!codes.empty()) {
      md << "\nCodes:";
      for (const auto& [p, code] : codes)
        md << (p ? " automatic " : " request ") << code << ": "
           << DescribeResultCode(p ? 0 : family.requestType, 0, code) << ";";
      md << "\n";
    }
    writePlot(plots, family, tallies);
  }
  writeEdges(plots + "/edges.tsv", tallies);

  md << "\n## Wrong results\n\n";
  if (wrong.empty())
    md << "None: no photo was located with a pad off its area or as another family.\n";
  else {
    std::set<std::string> factors;
    for (const ResultLine* l : wrong) factors.insert(l->factor);
    const EnvelopeFindings findings = EnvelopeFindings::Read(plots + "/findings.md");
    for (const std::string& factor : factors) md << "- `" << factor << "`: " << findings.Of(factor) << "\n";
    md << "\n| family | factor | value | photo | pass | what | reproduce |\n|---|---|---|---|---|---|---|\n";
    for (const ResultLine* l : wrong)
      md << "| " << l->family << " | " << l->factor << " | " << l->value << " | " << l->size << " #" << l->index
         << " | " << l->pass << " | " << l->detail << " | `" << l->command << "` |\n";
  }
  std::cout << "envelope: wrote " << docs << "/envelope.md (" << lines.size() << " passes, " << wrong.size()
            << " wrong)\n";
  return 0;
}
