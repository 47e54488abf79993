// Turns the lines of a sweep into docs/envelope.md and, per family, the data and gnuplot script
// of its plot.
#pragma once

#include <string>
#include <vector>

// Reads every results file; writes DIR/envelope.md and DIR/envelope/FAMILY.dat, FAMILY.gp
// (which draws FAMILY.svg), and the summary table into the README between its envelope
// markers unless readme is empty. Returns the process exit code.
int WriteEnvelopeReport(const std::string& docs, const std::string& readme, const std::vector<std::string>& results);
