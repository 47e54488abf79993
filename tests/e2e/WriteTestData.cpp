// Renders the cases marked for the Java tests into a folder: NAME.png and NAME.txt (the
// request and the expected result, one key=value per line; points in region coordinates).
#include <opencv2/imgcodecs.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tests/e2e/E2eCase.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
    return 2;
  }
  const std::filesystem::path dir(argv[1]);
  std::filesystem::remove_all(dir);  // no photo of a case that no longer exists
  std::filesystem::create_directories(dir);
  int written = 0;
  for (const E2eCase& c : AllCases()) {
    if (!c.writeForJvm) continue;
    std::string name = c.name;
    for (char& ch : name)
      if (ch == '/') ch = '_';
    const RenderedPhoto photo = RenderPhoto(c.drawing, c.camera);
    cv::imwrite((dir / (name + ".png")).string(), photo.bgr);
    std::ofstream out(dir / (name + ".txt"));
    out << "request=" << c.requestType << "\n";
    out << "roi=" << photo.roi.x << "," << photo.roi.y << "," << photo.roi.width << "," << photo.roi.height << "\n";
    out << "expectedPaperType=" << c.expectedPaperType << "\n";
    if (c.checkCode) out << "expectedCode=" << c.expectedCode << "\n";
    out << "tolerance=" << c.padTolerance << "\n";
    out << "growth=" << c.padToleranceGrowth << "\n";
    out << "points=";
    std::vector<cv::Point2d> points = photo.pads;
    if (photo.whiteReference.x >= 0) points.push_back(photo.whiteReference);
    for (size_t i = 0; i < points.size(); ++i)
      out << (i ? ";" : "") << points[i].x - photo.roi.x << "," << points[i].y - photo.roi.y;
    out << "\n";
    ++written;
  }
  std::printf("%d photos written to %s\n", written, dir.string().c_str());
  return 0;
}
