// Turns the lines of a sweep into docs/envelope.md and, per family, the data and gnuplot script
// of its plot.
#pragma once

#include <string>
#include <vector>

// Reads every results file; writes DIR/envelope.md, with the paragraphs of
// DIR/envelope/findings.md above the wrong results, and DIR/envelope/FAMILY.dat, FAMILY.gp
// (which draws FAMILY.svg). Returns the process exit code.
int WriteEnvelopeReport(const std::string& docs, const std::vector<std::string>& results);
