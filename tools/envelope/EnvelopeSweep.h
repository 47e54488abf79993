// Sweeps each factor alone for each family and photo size, and writes one line per photo and
// pass. The steps are searched, not walked: the most severe first, then the mildest, then
// halving between a step that holds and one that fails, so that a series costs one to four
// steps; the result is the edge if the share located correctly falls as the factor grows.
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
  int shard = 0, shards = 1;           // this process sweeps every shards-th series
};

std::vector<EnvelopeSeries> SweepSeries(const SweepOptions& options);

// A step holds when at least 95 % of its photos are located correctly and none wrongly, in
// both passes. Lines: family, size, factor, step, value, photo, pass, verdict, code, paper
// type, detail, command (tab-separated).
void RunSweep(const SweepOptions& options, std::FILE* out);

// At least 95 % of n correct and none wrong.
bool StepHolds(int photos, int correct, int wrong);
