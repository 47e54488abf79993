#include "tools/results/ResultsReport.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "tools/results/ResultFigures.h"
#include "tools/results/ResultsPlots.h"
#include "tools/results/TestLineFactor.h"

namespace {

const char* SIZES[] = {"1920x1080", "4032x3024"};
constexpr double EXACT_TARGET = 0.95, SENSITIVITY_TARGET = 0.99;

const char* METHOD =
    "Every family's card is drawn with each pad painted in the colour of a level drawn at random for the item\n"
    "the card's default item table gives the pad (docs/reading.md): the colour NewCal grades as that level on a\n"
    "flat pad against the white the card prints, nearest the level's model colour, every colour within 6 of it\n"
    "in B, G and R graded the same (`tools/render/LevelColours.h`; 43 of the 53 levels have one, the others\n"
    "NewCal never gives or grades in bands narrower than that). Colloidal-gold cards are negative or positive by\n"
    "a coin, a positive card's test line of a strength the eye sees (0.1 of the ink or more: the membrane 5 %\n"
    "darker in green, a colour difference of about 5), and along the `test-line` factor of each strength from\n"
    "none to full on flat photos. The photos are the envelope's (`build/bin/envelope photo`, the same cameras\n"
    "and seeds) with the pads painted: the flat, evenly lit photos every neutral factor starts from\n"
    "(`unchanged`), and each camera factor's steps inside the family's location envelope (the request's steps\n"
    "that hold in docs/envelope/edges.tsv), at 1920 × 1080 and 4032 × 3024.\n\n"
    "Each photo goes through the request of its family's type, as GetPosition runs it, then through the reading\n"
    "chain and NewCal as `qorvex read` reads a photo (`tools/results/ChainReading.h`). A photo whose strip is\n"
    "missed, or located with a pad off its printed area (the envelope's judgement), gives no level and is\n"
    "counted apart; exact and within-one agreement are shares of the pads of the photos located correctly, and\n"
    "a pad the chain cannot grade counts as wrong. Sensitivity and specificity are shares of the colloidal-gold\n"
    "cards located correctly. Figures below a target are in bold; in brackets how many they are of.\n";

std::string percent(double share) {
  if (std::isnan(share)) return "–";
  std::ostringstream s;
  s.setf(std::ios::fixed);
  // A share just short of all is not written as all.
  s.precision(share < 1 && share >= 0.9995 ? 2 : 1);
  s << 100 * share << " %";
  return s.str();
}

// "97.5 % (240)": a share and how many it is of; in bold below the target.
std::string shareOf(double share, int of, double target) {
  const std::string text = percent(share) + " (" + std::to_string(of) + ")";
  return !std::isnan(share) && share < target ? "**" + text + "**" : text;
}

std::string number(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

std::vector<std::string> levelFamilies() {
  std::vector<std::string> names;
  for (const EnvelopeFamily& f : EnvelopeFamilies())
    if (!f.gold) names.push_back(f.name);
  return names;
}

std::vector<std::string> goldFamilies() {
  std::vector<std::string> names;
  for (const EnvelopeFamily& f : EnvelopeFamilies())
    if (f.gold) names.push_back(f.name);
  return names;
}

std::string keyText(const std::pair<std::string, std::string>& key) { return key.first + " " + key.second; }
std::string keyText(const std::pair<std::string, int>& key) {
  return key.first + " item " + std::to_string(key.second);
}
std::string keyText(const std::tuple<std::string, std::string, std::string>& key) {
  return std::get<0>(key) + " " + std::get<1>(key) + " " + std::get<2>(key);
}
std::string keyText(const std::tuple<std::string, std::string, double>& key) {
  return std::get<0>(key) + " " + std::get<1>(key) + " line " + number(std::get<2>(key));
}

// Where a map's entries fall below the target: how many of how many, and the lowest.
template <typename Map, typename Share>
std::string below(const Map& map, Share share, double target) {
  int under = 0, counted = 0;
  std::string where;
  double worst = 2;
  for (const auto& [key, count] : map) {
    const double s = share(count);
    if (std::isnan(s)) continue;
    ++counted;
    under += s < target;
    if (s < worst) worst = s, where = keyText(key) + " " + percent(s);
  }
  if (under == 0) return "none of " + std::to_string(counted) + " below";
  return std::to_string(under) + " of " + std::to_string(counted) + " below; lowest " + where;
}

// The most photos any step of the unchanged photos, or of a factor, has.
int photosPerStep(const std::vector<ResultRecord>& records, bool unchanged) {
  std::map<std::tuple<std::string, std::string, std::string, int>, int> photos;
  for (const ResultRecord& r : records)
    if (r.pad <= 1 && (r.factor == UnchangedFactor().Label()) == unchanged)
      ++photos[{r.family, r.size, r.factor, r.step}];
  int most = 0;
  for (const auto& [step, n] : photos) most = std::max(most, n);
  return most;
}

void writeTargets(std::ostream& md, const ResultFigures& f) {
  std::map<std::pair<std::string, std::string>, LevelAgreement> factors;  // the factors applied
  for (const auto& [key, count] : f.byFactorSize)
    if (key.first != UnchangedFactor().Label()) factors[key] = count;
  std::map<std::tuple<std::string, std::string, std::string>, GoldAgreement> goldFactors;
  for (const auto& [key, count] : f.gold)
    if (std::get<1>(key) != TestLineFactor().Label()) goldFactors[key] = count;
  LevelAgreement flat;
  for (const auto& [key, count] : f.flatByFamilyItem) {
    flat.pads += count.pads;
    flat.exact += count.exact;
  }
  const auto exact = [](const LevelAgreement& a) { return a.Exact(); };
  const auto withinOne = [](const LevelAgreement& a) { return a.WithinOne(); };
  const auto sensitivity = [](const GoldAgreement& a) { return a.Sensitivity(); };
  const auto specificity = [](const GoldAgreement& a) { return a.Specificity(); };
  md << "## Against the targets\n\n| what | target | measured |\n|---|---|---|\n"
     << "| flat, evenly lit photos: every family and item | 100 % exact | " << shareOf(flat.Exact(), flat.pads, 1)
     << " of the pads; by family and item " << below(f.flatByFamilyItem, exact, 1) << " |\n"
     << "| every camera factor inside the envelope, each photo size | ≥ 95 % exact | "
     << below(factors, exact, EXACT_TARGET) << " |\n"
     << "| the same | 100 % within one level | " << below(factors, withinOne, 1) << " |\n"
     << "| colloidal gold: every colour, camera factor and size, lines the eye sees | sensitivity ≥ 99 % | "
     << below(goldFactors, sensitivity, SENSITIVITY_TARGET) << " |\n"
     << "| the same, by colour, size and the line's strength over every factor | sensitivity ≥ 99 % | "
     << below(f.goldByStrength, sensitivity, SENSITIVITY_TARGET) << " |\n"
     << "| colloidal gold: every colour, camera factor and size | specificity 100 % (no negative read positive) | "
     << below(goldFactors, specificity, 1) << " |\n";
  LevelAgreement flatPhotos;
  for (const char* size : SIZES) {
    const auto it = f.byFactorSize.find({UnchangedFactor().Label(), size});
    if (it == f.byFactorSize.end()) continue;
    flatPhotos.photos += it->second.photos;
    flatPhotos.missed += it->second.missed;
    flatPhotos.misplaced += it->second.misplaced;
  }
  md << "| flat, evenly lit photos of painted pads located correctly (no level is given otherwise) | all | "
     << flatPhotos.photos - flatPhotos.missed - flatPhotos.misplaced << " of " << flatPhotos.photos << ": "
     << flatPhotos.missed << " missed, " << flatPhotos.misplaced << " located with a pad off its area |\n";
  md << "| flat photos of colloidal gold: faintest test line read positive, with every stronger one | "
     << number(VISIBLE_TEST_LINE) << " of the ink or fainter |";
  for (const std::string& family : goldFamilies())
    for (const char* size : SIZES) {
      const std::optional<double> faintest = f.FaintestReadPositive(family, size);
      md << " " << family << " " << size << ": " << (faintest ? number(*faintest) : "none") << ";";
    }
  md << " |\n\n";
}

void agreementRow(std::ostream& md, const LevelAgreement& a) {
  md << a.photos << " | " << a.missed << " | " << a.misplaced << " | " << a.pads << " | "
     << shareOf(a.Exact(), a.pads, EXACT_TARGET) << " | " << shareOf(a.WithinOne(), a.pads, 1) << " |\n";
}

void writeFlat(std::ostream& md, const ResultFigures& f) {
  md << "## Flat, evenly lit photos\n\nThe photos each family's neutral factors start from: how many were located "
        "correctly, and the exact levels per item of their pads (pads graded).\n\n"
        "| family | size | photos | missed | located wrongly | pads graded | exact | within one |\n"
        "|---|---|---|---|---|---|---|---|\n";
  for (const std::string& family : levelFamilies())
    for (const char* size : SIZES) {
      const auto it = f.flatByFamilySize.find({family, size});
      if (it == f.flatByFamilySize.end()) continue;
      md << "| " << family << " | " << size << " | ";
      agreementRow(md, it->second);
    }
  md << "\n| item |";
  const std::vector<std::string> families = levelFamilies();
  for (const std::string& family : families) md << " " << family << " |";
  md << "\n|---|";
  for (size_t i = 0; i < families.size(); ++i) md << "---|";
  md << "\n";
  for (int item = 0; item < 11; ++item) {
    md << "| " << item << " |";
    for (const std::string& family : families) {
      const auto it = f.flatByFamilyItem.find({family, item});
      md << " " << (it == f.flatByFamilyItem.end() ? "–" : shareOf(it->second.Exact(), it->second.pads, 1)) << " |";
    }
    md << "\n";
  }
  md << "\n";
}

void writeLevels(std::ostream& md, const ResultFigures& f) {
  md << "## Levels per factor and photo size\n\n"
        "| factor | size | photos | missed | located wrongly | pads graded | exact | within one |\n"
        "|---|---|---|---|---|---|---|---|\n";
  for (const std::string& factor : ReportFactors())
    for (const char* size : SIZES) {
      const auto it = f.byFactorSize.find({factor, size});
      if (it == f.byFactorSize.end()) continue;
      md << "| " << factor << " | " << size << " | ";
      agreementRow(md, it->second);
    }
  md << "\n## Levels per family and photo size (every factor)\n\n"
        "| family | size | photos | missed | located wrongly | pads graded | exact | within one |\n"
        "|---|---|---|---|---|---|---|---|\n";
  for (const auto& [key, count] : f.byFamilySize) {
    md << "| " << key.first << " | " << key.second << " | ";
    agreementRow(md, count);
  }
  md << "\n## Exact levels per item and factor (both sizes)\n\n| factor |";
  for (int item = 0; item < 11; ++item) md << " " << item << " |";
  md << "\n|---|";
  for (int item = 0; item < 11; ++item) md << "---|";
  md << "\n";
  for (const std::string& factor : ReportFactors()) {
    std::ostringstream row;
    bool any = false;
    for (int item = 0; item < 11; ++item) {
      const auto it = f.byItemFactor.find({item, factor});
      any |= it != f.byItemFactor.end();
      row << " " << (it == f.byItemFactor.end() ? "–" : shareOf(it->second.Exact(), it->second.pads, EXACT_TARGET))
          << " |";
    }
    if (any) md << "| " << factor << " |" << row.str() << "\n";
  }
  md << "\n";
}

void writeGold(std::ostream& md, const ResultFigures& f) {
  md << "## Colloidal gold\n\nSensitivity (positive cards read positive) and specificity (negative cards read "
        "negative) of the cards located correctly, per factor and size.\n\n| factor | size |";
  for (const std::string& family : goldFamilies()) md << " " << family << " sensitivity | specificity |";
  md << "\n|---|---|";
  for (size_t i = 0; i < goldFamilies().size(); ++i) md << "---|---|";
  md << "\n";
  for (const std::string& factor : ReportFactors())
    for (const char* size : SIZES) {
      if (factor == TestLineFactor().Label()) continue;
      std::ostringstream row;
      bool any = false;
      for (const std::string& family : goldFamilies()) {
        const auto it = f.gold.find({family, factor, size});
        if (it == f.gold.end()) {
          row << " – | – |";
          continue;
        }
        any = true;
        row << " " << shareOf(it->second.Sensitivity(), it->second.positives, SENSITIVITY_TARGET) << " | "
            << shareOf(it->second.Specificity(), it->second.negatives, 1) << " |";
      }
      if (any) md << "| " << factor << " | " << size << " |" << row.str() << "\n";
    }
  md << "\n### By the test line's strength, every camera factor\n\nSensitivity of the positive cards located "
        "correctly (cards located; not located).\n\n| strength |";
  for (const std::string& family : goldFamilies())
    for (const char* size : SIZES) md << " " << family << " " << size << " |";
  md << "\n|---|";
  for (size_t i = 0; i < 2 * goldFamilies().size(); ++i) md << "---|";
  md << "\n";
  for (double strength : TestLineFactor().steps) {
    if (strength < VISIBLE_TEST_LINE) continue;
    md << "| " << strength << " |";
    for (const std::string& family : goldFamilies())
      for (const char* size : SIZES) {
        const auto it = f.goldByStrength.find({family, size, strength});
        if (it == f.goldByStrength.end()) {
          md << " – |";
          continue;
        }
        const GoldAgreement& a = it->second;
        const std::string share = percent(a.Sensitivity());
        md << " " << (a.Sensitivity() < SENSITIVITY_TARGET ? "**" + share + "**" : share) << " (" << a.positives << "; "
           << a.missed + a.misplaced << ") |";
      }
    md << "\n";
  }
  md << "\n### The test line's strength, flat photos\n\nShare of the cards located correctly that were read "
        "positive (cards; not located).\n\n| strength |";
  for (const std::string& family : goldFamilies())
    for (const char* size : SIZES) md << " " << family << " " << size << " |";
  md << "\n|---|";
  for (size_t i = 0; i < 2 * goldFamilies().size(); ++i) md << "---|";
  md << "\n";
  for (double strength : TestLineFactor().steps) {
    md << "| " << strength << " |";
    for (const std::string& family : goldFamilies())
      for (const char* size : SIZES) {
        const auto it = f.testLine.find({family, size, strength});
        if (it == f.testLine.end()) {
          md << " – |";
          continue;
        }
        const GoldAgreement& a = it->second;
        const int located = a.positives + a.negatives, positive = a.readPositive + (a.negatives - a.readNegative);
        md << " " << percent(located ? static_cast<double>(positive) / located : NAN) << " (" << located << "; "
           << a.missed + a.misplaced << ") |";
      }
    md << "\n";
  }
  md << "\n";
}

void writeBeyond(std::ostream& md, const ResultFigures& f) {
  md << "## Beyond the envelope: light falling off up to 3:1, a shadow taking up to 0.6\n\n"
        "The targets name these conditions for every family; where they lie beyond a family's location envelope "
        "they are swept all the same and counted here, apart from the figures above.\n\n"
        "| family | factor | size | value | photos | missed | located wrongly | pads graded or cards | exact or "
        "sensitivity | within one or specificity |\n|---|---|---|---|---|---|---|---|---|---|\n";
  for (const auto& [key, a] : f.beyondLevels)
    md << "| " << std::get<0>(key) << " | " << std::get<1>(key) << " | " << std::get<2>(key) << " | "
       << number(std::get<3>(key)) << " | " << a.photos << " | " << a.missed << " | " << a.misplaced << " | " << a.pads
       << " | " << shareOf(a.Exact(), a.pads, EXACT_TARGET) << " | " << shareOf(a.WithinOne(), a.pads, 1) << " |\n";
  for (const auto& [key, a] : f.beyondGold)
    md << "| " << std::get<0>(key) << " | " << std::get<1>(key) << " | " << std::get<2>(key) << " | "
       << number(std::get<3>(key)) << " | " << a.photos << " | " << a.missed << " | " << a.misplaced << " | "
       << a.positives + a.negatives << " | " << shareOf(a.Sensitivity(), a.positives, SENSITIVITY_TARGET) << " | "
       << shareOf(a.Specificity(), a.negatives, 1) << " |\n";
  if (f.beyondLevels.empty() && f.beyondGold.empty()) md << "| none | | | | | | | | | |\n";
  md << "\n";
}

void writeConfusions(std::ostream& md, const ResultFigures& f) {
  std::multimap<int, std::tuple<std::string, int, int, int>, std::greater<>> ordered;
  for (const auto& [key, n] : f.confusions) ordered.emplace(n, key);
  md << "## Levels graded as others, the most frequent first\n\n| factor | item | painted | graded | pads |\n"
        "|---|---|---|---|---|\n";
  int rows = 0;
  for (const auto& [n, key] : ordered) {
    if (++rows > 40) break;
    md << "| " << std::get<0>(key) << " | " << std::get<1>(key) << " | " << std::get<2>(key) << " | "
       << std::get<3>(key) << " | " << n << " |\n";
  }
  if (ordered.empty()) md << "| none | | | | |\n";
  md << "\n";
}

std::string factorOf(const ResultRecord& r) { return r.inside ? r.factor : r.factor + " (beyond the envelope)"; }

std::string photoOf(const ResultRecord& r) {
  return r.family + " | " + r.size + " | " + number(r.value) + " | #" + std::to_string(r.index);
}

void writeWrong(std::ostream& md, const ResultFigures& f) {
  md << "## Every wrong result\n\nEach with the command that renders its photo again and prints what it shows "
        "and what was read.\n\n### Levels\n\n| factor | family | size | value | photo | pads: item, painted → graded "
        "| reproduce |\n|---|---|---|---|---|---|---|\n";
  // One row a photo: its wrong pads together.
  std::map<std::string, std::pair<const ResultRecord*, std::string>> photos;
  std::vector<std::string> order;
  for (const ResultRecord& r : f.wrong) {
    if (r.Gold() || !r.Located()) continue;
    const std::string key = factorOf(r) + "|" + photoOf(r);
    auto [it, added] = photos.try_emplace(key, &r, "");
    if (added) order.push_back(key);
    it->second.second += (it->second.second.empty() ? "" : "; ") + std::string("pad ") + std::to_string(r.pad) + ": " +
                         std::to_string(r.item) + ", " + std::to_string(r.want) + " → " +
                         (r.got < 0 ? "none (" + r.detail + ")" : std::to_string(r.got));
  }
  for (const std::string& key : order) {
    const auto& [r, pads] = photos.at(key);
    md << "| " << factorOf(*r) << " | " << photoOf(*r) << " | " << pads << " | `" << r->command << "` |\n";
  }
  if (order.empty()) md << "| none | | | | | | |\n";
  md << "\n### Colloidal-gold polarity\n\n| factor | family | size | value | photo | test line | read | reproduce |\n"
        "|---|---|---|---|---|---|---|---|\n";
  int gold = 0;
  for (const ResultRecord& r : f.wrong)
    if (r.Gold() && r.Located()) {
      ++gold;
      md << "| " << factorOf(r) << " | " << photoOf(r) << " | " << (r.testLine > 0 ? number(r.testLine) : "none")
         << " | " << (r.readPositive ? "positive" : "negative") << " | `" << r.command << "` |\n";
    }
  if (!gold) md << "| none | | | | | | | |\n";
  md << "\n### Photos inside the envelope not located correctly (they give no result)\n\n| factor | family | size | "
        "value | photo | "
        "location | code | what | reproduce |\n|---|---|---|---|---|---|---|---|---|\n";
  int missed = 0;
  for (const ResultRecord& r : f.wrong)
    if (!r.Located()) {
      ++missed;
      md << "| " << r.factor << " | " << photoOf(r) << " | " << r.location << " | " << r.code << " | " << r.detail
         << " | `" << r.command << "` |\n";
    }
  if (!missed) md << "| none | | | | | | | | |\n";
}

}  // namespace

int WriteResultsReport(const std::string& docs, const std::string& howRun, const std::vector<std::string>& results) {
  const std::vector<ResultRecord> records = ReadResultRecords(results);
  const ResultFigures figures = ResultFigures::Of(records);
  std::filesystem::create_directories(docs + "/results");
  WriteResultsPlots(docs + "/results", figures);
  std::ofstream md(docs + "/results.md");
  md << "# From photo to result\n\n"
        "Written by `scripts/results-sweep.sh` (do not edit by hand; the same seeds give the same figures): "
     << howRun << "; " << photosPerStep(records, true) << " flat photos per family and size, "
     << photosPerStep(records, false) << " photos a step.\n\n"
     << METHOD << "\n";
  writeTargets(md, figures);
  md << "![levels](results/levels.svg)\n\n![levels per step](results/steps.svg)\n\n"
        "![colloidal gold](results/gold.svg)\n\n![test line](results/test-line.svg)\n\n";
  writeFlat(md, figures);
  writeLevels(md, figures);
  writeGold(md, figures);
  writeBeyond(md, figures);
  writeConfusions(md, figures);
  writeWrong(md, figures);
  std::cout << "results: wrote " << docs << "/results.md (" << records.size() << " results, " << figures.wrong.size()
            << " wrong or not located)\n";
  return 0;
}
