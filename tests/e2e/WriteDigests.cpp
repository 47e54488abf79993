// Writes everything every end-to-end case returns, as one line per pass: type, code, colour,
// points, the scalars the accessors report and a digest of every image a caller can copy out.
// Each case runs with drawing off and on in a fresh dispatcher, then through one dispatcher that
// sees every case in turn, as the app's global one does, as requested and automatically. Two builds that write the same
// file return the same results; a change meant only to make passes faster is checked this way:
//
//   e2e_digests before.txt   (old build)      e2e_digests after.txt   (new build)
//   diff before.txt after.txt
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "tests/e2e/E2eCase.h"

namespace {

// FNV-1a over the size, type and pixels; an empty image is "-".
std::string digest(const cv::Mat& image) {
  if (image.empty()) return "-";
  std::uint64_t hash = 1469598103934665603ULL;
  const auto add = [&hash](const uchar* bytes, size_t count) {
    for (size_t i = 0; i < count; ++i) hash = (hash ^ bytes[i]) * 1099511628211ULL;
  };
  const int header[] = {image.rows, image.cols, image.type()};
  add(reinterpret_cast<const uchar*>(header), sizeof header);
  for (int y = 0; y < image.rows; ++y) add(image.ptr(y), image.cols * image.elemSize());
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

void writePass(std::FILE* out, const std::string& label, ImageLocation& loc, const PositionPassResult& pass) {
  WritePassResult(out, label, loc, pass);
  std::fprintf(out, " score=%d height=%d paperColour=%d negative=%d definition=%.17g", loc.score, loc.paperHeight,
               loc.GetPaperColor(), loc.IsNegative() ? 1 : 0, loc.GetDefinition());
  std::fprintf(out, " located=%s region=%s paper=%s left=%s right=%s wb=%s\n", digest(pass.located).c_str(),
               digest(pass.region).c_str(), digest(loc.GetPaperImg()).c_str(), digest(loc.GetLeftImg()).c_str(),
               digest(loc.GetRightImg()).c_str(), digest(loc.GetWbImg()).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FILE\n", argv[0]);
    return 2;
  }
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::fopen(argv[1], "w"), std::fclose);
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  ImageLocation shared;
  for (const E2eCase& c : AllCases()) {
    const RenderedPhoto photo = RenderPhoto(c.drawing, c.camera);
    const cv::Mat rgba = ToRgba(photo.bgr);
    for (bool draw : {false, true}) {
      ImageLocation fresh;
      writePass(out.get(), c.name + (draw ? " drawn" : ""), fresh,
                RunPositionPass(fresh, rgba, photo.roi, c.requestType, draw));
    }
    writePass(out.get(), c.name + " shared", shared, RunPositionPass(shared, rgba, photo.roi, c.requestType, true));
    // And the automatic pass, which tries every family in turn.
    for (bool draw : {false, true})
      writePass(out.get(), c.name + (draw ? " automatic drawn" : " automatic"), shared,
                RunPositionPass(shared, rgba, photo.roi, 0, draw));
  }
  return 0;
}
