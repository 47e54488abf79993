// Many location passes of every family in one process, located and not located (including
// passes the image library aborts, GetPosition's -5), as the app runs them one after another.
// After the first few passes the heap in use must come back to the same size and resident
// memory must not creep up. Leaks are reported at exit by LeakSanitizer in the sanitizer
// build, and by valgrind in the leaks.valgrind test.
//
//   leak_growth [--rounds N] [--warm-up N] [--window N] [--no-growth-check] [--every-case]
// Each round is one pass of every family, cycling through its cases; with --every-case each
// round runs every case once (for valgrind, where a pass is slow, and for the short check,
// where every round is the same and so short windows compare like with like). The check
// compares the peaks of the window after the warm-up rounds and of the last window (defaults:
// 10 rounds of warm-up, windows of 100).
#include <malloc.h>
#include <unistd.h>

#include <opencv2/core.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "analysis/dispatch/ImageLocation.h"
#include "analysis/jni/PositionPass.h"
#include "tools/render/SampleCards.h"

#if defined(__SANITIZE_ADDRESS__)
#define QORVEX_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QORVEX_ASAN 1
#endif
#endif

namespace {

// Slack for the allocator's own bookkeeping; a leak of one small record per pass exceeds it
// within the window.
constexpr size_t HEAP_SLACK = size_t{64} * 1024;
constexpr size_t RESIDENT_SLACK = size_t{4} * 1024 * 1024;

struct PassCase {
  std::string name;
  cv::Mat rgba;
  cv::Rect roi;
  int type;
  int passes = 0;
  int located = 0;
  int aborted = 0;
};

size_t heapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

size_t residentBytes() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return static_cast<size_t>(resident) * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// A request type of another family than the card's, so that nothing is located.
int otherFamilyType(const std::string& family) { return family == "eleven-pad" ? 2 : 1; }

std::map<std::string, std::vector<PassCase>> casesByFamily() {
  std::map<std::string, std::vector<PassCase>> cases;
  for (const SampleCard& sample : SampleCards(1)) {
    const RenderedPhoto photo = RenderPhoto(sample.drawing, sample.camera);
    const cv::Size size = photo.bgr.size();
    const cv::Mat rgba = ToRgba(photo.bgr);
    const std::string& family = sample.drawing.family;
    std::vector<PassCase>& list = cases[family];
    list.push_back({sample.name + " automatic", rgba, photo.roi, 0});
    if (sample.drawing.expectedPaperType != PAPER_ANY) {
      list.push_back({sample.name + " request", rgba, photo.roi, sample.drawing.expectedPaperType});
      list.push_back({sample.name + " other family", rgba, photo.roi, otherFamilyType(family)});
      // A region in a corner of the photo, away from the marks.
      list.push_back({sample.name + " corner region", rgba, cv::Rect(0, 0, size.width / 5, size.height / 5), 0});
    } else {
      for (int type : {1, 2, 3, 5, 6})
        list.push_back({sample.name + " request " + std::to_string(type), rgba, photo.roi, type});
      // Passes the image library aborts: a type the dispatcher refuses, a region outside.
      list.push_back({sample.name + " type 4", rgba, photo.roi, 4});
      list.push_back({sample.name + " region outside", rgba, cv::Rect(size.width - 10, 0, 100, 100), 0});
    }
  }
  return cases;
}

void runPass(ImageLocation& dispatcher, PassCase& c) {
  ++c.passes;
  try {
    RunPositionPass(dispatcher, c.rgba, c.roi, c.type, true);
    if (dispatcher.paperType != PAPER_ANY) ++c.located;
  } catch (const cv::Exception&) {
    ++c.aborted;
  }
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 1000, warmUpRounds = 10, windowRounds = 100;
  bool growthCheck = true, everyCase = false;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--rounds") && i + 1 < argc)
      rounds = std::max(1, std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--warm-up") && i + 1 < argc)
      warmUpRounds = std::max(0, std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--window") && i + 1 < argc)
      windowRounds = std::max(1, std::atoi(argv[++i]));
    else if (!std::strcmp(argv[i], "--no-growth-check"))
      growthCheck = false;
    else if (!std::strcmp(argv[i], "--every-case"))
      everyCase = true;
  }
#ifdef QORVEX_ASAN
  growthCheck = false;  // the sanitizer's allocator keeps freed blocks aside; LeakSanitizer decides
#endif
  if (rounds < warmUpRounds + 2 * windowRounds) growthCheck = false;

  // Every large image its own mapping, given back when freed: resident memory then follows the
  // images alive instead of the allocator's adaptive threshold.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  auto cases = casesByFamily();
  ImageLocation dispatcher;
  size_t earlyHeap = 0, lateHeap = 0, earlyResident = 0, lateResident = 0;
  std::printf("%8s %14s %14s\n", "round", "heap in use", "resident");
  for (int round = 1; round <= rounds; ++round) {
    // One pass of every family per round, cycling through the family's cases.
    for (auto& family : cases) {
      std::vector<PassCase>& list = family.second;
      if (everyCase)
        for (PassCase& c : list) runPass(dispatcher, c);
      else
        runPass(dispatcher, list[static_cast<size_t>(round - 1) % list.size()]);
    }
    const size_t heap = heapInUse(), resident = residentBytes();
    if (round > warmUpRounds && round <= warmUpRounds + windowRounds) {
      earlyHeap = std::max(earlyHeap, heap);
      earlyResident = std::max(earlyResident, resident);
    }
    if (round > rounds - windowRounds) {
      lateHeap = std::max(lateHeap, heap);
      lateResident = std::max(lateResident, resident);
    }
    if (round <= 5 || round % windowRounds == 0 || round == rounds)
      std::printf("%8d %11.2f MB %11.2f MB\n", round, heap / 1048576.0, resident / 1048576.0);
  }

  std::printf("\n%-48s %8s %8s %8s\n", "case", "passes", "located", "aborted");
  for (const auto& family : cases)
    for (const PassCase& c : family.second)
      std::printf("%-48s %8d %8d %8d\n", (family.first + ": " + c.name).c_str(), c.passes, c.located, c.aborted);

  if (!growthCheck) {
    std::printf("\n%d rounds; growth not checked\n", rounds);
    return 0;
  }
  const bool heapSteady = lateHeap <= earlyHeap + HEAP_SLACK;
  const bool residentSteady = lateResident <= earlyResident + RESIDENT_SLACK;
  std::printf("\nheap in use, peak of rounds %d-%d: %.2f MB; of the last %d rounds: %.2f MB (%s)\n", warmUpRounds + 1,
              warmUpRounds + windowRounds, earlyHeap / 1048576.0, windowRounds, lateHeap / 1048576.0,
              heapSteady ? "steady" : "GROWS");
  std::printf("resident, peak of rounds %d-%d: %.2f MB; of the last %d rounds: %.2f MB (%s)\n", warmUpRounds + 1,
              warmUpRounds + windowRounds, earlyResident / 1048576.0, windowRounds, lateResident / 1048576.0,
              residentSteady ? "steady" : "GROWS");
  return heapSteady && residentSteady ? 0 : 1;
}
