// Turns the lines of a results sweep into docs/results.md and the data and gnuplot scripts of
// its plots.
#pragma once

#include <string>
#include <vector>

// Reads every results file; writes DIR/results.md (saying how the sweep was run: howRun) and
// DIR/results/*.dat, *.gp (which draw the .svg plots). Returns the process exit code.
int WriteResultsReport(const std::string& docs, const std::string& howRun, const std::vector<std::string>& results);
