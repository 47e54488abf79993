// Sweeps each factor alone for each family and photo size, and writes one line per photo and
// pass. A series walks its steps from the mildest and stops after a step that fails clearly
// (under three quarters correct in a pass, or anything wrong) or after two failing steps in a
// row; the envelope is the first run of steps that hold (HeldSteps). The factors' neutral
// first steps share one set of unchanged photos per family and size, swept as a job of its own.
#pragma once

#include <opencv2/core.hpp>

#include <cstdio>
#include <map>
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
  int photos = 20;                    // per step
  std::vector<std::string> families;  // empty: all
  std::vector<std::string> factors;   // labels; empty: all
  std::vector<cv::Size> sizes{{1920, 1080}, {4032, 3024}};
  int series = -1;  // only the job of this index in SweepJobs; -1: all
  // Run alone, a series of a factor with a neutral first step takes that step's counts from
  // these files of the unchanged photos' lines (none: as if it held). A whole sweep in one
  // process carries them itself.
  std::vector<std::string> unchangedResults;
};

// Each selected factor per family and size.
std::vector<EnvelopeSeries> SweepSeries(const SweepOptions& options);
// What a sweep runs: the series, and ahead of each family's the unchanged photos (factor
// UnchangedFactor()) when a selected factor starts neutral.
std::vector<EnvelopeSeries> SweepJobs(const SweepOptions& options);
// Indices into SweepJobs in the order to hand them to parallel processes: the unchanged photos'
// jobs, or the series (which may read the former's lines).
std::vector<int> SeriesOrder(const SweepOptions& options, bool unchangedPhotos);

// A step holds when at least 95 % of its photos are located correctly and none wrongly, in
// both passes. Lines: family, size, factor, step, value, photo, pass, verdict, code, paper
// type, detail, command (tab-separated).
void RunSweep(const SweepOptions& options, std::FILE* out);

// At least 95 % of n correct and none wrong.
bool StepHolds(int photos, int correct, int wrong);

// The envelope along one factor: the first run of steps that hold, by step index. It starts at
// the mildest step for most factors; scale's mildest, a card across most of the photo, can be
// too close for a family that holds further away.
struct HeldSteps {
  int first = -1, last = -1;  // -1: no step holds

  bool Contains(int step) const { return first >= 0 && step >= first && step <= last; }
  // From whether each step swept holds, by step index.
  static HeldSteps Of(const std::map<int, bool>& holds);
};
