// The results sweep's figures: how often each reading's level is the level painted, exactly and
// within one level, and how often the local reading refuses a pad; how often a colloidal-gold card's polarity is read
// right. Photos whose strip is missed or located wrongly are counted apart: they give no level at all. The figures are
// of the steps inside the location envelope; the steps beyond it that the targets name are counted on their own.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "tools/results/ResultRecord.h"

// One reading's levels over the pads of the photos located correctly.
struct ReadingAgreement {
  int pads = 0;     // read
  int refused = 0;  // refused by the reading: a retake, neither right nor wrong
  int exact = 0, withinOne = 0;

  void Add(const ResultRecord& r, Reading reading);
  ReadingAgreement& operator+=(const ReadingAgreement& other);
  int Graded() const { return pads - refused; }
  double Exact() const;  // shares of the pads graded, 0 to 1; not a number without any
  double WithinOne() const;
  double Refused() const;  // share of the pads read
};

struct LevelAgreement {
  int photos = 0, missed = 0, misplaced = 0;  // misplaced: located, but read off its pads
  ReadingAgreement level, local;

  void Add(const ResultRecord& r);
  LevelAgreement& operator+=(const LevelAgreement& other);
  const ReadingAgreement& Of(Reading reading) const { return reading == Reading::Level ? level : local; }
};

struct GoldAgreement {
  int photos = 0, missed = 0, misplaced = 0;
  int positives = 0, readPositive = 0;  // of the cards located correctly: with a test line,
  int negatives = 0, readNegative = 0;  // and without

  void Add(const ResultRecord& r);
  double Sensitivity() const;  // not a number without positives
  double Specificity() const;
};

struct ResultFigures {
  // By factor label ("unchanged": the flat, evenly lit photos every neutral factor starts from).
  std::map<std::pair<std::string, std::string>, LevelAgreement> byFactorSize;  // factor, size
  std::map<std::pair<std::string, std::string>, LevelAgreement> byFamilySize;  // every factor
  std::map<std::pair<int, std::string>, LevelAgreement> byItemFactor;          // item, factor
  std::map<std::pair<std::string, int>, LevelAgreement> flatByFamilyItem;      // unchanged photos
  std::map<std::pair<std::string, std::string>, LevelAgreement> flatByFamilySize;
  std::map<std::tuple<std::string, std::string, int>, LevelAgreement> byFactorSizeStep;
  std::map<std::tuple<std::string, std::string, std::string>, GoldAgreement> gold;  // family, factor, size
  std::map<std::tuple<std::string, std::string, int>, GoldAgreement> goldByFactorSizeStep;
  // The positive cards under every camera factor by their line's strength: family, size, strength.
  std::map<std::tuple<std::string, std::string, double>, GoldAgreement> goldByStrength;
  std::map<std::tuple<std::string, std::string, double>, GoldAgreement> testLine;  // family, size, strength
  // Steps beyond the envelope that the targets name: family, factor, size, value.
  std::map<std::tuple<std::string, std::string, std::string, double>, LevelAgreement> beyondLevels;
  std::map<std::tuple<std::string, std::string, std::string, double>, GoldAgreement> beyondGold;
  // How often a level was graded as another (-1: not graded), by the level and by the local
  // level: factor, item, painted, graded.
  std::map<std::tuple<std::string, int, int, int>, std::array<int, 2>> confusions;
  // Every wrong result, and every photo inside the envelope missed or misplaced, once.
  std::vector<ResultRecord> wrong;

  static ResultFigures Of(const std::vector<ResultRecord>& records);

  // The faintest test line at which, and at every stronger step, each card of the family was
  // read positive; nothing when even the strongest was not.
  std::optional<double> FaintestReadPositive(const std::string& family, const std::string& size) const;
};

// The factors in the order the report lists them: the unchanged photos, the envelope's factors,
// the test line.
std::vector<std::string> ReportFactors();
