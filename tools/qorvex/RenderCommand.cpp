// A synthetic photo from the project's renderer, with its ground truth as JSON beside it.
#include <opencv2/imgcodecs.hpp>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "tools/qorvex/CommandLine.h"
#include "tools/qorvex/Commands.h"
#include "tools/render/SampleAtSize.h"

namespace {

// The separator goes in front of every name but the first, so the list carries no trailing comma.
std::string knownNames() {
  std::string names;
  for (const std::string& n : SampleCardNames()) names += (names.empty() ? "" : ", ") + n;
  return names;
}

// A mistake in the name is the command line's (exit 2); a folder that is not there is not.
void checkWritable(const std::filesystem::path& out) {
  std::string extension = out.extension().string();
  // Only this copy is lowered, so "A.PNG" passes and the file keeps its spelling. The cast to
  // unsigned char is needed because tolower is undefined for negative char values.
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (extension != ".png" && extension != ".jpg" && extension != ".jpeg")
    throw UsageError("--out " + out.string() + ": the name must end in .png or .jpg");
  const std::filesystem::path folder = out.parent_path();
  std::error_code ec;
  // A bare name such as "card.png" has an empty parent and means the current folder, so it skips
  // the test. With ec the test does not throw: a folder that cannot be examined counts as absent.
  if (!folder.empty() && !std::filesystem::is_directory(folder, ec))
    throw std::runtime_error("cannot write " + out.string() + ": there is no folder " + folder.string());
}

}  // namespace

int RunRender(const std::vector<std::string>& words) {
  const CommandLine line = CommandLine::Parse(words, {"list"}, {"seed", "size", "tilt", "tint", "out"});
  // Answered before any other check, so --list needs neither a card name nor --out.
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
    // An unknown name is the user's mistake, so it is turned into a UsageError that lists the
    // valid ones.
    throw UsageError(std::string(e.what()) + " (known: " + knownNames() + ")");
  }
  if (line.Has("size")) {
    const std::string size = line.Get("size");
    // "1920x1080" splits at index 4 into "1920" and "1080". Only a lower-case x separates the
    // sides.
    const size_t x = size.find('x');
    if (x == std::string::npos) throw UsageError("--size WxH: for example 1920x1080");
    const int width = ParseInt(size.substr(0, x), "--size width");
    const int height = ParseInt(size.substr(x + 1), "--size height");
    if (width < 64 || height < 64 || width > 10000 || height > 10000)
      throw UsageError("--size WxH: each side between 64 and 10000 pixels");
    // This replaces the whole camera, so it comes before tilt and tint: set earlier, they would
    // depend on what CameraAtSize keeps.
    sample.camera = CameraAtSize(sample.camera, cv::Size(width, height));
  }
  if (line.Has("tilt")) sample.camera.tiltDegrees = ParseNumbers(line.Get("tilt"), "--tilt", 1)[0];
  if (line.Has("tint")) {
    const std::vector<double> tint =
        ParseNumbers(line.Get("tint"), "--tint GAIN_B,GAIN_G,GAIN_R (gains of blue, green, red, e.g. 0.9,1,1.15)", 3);
    // 0 is refused and 4 is accepted.
    for (double g : tint)
      if (g <= 0 || g > 4) throw UsageError("--tint: gains between 0 and 4");
    sample.camera.tint = cv::Vec3d(tint[0], tint[1], tint[2]);
  }

  const std::filesystem::path out = line.Get("out");
  // Checked before rendering, so a bad path costs no render.
  checkWritable(out);
  const RenderedPhoto photo = RenderPhoto(sample.drawing, sample.camera);
  bool written = false;
  try {
    // imwrite can fail by returning false or by throwing; both end in the same error below.
    written = cv::imwrite(out.string(), photo.bgr);
  } catch (const cv::Exception&) {
  }
  if (!written) throw std::runtime_error("cannot write " + out.string());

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
  // A negative x marks a photo without a white reference; the key is then left out of the JSON.
  if (photo.whiteReference.x >= 0) truth["whiteReference"] = {photo.whiteReference.x, photo.whiteReference.y};
  std::filesystem::path truthFile = out;
  // "card.png" gives "card.json", so card.png and card.jpg in one folder share a single truth
  // file.
  truthFile.replace_extension(".json");
  std::ofstream truthOut(truthFile);
  truthOut << truth.dump(2) << "\n";
  // The flush brings out buffered write errors, and the stream also still holds a failed open.
  if (!truthOut.flush()) throw std::runtime_error("cannot write " + truthFile.string());
  std::cout << out.string() << "\n" << truthFile.string() << "\n";
  return 0;
}
