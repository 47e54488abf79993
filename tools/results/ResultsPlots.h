// The results page's plots: data and gnuplot scripts that draw them as SVG beside the page.
#pragma once

#include <string>

#include "tools/results/ResultFigures.h"

// Writes DIR/levels, steps, gold and test-line (.dat, and .gp drawing .svg).
void WriteResultsPlots(const std::string& dir, const ResultFigures& figures);
