#include "tools/results/ResultsPlots.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <vector>

#include "tools/results/TestLineFactor.h"

namespace {

const char* SIZES[] = {"1920x1080", "4032x3024"};

// Shares as percentages for gnuplot, NaN where nothing was counted.
double percentOf(double share) { return std::isnan(share) ? NAN : 100 * share; }

void preamble(std::ostream& gp, const std::string& name, const std::string& size) {
  gp << "# Written by results report.\nset terminal svg size " << size << " dynamic font 'sans,10'\nset output '"
     << name << ".svg'\nset datafile missing 'nan'\nset grid ytics\n";
}

// Factors applied to the camera: not the test line, which only the gold cards have.
std::vector<std::string> cameraFactors() {
  std::vector<std::string> labels = ReportFactors();
  labels.pop_back();
  return labels;
}

const Reading READINGS[] = {Reading::Level, Reading::Local};
const char* READING_NAMES[] = {"level", "local level"};

void levels(const std::string& dir, const ResultFigures& f) {
  std::ofstream dat(dir + "/levels.dat"), gp(dir + "/levels.gp");
  dat << "# factor, then per reading (level, local level) and size (1920x1080, 4032x3024): exact, within one "
         "(percent of the pads graded); then per size: the share the local reading refused (percent of the pads "
         "read)\n";
  for (const std::string& factor : cameraFactors()) {
    dat << '"' << factor << '"';
    std::ostringstream refused;
    for (const Reading reading : READINGS)
      for (const char* size : SIZES) {
        const auto it = f.byFactorSize.find({factor, size});
        const LevelAgreement a = it == f.byFactorSize.end() ? LevelAgreement() : it->second;
        dat << ' ' << percentOf(a.Of(reading).Exact()) << ' ' << percentOf(a.Of(reading).WithinOne());
        if (reading == Reading::Local) refused << ' ' << percentOf(a.local.Refused());
      }
    dat << refused.str() << '\n';
  }
  preamble(gp, "levels", "1200,1100");
  gp << "set multiplot layout 3,1 title 'Per factor inside the location envelope'\n"
        "set style data histograms\nset style histogram clustered gap 1\nset style fill solid 0.8 border -1\n"
        "set xtics rotate by -35 font ',9'\nset key outside right top font ',8'\n"
        "set yrange [0:105]\nset ylabel 'percent of the pads graded'\n";
  const char* measures[] = {"exact", "within one"};
  for (int measure = 0; measure < 2; ++measure) {
    // The 95 % line is the exact levels' target; within one, it is all.
    gp << (measure ? "unset arrow 1\n"
                   : "set arrow 1 from graph 0, first 95 to graph 1, first 95 nohead dt 2 lc rgb 'red'\n")
       << "set title 'Levels graded as painted: " << measures[measure] << "'\nplot ";
    for (int reading = 0, column = 2 + measure; reading < 2; ++reading)
      for (int s = 0; s < 2; ++s, column += 2)
        gp << (reading || s ? ", '' using " : "'levels.dat' using ") << column << (reading || s ? "" : ":xtic(1)")
           << " title '" << READING_NAMES[reading] << ' ' << SIZES[s] << "'";
    gp << '\n';
  }
  gp << "set title 'Pads the local reading refused (a retake)'\nset yrange [0:*]\n"
        "set ylabel 'percent of the pads read'\nplot 'levels.dat' using 10:xtic(1) title 'refused "
     << SIZES[0] << "', '' using 11 title 'refused " << SIZES[1] << "'\nunset multiplot\n";
}

void steps(const std::string& dir, const ResultFigures& f) {
  std::ofstream dat(dir + "/steps.dat"), gp(dir + "/steps.gp");
  preamble(gp, "steps", "1400,1150");
  gp << "set multiplot layout 4,4 title 'Exact levels per step, level (solid) and local level (dashed); the first "
        "step of a neutral factor: the unchanged photos'\nset yrange [-5:105]\nset key bottom left font ',8'\n";
  int block = 0;
  for (const EnvelopeFactor& factor : EnvelopeFactors()) {
    std::ostringstream plot;
    for (int s = 0; s < 2; ++s) {
      const std::vector<double> values = factor.StepsAt(s ? cv::Size(4032, 3024) : cv::Size(1920, 1080));
      dat << "# " << factor.Label() << ' ' << SIZES[s] << ": value, exact percent of the level, of the local level, "
          << "pads read\n";
      bool any = false;
      for (size_t step = 0; step < values.size(); ++step) {
        const bool unchanged = step == 0 && factor.neutralFirst;
        const auto it = f.byFactorSizeStep.find(
            {unchanged ? UnchangedFactor().Label() : factor.Label(), SIZES[s], unchanged ? 0 : static_cast<int>(step)});
        if (it == f.byFactorSizeStep.end()) continue;
        const LevelAgreement& a = it->second;
        dat << values[step] << ' ' << percentOf(a.level.Exact()) << ' ' << percentOf(a.local.Exact()) << ' '
            << a.level.pads << '\n';
        any = true;
      }
      if (!any) dat << "nan nan nan 0\n";
      dat << "\n\n";
      for (int reading = 0; reading < 2; ++reading)
        plot << (s || reading ? ", " : "") << "'steps.dat' index " << block << " using 1:" << 2 + reading
             << " with linespoints lc " << s + 1 << " dt " << reading + 1 << " pt 7 ps 0.5 title '"
             << (reading ? "local " : "") << SIZES[s] << "'";
      ++block;
    }
    gp << "set title '" << factor.Label() << "'\nset xlabel '" << factor.unit << "'\nplot " << plot.str() << '\n';
  }
  gp << "unset multiplot\n";
}

void gold(const std::string& dir, const ResultFigures& f) {
  std::vector<std::string> families;
  for (const EnvelopeFamily& family : EnvelopeFamilies())
    if (family.gold) families.push_back(family.name);
  std::ofstream dat(dir + "/gold.dat"), gp(dir + "/gold.gp");
  dat << "# factor, then per colloidal-gold family and size: sensitivity, specificity (percent)\n";
  for (const std::string& factor : cameraFactors()) {
    dat << '"' << factor << '"';
    for (const std::string& family : families)
      for (const char* size : SIZES) {
        const auto it = f.gold.find({family, factor, size});
        const GoldAgreement a = it == f.gold.end() ? GoldAgreement() : it->second;
        dat << ' ' << percentOf(a.Sensitivity()) << ' ' << percentOf(a.Specificity());
      }
    dat << '\n';
  }
  preamble(gp, "gold", "1200,900");
  gp << "set multiplot layout 2,1\nset style data histograms\nset style histogram clustered gap 1\n"
        "set style fill solid 0.8 border -1\nset yrange [0:105]\nset xtics rotate by -35 font ',9'\n"
        "set key outside right top font ',8'\n";
  for (int measure = 0; measure < 2; ++measure) {
    gp << "set title 'Colloidal gold: " << (measure ? "specificity" : "sensitivity")
       << " per factor inside the location envelope'\nset ylabel 'percent'\nplot ";
    int column = 2 + measure;
    for (size_t i = 0; i < families.size(); ++i)
      for (int s = 0; s < 2; ++s, column += 2)
        gp << (i || s ? ", '' using " : "'gold.dat' using ") << column << (i || s ? "" : ":xtic(1)") << " title '"
           << families[i] << ' ' << SIZES[s] << "'";
    gp << '\n';
  }
  gp << "unset multiplot\n";
}

void testLine(const std::string& dir, const ResultFigures& f) {
  std::ofstream dat(dir + "/test-line.dat"), gp(dir + "/test-line.gp");
  preamble(gp, "test-line", "900,520");
  gp << "set title 'Flat photos: cards read positive against the test line''s strength'\nset xlabel 'share of the "
        "ink'\nset ylabel 'percent of the cards located'\nset yrange [-5:105]\nset logscale x\n"
        "set xrange [0.02:1.2]\nset key bottom right\nplot ";
  int block = 0;
  for (const EnvelopeFamily& family : EnvelopeFamilies()) {
    if (!family.gold) continue;
    for (int s = 0; s < 2; ++s) {
      dat << "# " << family.name << ' ' << SIZES[s] << ": strength, percent read positive, cards located\n";
      for (const auto& [key, a] : f.testLine) {
        if (std::get<0>(key) != family.name || std::get<1>(key) != SIZES[s] || std::get<2>(key) <= 0) continue;
        const int located = a.positives + a.negatives;
        dat << std::get<2>(key) << ' ' << (located ? 100.0 * a.readPositive / located : NAN) << ' ' << located << '\n';
      }
      dat << "nan nan 0\n\n\n";
      gp << (block ? ", " : "") << "'test-line.dat' index " << block << " using 1:2 with linespoints lc "
         << block / 2 + 1 << " dt " << s + 1 << " pt 7 ps 0.5 title '" << family.name << ' ' << SIZES[s] << "'";
      ++block;
    }
  }
  gp << '\n';
}

}  // namespace

void WriteResultsPlots(const std::string& dir, const ResultFigures& figures) {
  levels(dir, figures);
  steps(dir, figures);
  gold(dir, figures);
  testLine(dir, figures);
}
