// Sweeps each factor alone for each family and photo size, and writes one line per photo and
// pass. A series walks its steps from the mildest and stops after a step that fails clearly
// (under three quarters correct in a pass, or anything wrong) or after two failing steps in a
// row: the edge is the last step of the run that holds from the mildest.
#pragma once

#include <opencv2/core.hpp>

#include <cstdio>
#include <string>
#include <vector>

#include "tools/envelope/EnvelopeFactor.h"
#include "tools/envelope/EnvelopeFamily.h"

struct EnvelopeSeries {
  const EnvelopeFamily* family;
  const EnvelopeFactor* factor;
  cv::Size size;
};

struct SweepOptions {
  int photos = 20;                     // per step
  std::vector<std::string> families;   // empty: all
  std::vector<std::string> factors;    // labels; empty: all
  std::vector<cv::Size> sizes{{1920, 1080}, {4032, 3024}};
  int series = -1;                     // only the series of this index in SweepSeries; -1: all
};

std::vector<EnvelopeSeries> SweepSeries(const SweepOptions& options);
// Indices into SweepSeries in the order to hand them to parallel processes.
std::vector<int> SeriesOrder(const SweepOptions& options);

// A step holds when at least 95 % of its photos are located correctly and none wrongly, in
// both passes. Lines: family, size, factor, step, value, photo, pass, verdict, code, paper
// type, detail, command (tab-separated).
void RunSweep(const SweepOptions& options, std::FILE* out);

// At least 95 % of n correct and none wrong.
bool StepHolds(int photos, int correct, int wrong);
