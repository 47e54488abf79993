// One line of the results sweep: a pad's known level and its two readings' levels, or a
// colloidal-gold card's known and read polarity, with where its photo was located.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "analysis/core/StripVocabulary.h"
#include "tools/results/ResultShot.h"

// A pad's two readings (docs/reading.md): its level, against the strip's white reference; its
// local level, against the white card beside the pad with the light's colour and brightness
// taken out, which refuses a pad whose white there is no measure of its light.
enum class Reading { Level, Local };

struct ResultRecord {
  std::string family, size, factor;  // size "WxH", factor the envelope's label
  int step = 0;
  double value = 0;
  int index = 0;
  std::string location;  // the request pass's verdict: "correct", "miss" or "wrong"
  int code = RESULT_LOCATED;
  int pad = 0;  // 1-based; 0: a colloidal-gold card's result
  int item = -1;
  int want = -1;            // the level painted
  int got = -1;             // the level graded; -1 none (see detail)
  int local = -1;           // the local level graded; -1 none (see localDetail)
  bool refused = false;     // the local reading refused the pad: a retake, no level
  std::string localDetail;  // why the pad has no local level
  double testLine = 0;      // colloidal gold: the line's strength drawn, 0 none
  int readPositive = -1;    // colloidal gold located: 1 read positive, 0 negative; -1 not read
  std::string detail;       // why a pad was not graded, or where the photo was located wrongly
  std::string command;      // for a wrong result: how to render its photo again
  bool inside = true;       // the step lies inside the family's location envelope

  bool Gold() const { return pad == 0; }
  bool Located() const;
  int Got(Reading reading) const { return reading == Reading::Level ? got : local; }
  bool Refused(Reading reading) const { return reading == Reading::Local && refused; }
  // A pad of a photo located correctly that the reading graded other than painted, or could
  // not grade; a refusal is neither right nor wrong.
  bool Wrong(Reading reading) const;
  // A result the user would be given wrongly: a polarity misread, or a pad either reading
  // grades other than painted or cannot grade.
  bool WrongResult() const;

  void Write(std::FILE* out) const;
  // A line as Write writes it; nothing for a line of another form.
  static std::optional<ResultRecord> Parse(const std::string& line);
};

// The records of a photo: one per pad, or one for a colloidal-gold card.
std::vector<ResultRecord> RecordsOf(const ResultShot& shot, const KnownResult& truth, const ShotOutcome& outcome);

// Every record of the files; throws std::invalid_argument for a file that cannot be read or a
// line of another form.
std::vector<ResultRecord> ReadResultRecords(const std::vector<std::string>& files);
