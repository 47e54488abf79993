#include "bench/PeakMemory.h"

#include <malloc.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "analysis/dispatch/ImageLocation.h"
#include "analysis/jni/PositionPass.h"
#include "bench/BenchPhotos.h"

namespace {

// A field of /proc/self/status in bytes (VmRSS, VmHWM).
long statusBytes(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(field + ":", 0) == 0) return std::stol(line.substr(field.size() + 1)) * 1024;
  return -1;
}

}  // namespace

int MeasurePeakInThisProcess(const std::string& card, cv::Size size, int paperType, bool countKept) {
  // A fixed threshold: every large image is its own mapping, returned when freed, so resident
  // memory follows the images alive (the default threshold grows and keeps freed images).
  if (!countKept) mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  const BenchPhoto photo = RenderBenchPhoto(card, size);
  ImageLocation dispatcher;
  // The caller's matrix that receives the located picture, as the app holds it.
  cv::Mat destination;
  const auto makeDestination = [&] { destination = cv::Mat(photo.rgba.size(), CV_8UC4, cv::Scalar::all(0)); };
  if (!countKept) makeDestination();
  const auto pass = [&](int type) {
    WriteLocated(LocatePosition(dispatcher, photo.rgba, photo.roi, type, false).located, destination);
  };
  malloc_trim(0);
  const long before = statusBytes("VmRSS");
  if (countKept) makeDestination();
  // As in the benchmark, a request of the card's own type first.
  if (photo.requestType != PAPER_ANY) pass(photo.requestType);
  std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
  for (int round = 0; round < 2; ++round) pass(paperType);
  const long peak = statusBytes("VmHWM");
  std::printf("%ld\n", peak - before);
  return 0;
}

double PeakOfPass(const char* self, const std::string& card, cv::Size size, int paperType, bool countKept) {
  std::ostringstream command;
  command << "'" << self << "' " << (countKept ? "--peak-kept" : "--peak") << " '" << card << "' " << size.width << " "
          << size.height << " " << paperType;
  FILE* pipe = popen(command.str().c_str(), "r");
  if (!pipe) return -1;
  long bytes = -1;
  if (std::fscanf(pipe, "%ld", &bytes) != 1) bytes = -1;
  return pclose(pipe) == 0 ? static_cast<double>(bytes) : -1;
}
