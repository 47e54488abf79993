// One line of a sweep's output: a photo's judgement in one pass.
#pragma once

#include <string>
#include <vector>

#include "analysis/core/StripVocabulary.h"

struct ResultLine {
  std::string family, size, factor, pass, verdict, detail, command;
  int step = 0, index = 0, code = RESULT_LOCATED, paperType = PAPER_ANY;
  double value = 0;
};

// Every line of the files; throws std::invalid_argument when one cannot be read.
std::vector<ResultLine> ReadResultLines(const std::vector<std::string>& files);
