// Photos in which there is nothing to locate: every family must fail, in every request.
#include "tests/e2e/E2eCase.h"

#include <opencv2/imgproc.hpp>

namespace {

CardDrawing clutterCard() {
  CardDrawing drawing = BlankCard(cv::Size(900, 500));
  cv::RNG rng(7);
  // Muted shapes and text, nothing saturated enough for a locator mark.
  for (int i = 0; i < 25; ++i) {
    // One draw per statement: the order in which arguments are evaluated differs between
    // compilers (arm64 goes left to right); y first keeps the photos as they were made.
    const int y = rng.uniform(20, 480);
    const cv::Point p(rng.uniform(20, 880), y);
    const int grey = rng.uniform(60, 200);
    cv::circle(drawing.card, p, rng.uniform(3, 20), cv::Scalar(grey, grey, grey + 10), cv::FILLED, cv::LINE_AA);
  }
  cv::putText(drawing.card, "LOT 2026-12 EXP 2028-12", cv::Point(40, 460), cv::FONT_HERSHEY_SIMPLEX, 1.0,
              cv::Scalar(40, 40, 40), 2, cv::LINE_AA);
  return drawing;
}

std::vector<E2eCase> noStripCases() {
  std::vector<E2eCase> cases;
  const struct {
    const char* name;
    cv::Size size;
  } sizes[] = {{"640x480", {640, 480}}, {"1920x1080", {1920, 1080}}};
  for (const auto& s : sizes) {
    for (int request : {0, 1, 2, 3, 5, 6}) {
      for (bool clutter : {false, true}) {
        E2eCase c;
        c.group = clutter ? "none/clutter" : "none/blank";
        c.name = c.group + "/" + s.name + "/request" + std::to_string(request);
        c.drawing = clutter ? clutterCard() : BlankCard(cv::Size(900, 500));
        c.camera.photoSize = s.size;
        c.camera.cardScale = 0.6 * s.size.width / 900.0;
        c.camera.tiltDegrees = 3;
        c.camera.noiseSigma = 2;
        c.requestType = request;
        c.expectedPaperType = PAPER_ANY;
        c.writeForJvm = s.size.width == 640 && request == 0;
        cases.push_back(c);
      }
    }
  }
  return cases;
}

const E2eRegistration registration({{"none/blank", 12, 0}, {"none/clutter", 12, 0}}, noStripCases);

}  // namespace
