#include "tools/results/ResultsReport.h"

#include <algorithm>
#include <array>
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
    "chain and NewCal as `qorvex read` reads a photo (`tools/results/ChainReading.h`), which grades every pad\n"
    "two ways (docs/reading.md). Its *level* is graded against the strip's white reference as GetColourFeatures\n"
    "reads both, however differently the two are lit. Its *local level* is graded against the white card beside\n"
    "the pad as GetCorrectedColourFeatures reads it, with the light's colour and brightness there taken out; that\n"
    "reading refuses a pad whose white beside it is no measure of its light (clipped, off the photo, a shadow's\n"
    "edge across the pad). The app should give the local level, and ask for another photo where it refuses.\n\n"
    "A photo whose strip is missed, or located with a pad off its printed area (the envelope's judgement), gives\n"
    "no level and is counted apart. Exact and within-one agreement are shares of the pads graded, of the photos\n"
    "located correctly; a pad the local reading refuses is counted apart, as a share of the pads read, never as a\n"
    "level, and any other pad a reading cannot grade counts as wrong (a clipped white reference or pad makes the\n"
    "level an error too). Sensitivity and specificity are shares of the colloidal-gold cards located correctly.\n"
    "Figures below a target are in bold; in brackets how many they are of.\n";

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

const Reading READINGS[] = {Reading::Level, Reading::Local};

const char* readingName(Reading reading) { return reading == Reading::Level ? "level" : "local level"; }

// The columns of both readings side by side: exact and within one of each, and the share of
// the pads read the local reading refused.
const char* READING_HEADER = "level: exact | within one | local level: exact | within one | refused";
const char* READING_RULE = "---|---|---|---|---";

std::string readingColumns(const LevelAgreement& a) {
  std::string columns;
  for (const Reading reading : READINGS) {
    const ReadingAgreement& r = a.Of(reading);
    columns += shareOf(r.Exact(), r.Graded(), EXACT_TARGET) + " | " + shareOf(r.WithinOne(), r.Graded(), 1) + " | ";
  }
  return columns + percent(a.local.Refused());
}

// A row of each reading: the label, the reading and the exact share of each cell (– where
// nothing was counted).
void exactRows(std::ostream& md, const std::string& label, const std::vector<const LevelAgreement*>& cells,
               double target) {
  for (const Reading reading : READINGS) {
    md << "| " << label << " | " << readingName(reading) << " |";
    for (const LevelAgreement* a : cells)
      md << " " << (a ? shareOf(a->Of(reading).Exact(), a->Of(reading).Graded(), target) : "–") << " |";
    md << "\n";
  }
}

template <typename Map>
const LevelAgreement* entryOf(const Map& map, const typename Map::key_type& key) {
  const auto it = map.find(key);
  return it == map.end() ? nullptr : &it->second;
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

// The header of a table with a column a colour and size after the strength's.
void goldColumns(std::ostream& md) {
  for (const std::string& family : goldFamilies())
    for (const char* size : SIZES) md << " " << family << " " << size << " |";
  md << "\n|---|";
  for (size_t i = 0; i < 2 * goldFamilies().size(); ++i) md << "---|";
  md << "\n";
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

// The share of the pads the local reading refused over a map's entries, and the entry it
// refused most of, if any.
template <typename Map>
std::string refusedOver(const Map& map) {
  LevelAgreement all;
  std::string where;
  double most = 0;
  for (const auto& [key, count] : map) {
    all += count;
    if (count.local.pads && count.local.Refused() > most)
      most = count.local.Refused(), where = keyText(key) + " " + percent(most);
  }
  return percent(all.local.Refused()) + " of " + std::to_string(all.local.pads) + " pads" +
         (where.empty() ? "" : "; most " + where);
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
  for (const auto& [key, count] : f.flatByFamilyItem) flat += count;
  const auto exact = [](Reading reading) {
    return [reading](const LevelAgreement& a) { return a.Of(reading).Exact(); };
  };
  const auto withinOne = [](Reading reading) {
    return [reading](const LevelAgreement& a) { return a.Of(reading).WithinOne(); };
  };
  const auto sensitivity = [](const GoldAgreement& a) { return a.Sensitivity(); };
  const auto specificity = [](const GoldAgreement& a) { return a.Specificity(); };
  md << "## Against the targets\n\n### Levels\n\n| what | target | level | local level |\n|---|---|---|---|\n"
     << "| flat, evenly lit photos: every family and item | 100 % exact |";
  for (const Reading reading : READINGS)
    md << " " << shareOf(flat.Of(reading).Exact(), flat.Of(reading).Graded(), 1) << " of the pads graded; by family "
       << "and item " << below(f.flatByFamilyItem, exact(reading), 1) << " |";
  md << "\n| every camera factor inside the envelope, each photo size | ≥ 95 % exact |";
  for (const Reading reading : READINGS) md << " " << below(factors, exact(reading), EXACT_TARGET) << " |";
  md << "\n| the same | 100 % within one level |";
  for (const Reading reading : READINGS) md << " " << below(factors, withinOne(reading), 1) << " |";
  md << "\n| pads refused (a retake, no level): flat, evenly lit photos | none named | – | "
     << refusedOver(f.flatByFamilySize) << " |\n"
     << "| the same: every camera factor inside the envelope | none named | – | " << refusedOver(factors) << " |\n\n"
     << "### Colloidal gold and location\n\n| what | target | measured |\n|---|---|---|\n"
     << "| colloidal gold: every colour, camera factor and size, lines the eye sees | sensitivity ≥ 99 % | "
     << below(goldFactors, sensitivity, SENSITIVITY_TARGET) << " |\n"
     << "| the same, by colour, size and the line's strength over every factor | sensitivity ≥ 99 % | "
     << below(f.goldByStrength, sensitivity, SENSITIVITY_TARGET) << " |\n"
     << "| colloidal gold: every colour, camera factor and size | specificity 100 % (no negative read positive) | "
     << below(goldFactors, specificity, 1) << " |\n";
  LevelAgreement flatPhotos;
  for (const char* size : SIZES)
    if (const LevelAgreement* a = entryOf(f.byFactorSize, {UnchangedFactor().Label(), size})) flatPhotos += *a;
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
  md << a.photos << " | " << a.missed << " | " << a.misplaced << " | " << a.level.pads << " | " << readingColumns(a)
     << " |\n";
}

// The header of a table of agreementRow rows, after its key's columns.
std::string agreementHeader(const std::string& keys, int keyColumns) {
  std::string rule;
  for (int i = 0; i < keyColumns; ++i) rule += "---|";
  return "| " + keys + " | photos | missed | located wrongly | pads read | " + READING_HEADER + " |\n|" + rule +
         "---|---|---|---|" + READING_RULE + "|\n";
}

// A header of a key column, the reading and the cells' columns.
void exactHeader(std::ostream& md, const std::string& key, const std::vector<std::string>& cells) {
  md << "| " << key << " | reading |";
  for (const std::string& cell : cells) md << " " << cell << " |";
  md << "\n|---|---|";
  for (size_t i = 0; i < cells.size(); ++i) md << "---|";
  md << "\n";
}

void writeFlat(std::ostream& md, const ResultFigures& f) {
  md << "## Flat, evenly lit photos\n\nThe photos each family's neutral factors start from: how many were located "
        "correctly, and the exact levels per item of their pads (pads graded).\n\n"
     << agreementHeader("family | size", 2);
  for (const std::string& family : levelFamilies())
    for (const char* size : SIZES)
      if (const LevelAgreement* a = entryOf(f.flatByFamilySize, {family, size})) {
        md << "| " << family << " | " << size << " | ";
        agreementRow(md, *a);
      }
  md << "\n";
  const std::vector<std::string> families = levelFamilies();
  exactHeader(md, "item", families);
  for (int item = 0; item < 11; ++item) {
    std::vector<const LevelAgreement*> cells;
    cells.reserve(families.size());
    for (const std::string& family : families) cells.push_back(entryOf(f.flatByFamilyItem, {family, item}));
    exactRows(md, std::to_string(item), cells, 1);
  }
  md << "\n";
}

void writeLevels(std::ostream& md, const ResultFigures& f) {
  md << "## Levels per factor and photo size\n\n" << agreementHeader("factor | size", 2);
  for (const std::string& factor : ReportFactors())
    for (const char* size : SIZES)
      if (const LevelAgreement* a = entryOf(f.byFactorSize, {factor, size})) {
        md << "| " << factor << " | " << size << " | ";
        agreementRow(md, *a);
      }
  md << "\n## Levels per family and photo size (every factor)\n\n" << agreementHeader("family | size", 2);
  for (const auto& [key, count] : f.byFamilySize) {
    md << "| " << key.first << " | " << key.second << " | ";
    agreementRow(md, count);
  }
  md << "\n## Exact levels per item and factor (both sizes)\n\n";
  std::vector<std::string> items;
  items.reserve(11);
  for (int item = 0; item < 11; ++item) items.push_back(std::to_string(item));
  exactHeader(md, "factor", items);
  for (const std::string& factor : ReportFactors()) {
    std::vector<const LevelAgreement*> cells;
    bool any = false;
    for (int item = 0; item < 11; ++item) {
      cells.push_back(entryOf(f.byItemFactor, {item, factor}));
      any |= cells.back() != nullptr;
    }
    if (any) exactRows(md, factor, cells, EXACT_TARGET);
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
  goldColumns(md);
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
  goldColumns(md);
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
     << agreementHeader("family | factor | size | value", 4);
  for (const auto& [key, a] : f.beyondLevels) {
    md << "| " << std::get<0>(key) << " | " << std::get<1>(key) << " | " << std::get<2>(key) << " | "
       << number(std::get<3>(key)) << " | ";
    agreementRow(md, a);
  }
  if (f.beyondLevels.empty()) md << "| none | | | | | | | | | | | | |\n";
  md << "\n| family | factor | size | value | photos | missed | located wrongly | cards | sensitivity | specificity "
        "|\n|---|---|---|---|---|---|---|---|---|---|\n";
  for (const auto& [key, a] : f.beyondGold)
    md << "| " << std::get<0>(key) << " | " << std::get<1>(key) << " | " << std::get<2>(key) << " | "
       << number(std::get<3>(key)) << " | " << a.photos << " | " << a.missed << " | " << a.misplaced << " | "
       << a.positives + a.negatives << " | " << shareOf(a.Sensitivity(), a.positives, SENSITIVITY_TARGET) << " | "
       << shareOf(a.Specificity(), a.negatives, 1) << " |\n";
  if (f.beyondGold.empty()) md << "| none | | | | | | | | | |\n";
  md << "\n";
}

void writeConfusions(std::ostream& md, const ResultFigures& f) {
  std::multimap<int, std::tuple<std::string, int, int, int>, std::greater<>> ordered;
  for (const auto& [key, n] : f.confusions) ordered.emplace(n[0] + n[1], key);
  md << "## Levels graded as others, the most frequent first\n\nPads of each reading (−1: not graded; the local "
        "reading's refusals are no level and not counted here).\n\n"
        "| factor | item | painted | graded | level | local level |\n|---|---|---|---|---|---|\n";
  int rows = 0;
  for (const auto& [n, key] : ordered) {
    if (++rows > 40) break;
    const std::array<int, 2>& pads = f.confusions.at(key);
    md << "| " << std::get<0>(key) << " | " << std::get<1>(key) << " | " << std::get<2>(key) << " | "
       << std::get<3>(key) << " | " << pads[0] << " | " << pads[1] << " |\n";
  }
  if (ordered.empty()) md << "| none | | | | | |\n";
  md << "\n";
}

// What a reading gave a pad: its level, or why none.
std::string readingText(const ResultRecord& r, Reading reading) {
  if (r.Got(reading) >= 0) return std::to_string(r.Got(reading));
  const std::string& why = reading == Reading::Level ? r.detail : r.localDetail;
  return (r.Refused(reading) ? "refused (" : "none (") + why + ")";
}

std::string factorOf(const ResultRecord& r) { return r.inside ? r.factor : r.factor + " (beyond the envelope)"; }

std::string photoOf(const ResultRecord& r) {
  return r.family + " | " + r.size + " | " + number(r.value) + " | #" + std::to_string(r.index);
}

void writeWrong(std::ostream& md, const ResultFigures& f) {
  md << "## Every wrong result\n\nEach with the command that renders its photo again and prints what it shows "
        "and what was read.\n\n### Levels\n\nEvery pad that either reading grades other than painted or cannot "
        "grade, with both readings.\n\n| factor | family | size | value | photo | pads: item, painted → level / "
        "local level | reproduce |\n|---|---|---|---|---|---|---|\n";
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
                         readingText(r, Reading::Level) + " / " + readingText(r, Reading::Local);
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
