// A synthetic photo from the project's renderer, with its ground truth as JSON beside it.
#include <opencv2/imgcodecs.hpp>

#include <filesystem>
#include <fstream>
#include <iostream>

#include <nlohmann/json.hpp>

#include "tools/qorvex/CommandLine.h"
#include "tools/qorvex/Commands.h"
#include "tools/render/SampleAtSize.h"

namespace {

std::string knownNames() {
  std::string names;
  for (const std::string& n : SampleCardNames()) names += (names.empty() ? "" : ", ") + n;
  return names;
}

}  // namespace

int RunRender(const std::vector<std::string>& words) {
  const CommandLine line = CommandLine::Parse(words, {"list"}, {"seed", "size", "tilt", "tint", "out"});
  if (line.Has("list")) {
    for (const SampleCard& sample : SampleCards()) std::cout << sample.name << " " << sample.requestType << "\n";
    return 0;
  }
  if (line.positional.size() != 1) throw UsageError("render needs one card name: " + knownNames());
  if (!line.Has("out")) throw UsageError("render needs --out FILE (.png or .jpg)");
  const int seed = line.Has("seed") ? ParseInt(line.Get("seed"), "--seed") : 1;
  SampleCard sample;
  try {
    sample = FindSampleCard(line.positional[0], static_cast<uint64_t>(seed));
  } catch (const std::invalid_argument& e) {
    throw UsageError(std::string(e.what()) + " (known: " + knownNames() + ")");
  }
  if (line.Has("size")) {
    const std::string size = line.Get("size");
    const size_t x = size.find('x');
    if (x == std::string::npos) throw UsageError("--size WxH: for example 1920x1080");
    const int width = ParseInt(size.substr(0, x), "--size width");
    const int height = ParseInt(size.substr(x + 1), "--size height");
    if (width < 64 || height < 64 || width > 10000 || height > 10000)
      throw UsageError("--size WxH: each side between 64 and 10000 pixels");
    sample.camera = CameraAtSize(sample.camera, cv::Size(width, height));
  }
  if (line.Has("tilt")) sample.camera.tiltDegrees = ParseNumbers(line.Get("tilt"), "--tilt", 1)[0];
  if (line.Has("tint")) {
    const std::vector<double> tint = ParseNumbers(line.Get("tint"), "--tint B,G,R (gains, e.g. 0.9,1,1.15)", 3);
    for (double g : tint)
      if (g <= 0 || g > 4) throw UsageError("--tint: gains between 0 and 4");
    sample.camera.tint = cv::Vec3d(tint[0], tint[1], tint[2]);
  }

  const RenderedPhoto photo = RenderPhoto(sample.drawing, sample.camera);
  const std::filesystem::path out = line.Get("out");
  if (!cv::imwrite(out.string(), photo.bgr)) throw UsageError("cannot write " + out.string() + " (use .png or .jpg)");

  nlohmann::json pads = nlohmann::json::array();
  for (const cv::Point2d& p : photo.pads) pads.push_back({p.x, p.y});
  nlohmann::json truth = {
      {"card", sample.name},
      {"family", sample.drawing.family},
      {"expectedPaperType", sample.drawing.expectedPaperType},
      {"requestType", sample.requestType},
      {"size", {photo.bgr.cols, photo.bgr.rows}},
      {"roi", {photo.roi.x, photo.roi.y, photo.roi.width, photo.roi.height}},
      {"pads", pads},
  };
  if (photo.whiteReference.x >= 0) truth["whiteReference"] = {photo.whiteReference.x, photo.whiteReference.y};
  std::filesystem::path truthFile = out;
  truthFile.replace_extension(".json");
  std::ofstream(truthFile) << truth.dump(2) << "\n";
  std::cout << out.string() << "\n" << truthFile.string() << "\n";
  return 0;
}
