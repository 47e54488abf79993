#include "tools/results/ResultFigures.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "tools/results/TestLineFactor.h"

namespace {

double share(int part, int whole) {
  return whole > 0 ? static_cast<double>(part) / whole : std::numeric_limits<double>::quiet_NaN();
}

// The photo's location, counted once: on its first pad's record (a colloidal-gold card has one).
template <typename Agreement>
void countPhoto(Agreement& a, const ResultRecord& r) {
  if (r.pad > 1) return;
  ++a.photos;
  a.missed += r.location == VerdictName(Verdict::Miss);
  a.misplaced += r.location == VerdictName(Verdict::Wrong);
}

}  // namespace

void ReadingAgreement::Add(const ResultRecord& r, Reading reading) {
  ++pads;
  if (r.Refused(reading)) {
    ++refused;
    return;
  }
  const int got = r.Got(reading);
  exact += got == r.want;
  withinOne += got >= 0 && std::abs(got - r.want) <= 1;
}

ReadingAgreement& ReadingAgreement::operator+=(const ReadingAgreement& other) {
  pads += other.pads;
  refused += other.refused;
  exact += other.exact;
  withinOne += other.withinOne;
  return *this;
}

double ReadingAgreement::Exact() const { return share(exact, Graded()); }
double ReadingAgreement::WithinOne() const { return share(withinOne, Graded()); }
double ReadingAgreement::Refused() const { return share(refused, pads); }

void LevelAgreement::Add(const ResultRecord& r) {
  countPhoto(*this, r);
  if (!r.Located()) return;
  level.Add(r, Reading::Level);
  local.Add(r, Reading::Local);
}

LevelAgreement& LevelAgreement::operator+=(const LevelAgreement& other) {
  photos += other.photos;
  missed += other.missed;
  misplaced += other.misplaced;
  level += other.level;
  local += other.local;
  return *this;
}

void GoldAgreement::Add(const ResultRecord& r) {
  countPhoto(*this, r);
  if (!r.Located()) return;
  if (r.testLine > 0) {
    ++positives;
    readPositive += r.readPositive == 1;
  } else {
    ++negatives;
    readNegative += r.readPositive == 0;
  }
}

double GoldAgreement::Sensitivity() const { return share(readPositive, positives); }
double GoldAgreement::Specificity() const { return share(readNegative, negatives); }

ResultFigures ResultFigures::Of(const std::vector<ResultRecord>& records) {
  ResultFigures f;
  for (const ResultRecord& r : records) {
    if (r.WrongResult() || (!r.Located() && r.pad <= 1 && r.inside)) f.wrong.push_back(r);
    if (!r.inside) {
      const auto key = std::make_tuple(r.family, r.factor, r.size, r.value);
      if (r.Gold())
        f.beyondGold[key].Add(r);
      else
        f.beyondLevels[key].Add(r);
      continue;
    }
    if (r.Gold()) {
      f.gold[{r.family, r.factor, r.size}].Add(r);
      f.goldByFactorSizeStep[{r.factor, r.size, r.step}].Add(r);
      if (r.factor == TestLineFactor().Label())
        f.testLine[{r.family, r.size, r.testLine}].Add(r);
      else if (r.testLine > 0)
        f.goldByStrength[{r.family, r.size, r.testLine}].Add(r);
      continue;
    }
    f.byFactorSize[{r.factor, r.size}].Add(r);
    f.byFamilySize[{r.family, r.size}].Add(r);
    f.byItemFactor[{r.item, r.factor}].Add(r);
    f.byFactorSizeStep[{r.factor, r.size, r.step}].Add(r);
    if (r.factor == UnchangedFactor().Label()) {
      f.flatByFamilyItem[{r.family, r.item}].Add(r);
      f.flatByFamilySize[{r.family, r.size}].Add(r);
    }
    for (const Reading reading : {Reading::Level, Reading::Local})
      if (r.Wrong(reading)) ++f.confusions[{r.factor, r.item, r.want, r.Got(reading)}][static_cast<size_t>(reading)];
  }
  return f;
}

std::optional<double> ResultFigures::FaintestReadPositive(const std::string& family, const std::string& size) const {
  std::optional<double> faintest;
  // From the strongest line down, while every card located was read positive.
  for (auto it = testLine.rbegin(); it != testLine.rend(); ++it) {
    const auto& [key, count] = *it;
    if (std::get<0>(key) != family || std::get<1>(key) != size || std::get<2>(key) <= 0) continue;
    if (count.positives == 0 || count.readPositive < count.positives) break;
    faintest = std::get<2>(key);
  }
  return faintest;
}

std::vector<std::string> ReportFactors() {
  std::vector<std::string> labels = {UnchangedFactor().Label()};
  for (const EnvelopeFactor& factor : EnvelopeFactors()) labels.push_back(factor.Label());
  labels.push_back(TestLineFactor().Label());
  return labels;
}
