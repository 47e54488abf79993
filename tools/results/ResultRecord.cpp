#include "tools/results/ResultRecord.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

constexpr size_t FIELDS = 20;

}  // namespace

bool ResultRecord::Located() const { return location == VerdictName(Verdict::Correct); }

bool ResultRecord::Wrong(Reading reading) const {
  return Located() && !Gold() && !Refused(reading) && Got(reading) != want;
}

bool ResultRecord::WrongResult() const {
  if (!Located()) return false;
  return Gold() ? readPositive != (testLine > 0 ? 1 : 0) : Wrong(Reading::Level) || Wrong(Reading::Local);
}

void ResultRecord::Write(std::FILE* out) const {
  std::fprintf(out, "%s\t%s\t%s\t%d\t%g\t%d\t%s\t%d\t%d\t%d\t%d\t%d\t%g\t%d\t%s\t%s\t%d\t%d\t%d\t%s\n", family.c_str(),
               size.c_str(), factor.c_str(), step, value, index, location.c_str(), code, pad, item, want, got, testLine,
               readPositive, detail.c_str(), command.c_str(), inside ? 1 : 0, local, refused ? 1 : 0,
               localDetail.c_str());
}

std::optional<ResultRecord> ResultRecord::Parse(const std::string& line) {
  std::vector<std::string> f;
  std::istringstream fields(line);
  for (std::string field; std::getline(fields, field, '\t');) f.push_back(field);
  f.resize(FIELDS);
  try {
    ResultRecord r;
    r.family = f[0];
    r.size = f[1];
    r.factor = f[2];
    r.step = std::stoi(f[3]);
    r.value = std::stod(f[4]);
    r.index = std::stoi(f[5]);
    r.location = f[6];
    r.code = std::stoi(f[7]);
    r.pad = std::stoi(f[8]);
    r.item = std::stoi(f[9]);
    r.want = std::stoi(f[10]);
    r.got = std::stoi(f[11]);
    r.testLine = std::stod(f[12]);
    r.readPositive = std::stoi(f[13]);
    r.detail = f[14];
    r.command = f[15];
    r.inside = std::stoi(f[16]) != 0;
    r.local = std::stoi(f[17]);
    r.refused = std::stoi(f[18]) != 0;
    r.localDetail = f[19];
    if (r.family.empty() || r.location.empty()) return std::nullopt;
    return r;
  } catch (const std::logic_error&) {
    return std::nullopt;
  }
}

std::vector<ResultRecord> RecordsOf(const ResultShot& shot, const KnownResult& truth, const ShotOutcome& outcome) {
  ResultRecord r;
  r.family = shot.shot.family->name;
  r.size = std::to_string(shot.shot.size.width) + "x" + std::to_string(shot.shot.size.height);
  r.factor = shot.shot.factor->Label();
  r.step = shot.step;
  r.inside = shot.inside;
  r.value = shot.shot.value;
  r.index = shot.shot.index;
  r.location = VerdictName(outcome.location.verdict);
  r.code = outcome.location.code;
  r.detail = outcome.location.detail;
  const std::string command = shot.ReproduceCommand();
  std::vector<ResultRecord> records;
  if (shot.shot.family->gold) {
    r.testLine = truth.testLine;
    if (r.Located()) r.readPositive = outcome.readPositive ? 1 : 0;
    if (!r.Located() || r.WrongResult()) r.command = command;
    return {r};
  }
  for (size_t i = 0; i < truth.levels.size(); ++i) {
    ResultRecord pad = r;
    pad.pad = static_cast<int>(i) + 1;
    pad.item = truth.items[i];
    pad.want = truth.levels[i];
    if (i < outcome.pads.size()) {
      const PadOutcome& read = outcome.pads[i];
      // A pad graded for another item than it carries is no level of its own.
      const bool carried = read.item == truth.items[i];
      const std::string otherItem =
          carried ? "" : "graded for item " + (read.item ? std::to_string(*read.item) : std::string("none"));
      if (read.level && carried) pad.got = *read.level;
      if (read.localLevel && carried) pad.local = *read.localLevel;
      pad.refused = read.refused;
      pad.detail = read.error.empty() ? otherItem : read.error;
      pad.localDetail = read.localError.empty() ? otherItem : read.localError;
    } else if (pad.Located()) {
      pad.detail = pad.localDetail = "the pass reported fewer pads";
    }
    if (!pad.Located() || pad.WrongResult()) pad.command = command;
    records.push_back(pad);
  }
  return records;
}

std::vector<ResultRecord> ReadResultRecords(const std::vector<std::string>& files) {
  std::vector<ResultRecord> records;
  for (const std::string& file : files) {
    std::ifstream in(file);
    if (!in) throw std::invalid_argument("cannot read " + file);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
      ++number;
      if (line.empty()) continue;
      const std::optional<ResultRecord> r = ResultRecord::Parse(line);
      if (!r) throw std::invalid_argument(file + ", line " + std::to_string(number) + ": not a results line");
      records.push_back(*r);
    }
  }
  return records;
}
