// Writes the seed corpus of every fuzz target: rendered photos of every sample card, the pads
// and white references they carry, the colour feature vectors measured there, and matrices
// of every packed type filled from the photos.
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/fuzz/ConvertersInput.h"
#include "tests/fuzz/FuzzPhoto.h"
#include "tests/fuzz/FuzzScene.h"
#include "tests/fuzz/GradingInput.h"
#include "tests/fuzz/PadColoursInput.h"
#include "tests/fuzz/PositionRequest.h"
#include "tools/render/SampleAtSize.h"

namespace fs = std::filesystem;

namespace {

// Small enough to fuzz quickly, large enough for the locators' size limits.
constexpr int SEED_WIDTH = 960;
constexpr int RAW_SEED_WIDTH = 160;
constexpr int ITEMS = 11;

void write(const fs::path& dir, const std::string& name, const std::vector<uint8_t>& bytes) {
  fs::create_directories(dir);
  std::ofstream(dir / name, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

RenderedPhoto renderSmall(const SampleCard& sample) {
  const cv::Size size = sample.camera.photoSize;
  const double f = std::min(1.0, static_cast<double>(SEED_WIDTH) / size.width);
  return RenderSampleAt(sample, cv::Size(cvRound(size.width * f), cvRound(size.height * f)));
}

// B, G, R, H (full circle), S, V, L, a, b, u, v of the 10 x 10 patch around a point, each the
// mean of its 8-bit conversion.
std::vector<double> featureVector(const cv::Mat& bgr, cv::Point2d centre) {
  const cv::Rect patch =
      cv::Rect(cvRound(centre.x) - 5, cvRound(centre.y) - 5, 10, 10) & cv::Rect(0, 0, bgr.cols, bgr.rows);
  const cv::Mat sample = bgr(patch);
  cv::Mat hsv, lab, luv;
  cv::cvtColor(sample, hsv, cv::COLOR_BGR2HSV_FULL);
  cv::cvtColor(sample, lab, cv::COLOR_BGR2Lab);
  cv::cvtColor(sample, luv, cv::COLOR_BGR2Luv);
  const cv::Scalar m = cv::mean(sample), h = cv::mean(hsv), l = cv::mean(lab), u = cv::mean(luv);
  return {m[0], m[1], m[2], h[0], h[1], h[2], l[0], l[1], l[2], u[1], u[2]};
}

void positionSeeds(const fs::path& dir, const SampleCard& sample, const RenderedPhoto& photo) {
  std::vector<uint8_t> automatic, request;
  AppendRequest(automatic, 0, false, photo.roi, photo.bgr.size());
  AppendEncodedPhoto(automatic, photo.bgr, ".jpg");
  write(dir, sample.name + "-automatic", automatic);
  AppendRequest(request, sample.drawing.expectedPaperType, true, photo.roi, photo.bgr.size());
  AppendEncodedPhoto(request, photo.bgr, ".jpg");
  write(dir, sample.name + "-request", request);
  // Raw pixels of a small photo, which mutations change directly.
  cv::Mat small;
  cv::resize(photo.bgr, small, cv::Size(RAW_SEED_WIDTH, photo.bgr.rows * RAW_SEED_WIDTH / photo.bgr.cols), 0, 0,
             cv::INTER_AREA);
  const double f = static_cast<double>(small.cols) / photo.bgr.cols;
  const cv::Rect roi(cvFloor(photo.roi.x * f), cvFloor(photo.roi.y * f), cvFloor(photo.roi.width * f),
                     cvFloor(photo.roi.height * f));
  std::vector<uint8_t> raw;
  AppendRequest(raw, 0, false, roi, small.size());
  AppendRawPhoto(raw, small);
  write(dir, sample.name + "-raw", raw);
}

// Every card of the scenes, clean, requested as its own type (the automatic pass is one byte
// away); the capture target's inputs start with their form byte (0: a scene).
void sceneSeeds(const fs::path& dir, const fs::path& captureDir) {
  for (int card = 0; card < SceneCards(); ++card) {
    std::vector<uint8_t> scene;
    AppendScene(scene, card);
    const std::string name = "card" + std::to_string(card);
    write(dir, name, scene);
    scene.insert(scene.begin(), 0);
    write(captureDir, name, scene);
  }
}

void padColourSeeds(const fs::path& dir, const SampleCard& sample, const RenderedPhoto& photo) {
  std::vector<cv::Point> points;
  for (const cv::Point2d& p : photo.pads) points.emplace_back(cvRound(p.x), cvRound(p.y));
  if (photo.whiteReference.x >= 0)
    points.emplace_back(cvRound(photo.whiteReference.x), cvRound(photo.whiteReference.y));
  // Sixteen columns at most: the first pads and the reference.
  if (points.size() > PAD_POINT_COLUMNS) points.erase(points.begin() + (PAD_POINT_COLUMNS - 1), points.end() - 1);
  std::vector<uint8_t> seed;
  AppendPadColoursShapes(seed, points);
  AppendEncodedPhoto(seed, photo.bgr, ".jpg");
  write(dir, sample.name, seed);
}

void gradingSeeds(const fs::path& dir, const SampleCard& sample, const RenderedPhoto& photo) {
  const cv::Point2d reference =
      photo.whiteReference.x >= 0 ? photo.whiteReference : cv::Point2d(photo.roi.x + 5, photo.roi.y + 5);
  const std::vector<double> white = featureVector(photo.bgr, reference);
  for (size_t i = 0; i < photo.pads.size(); ++i) {
    const std::vector<double> pad = featureVector(photo.bgr, photo.pads[i]);
    const int item = static_cast<int>(i % ITEMS);
    const std::string name = sample.name + "-pad" + std::to_string(i);
    std::vector<uint8_t> extended;
    AppendGradingCall(extended, GradingFunction::GRADE_PAD_EXTENDED, item);
    for (double v : pad) AppendValue(extended, v);
    for (double v : white) AppendValue(extended, v);
    write(dir, name + "-newcal", extended);
    // Cal reads the eight-feature vectors B, G, R, L, a, b, u, v.
    std::vector<uint8_t> cal;
    AppendGradingCall(cal, GradingFunction::GRADE_PAD, item);
    for (const std::vector<double>* v : {&pad, &white})
      for (int f : {0, 1, 2, 6, 7, 8, 9, 10}) AppendValue(cal, (*v)[f]);
    write(dir, name + "-cal", cal);
    std::vector<uint8_t> similarity;
    AppendGradingCall(similarity, GradingFunction::COLOUR_SIMILARITY, 1 + static_cast<int>(i % 4));
    for (int f = 0; f < 3; ++f) AppendValue(similarity, pad[f]);
    write(dir, name + "-calt", similarity);
  }
  if (photo.pads.size() >= 12) {
    std::vector<uint8_t> water;
    AppendGradingCall(water, GradingFunction::WATER, 0);
    for (int channel = 0; channel < 3; ++channel)
      for (int i = 0; i < 12; ++i) AppendValue(water, featureVector(photo.bgr, photo.pads[i])[channel]);
    write(dir, sample.name + "-water", water);
  }
  std::vector<uint8_t> correlation;
  AppendGradingCall(correlation, GradingFunction::CORRELATION, 11);
  const std::vector<double> inside =
      featureVector(photo.bgr, cv::Point2d(photo.roi.x + photo.roi.width / 2.0, photo.roi.y + photo.roi.height / 2.0));
  for (double v : inside) AppendValue(correlation, v);
  for (double v : white) AppendValue(correlation, v);
  write(dir, sample.name + "-correlation", correlation);
}

// One packed matrix of every element type of the converters, filled from the photo's middle row.
void converterSeeds(const fs::path& dir, const SampleCard& sample, const RenderedPhoto& photo) {
  const int types[] = {CV_32SC1, CV_32FC1, CV_64FC1, CV_8UC1,  CV_8SC1,  CV_32SC2, CV_32FC2,  CV_64FC2,
                       CV_32SC3, CV_32FC3, CV_64FC3, CV_32SC4, CV_64FC4, CV_32FC4, CV_32FC(6)};
  const cv::Mat row = photo.bgr.row(photo.bgr.rows / 2).reshape(1, 1);
  for (int type : types) {
    const int rows = 16, channels = CV_MAT_CN(type);
    cv::Mat values;
    row.colRange(0, rows * channels).convertTo(values, CV_MAT_DEPTH(type));
    const cv::Mat packed = values.reshape(channels, rows);
    std::vector<uint8_t> seed;
    AppendConvertersCase(seed, packed, type == CV_32SC2 ? 3 : 1);
    write(dir, sample.name + "-type" + std::to_string(type), seed);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_DIR\n", argv[0]);
    return 2;
  }
  const fs::path out(argv[1]);
  fs::remove_all(out);
  int cards = 0;
  for (const SampleCard& sample : SampleCards(1)) {
    const RenderedPhoto photo = renderSmall(sample);
    positionSeeds(out / "position_files", sample, photo);
    padColourSeeds(out / "pad_colours", sample, photo);
    gradingSeeds(out / "grading", sample, photo);
    converterSeeds(out / "converters", sample, photo);
    ++cards;
  }
  sceneSeeds(out / "position", out / "capture");
  std::printf("seed corpora of %d sample cards written to %s\n", cards, out.string().c_str());
  return 0;
}
