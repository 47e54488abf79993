// Peak resident memory of one location pass, measured in a fresh process so that nothing the
// benchmarks allocated before counts: this program runs itself again with --peak.
#pragma once

#include <opencv2/core.hpp>

#include <string>

// In the fresh process: renders the photo, then reports on stdout the peak resident memory of
// two passes (after one request of the card's own type) over the resident memory before them,
// in bytes. Today's measure (countKept false) fixes a small mmap threshold itself and counts
// from a caller's matrix and a dispatcher that exist already; with countKept the allocator is
// left as the environment set it and everything the pass needs beyond the photo counts: the
// caller's matrix, the working image and whatever the dispatcher keeps.
int MeasurePeakInThisProcess(const std::string& card, cv::Size size, int paperType, bool countKept);

// From the benchmark process: runs the measurement above in a fresh process; -1 on failure.
double PeakOfPass(const char* self, const std::string& card, cv::Size size, int paperType, bool countKept);
