// Peak resident memory of one location pass, measured in a fresh process so that nothing the
// benchmarks allocated before counts: this program runs itself again with --peak.
#pragma once

#include <opencv2/core.hpp>

#include <string>

// In the fresh process: renders the photo, then reports on stdout the peak resident memory of
// two passes (after one request of the card's own type) over the resident memory before them,
// in bytes.
int MeasurePeakInThisProcess(const std::string& card, cv::Size size, int paperType);

// From the benchmark process: runs the measurement above in a fresh process; -1 on failure.
double PeakOfPass(const char* self, const std::string& card, cv::Size size, int paperType);
