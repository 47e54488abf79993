/*
 * Turns one located photo into text, JSON and PNG files, and a batch of records into a report
 * folder. PhotoJson and PhotoText describe the pass, PadsJson adds the pad colours, and
 * WritePhotoImages saves the pictures and returns their names by kind. WriteHtmlReport takes
 * finished records, whose images entry, if there is one, names files in the same folder.
 * ReportFileStem names the images and the record files alike, so a photo needs the same index in
 * both places for its files to share a prefix.
 */
#include "tools/qorvex/PhotoReport.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "analysis/core/StripVocabulary.h"
#include "tools/qorvex/NumberedRegion.h"
#include "tools/qorvex/PadReading.h"
#include "tools/qorvex/ReportFolder.h"
#include "tools/qorvex/ReportPage.h"

nlohmann::json PhotoJson(const LocatedPhoto& photo) {
  // The pass's colour holds two things: the white reference as blue, green, red in elements 0 to
  // 2, and the result code in element 3.
  const int code = static_cast<int>(photo.pass.colour[3]);
  nlohmann::json points = nlohmann::json::array();
  for (const cv::Point& p : photo.pass.points) points.push_back({p.x, p.y});
  return {
      {"file", photo.path},
      {"roi", {photo.roi.x, photo.roi.y, photo.roi.width, photo.roi.height}},
      {"requestType", photo.requestType},
      {"family", FamilyName(photo.paperType)},
      {"paperType", photo.paperType},
      {"located", photo.paperType != PAPER_ANY},
      {"code", code},
      {"meaning", DescribeResultCode(photo.requestType, photo.paperType, code)},
      {"stripHeight", photo.paperHeight},
      {"score", photo.score},
      {"definition", photo.definition},
      {"paperColor", photo.paperColor},
      {"negative", photo.negative},
      {"whiteReference", {photo.pass.colour[0], photo.pass.colour[1], photo.pass.colour[2]}},
      {"points", points},
      {"seconds", photo.seconds},
  };
}

std::string PhotoText(const LocatedPhoto& photo) {
  const int code = static_cast<int>(photo.pass.colour[3]);
  std::ostringstream out;
  out << photo.path << ": " << (photo.paperType ? FamilyName(photo.paperType) + " located" : "not located") << " (code "
      << code << ": " << DescribeResultCode(photo.requestType, photo.paperType, code) << ")\n";
  out << "  strip height " << photo.paperHeight << ", score " << photo.score << ", definition " << photo.definition
      << ", paper colour " << photo.paperColor << ", negative " << (photo.negative ? "yes" : "no") << "\n";
  out << "  white reference (blue, green, red) " << photo.pass.colour[0] << ", " << photo.pass.colour[1] << ", "
      << photo.pass.colour[2] << "\n";
  out << "  " << photo.pass.points.size() << " points (region coordinates):";
  for (const cv::Point& p : photo.pass.points) out << " (" << p.x << "," << p.y << ")";
  out << "\n";
  return out.str();
}

namespace {

// The shortest decimal that reads back as the same float: 224.86, not 224.86000061035156.
double shortestDecimal(float value) {
  // Widening the float to double would show its rounding error in the JSON. 224.86 is found at 6
  // digits, because casting that decimal back gives the same float. Nine digits tell any two
  // floats apart, so when 8 are too few the plain widened value is returned; a NaN, which equals
  // nothing, ends there too.
  for (int digits = 6; digits < 9; ++digits) {
    const double decimal = std::strtod(cv::format("%.*g", digits, value).c_str(), nullptr);
    if (static_cast<float>(decimal) == value) return decimal;
  }
  return value;
}

}  // namespace

nlohmann::json PadsJson(const LocatedPhoto& photo) {
  // An empty object, not null, so that merging the result into a record adds no keys.
  if (!HasPadsToRead(photo)) return nlohmann::json::object();
  try {
    nlohmann::json pads = nlohmann::json::array();
    for (const PadColour& pad : ReadPadColours(photo).pads)
      pads.push_back({{"at", {pad.at.x, pad.at.y}},
                      {"hue", shortestDecimal(pad.hue)},
                      {"saturation", shortestDecimal(pad.saturation)},
                      {"value", shortestDecimal(pad.value)},
                      {"L", shortestDecimal(pad.lightness)},
                      {"a", shortestDecimal(pad.a)},
                      {"b", shortestDecimal(pad.b)}});
    return {{"pads", pads}};
  } catch (const PadReadError& e) {
    // ReadPadColours throws before it returns any pad, so one unreadable pad costs the whole
    // table: padError comes instead of pads, not beside them.
    return {{"padError", e.what()}};
  }
}

// The path photos/strip 1 (b).jpg at index 4 gives 005-strip_1__b_. The number keeps apart photos
// of the same name from different folders; it is padded to three digits but not cut, so index 999
// gives 1000-.
std::string ReportFileStem(const std::string& photoPath, size_t index) {
  std::string stem = std::filesystem::path(photoPath).stem().string();
  for (char& c : stem) {
    const unsigned char u = static_cast<unsigned char>(c);
    // Bytes from 0x80 up are kept, so UTF-8 letters in a name stay whole. The cast to unsigned
    // matters for this test and for isalnum, which must not be given a negative char.
    if (u < 0x80 && !std::isalnum(u) && c != '.' && c != '_' && c != '+' && c != '-') c = '_';
  }
  return cv::format("%03zu-", index + 1) + stem;
}

namespace {

// Thumbnails fit this box; twice the size they are shown at, for high-density screens.
const cv::Size THUMBNAIL_BOX(192, 144);

void writePng(const std::filesystem::path& file, const cv::Mat& image) {
  if (!cv::imwrite(file.string(), image)) throw std::runtime_error("cannot write " + file.string());
}

cv::Mat thumbnail(const cv::Mat& image) {
  // The tighter side decides and 1.0 prevents enlarging: 3000 x 4000 gives the smaller of 0.064
  // and 0.036, so 108 x 144. The image must not be empty, as its sides are divisors.
  const double scale =
      std::min({1.0, double(THUMBNAIL_BOX.width) / image.cols, double(THUMBNAIL_BOX.height) / image.rows});
  cv::Mat small;
  cv::resize(image, small, cv::Size(), scale, scale, cv::INTER_AREA);
  return small;
}

}  // namespace

// The dispatcher must be the one that located this photo, with no other pass run since, because
// the paper, left, right and white-reference images come from it and not from the photo.
std::map<std::string, std::string> WritePhotoImages(const LocatedPhoto& photo, ImageLocation& dispatcher,
                                                    const std::filesystem::path& dir, size_t index) {
  std::map<std::string, std::string> files;
  const std::string stem = ReportFileStem(photo.path, index);
  // An empty image is skipped and gets no entry in files, so the returned map names only files
  // that were written.
  auto save = [&](const std::string& kind, const cv::Mat& image) {
    if (image.empty()) return;
    const std::string name = stem + "-" + kind + ".png";
    writePng(dir / name, image);
    files[kind] = name;
  };

  cv::Mat annotated;
  cv::cvtColor(photo.pass.located, annotated, cv::COLOR_RGBA2BGR);
  save("annotated", annotated);
  if (!annotated.empty()) save("thumbnail", thumbnail(annotated));
  // Without points the region adds nothing to the annotated photo.
  if (!photo.pass.region.empty() && !photo.pass.points.empty())
    save("region", NumberedRegion(photo.pass.region, photo.pass.points));

  // Images the dispatcher keeps from earlier passes are written only when this pass made them.
  const bool gold = IsColloidalGold(photo.paperType);
  if (photo.paperType == PAPER_DRY_CHEMISTRY || gold) {
    cv::Mat paperBgr;
    cv::cvtColor(dispatcher.GetPaperImg(), paperBgr, cv::COLOR_RGB2BGR);  // stored red first
    save("paper", paperBgr);
  }
  if (gold) {
    save("left", dispatcher.GetLeftImg());
    save("right", dispatcher.GetRightImg());
    save("white-reference", dispatcher.GetWbImg());
  }
  return files;
}

namespace {

// Invalid UTF-8 in a file name becomes U+FFFD instead of failing the whole report.
std::string jsonText(const nlohmann::json& value) {
  return value.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

void writeText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
  // The flush comes before the test because buffered text may fail only when it reaches the disk;
  // the stream's destructor would hide that.
  if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

// The records are taken by value because each is given a json entry along the way for the page to
// use.
void WriteHtmlReport(const std::filesystem::path& dir, std::vector<nlohmann::json> records) {
  const std::string batch = "report.json", page = "index.html";
  std::vector<std::string> written = {batch, page};
  // Written before the loop, so report.json holds the records without their json entries; each
  // photo's own file is likewise written before its entry is added.
  writeText(dir / batch, jsonText(records));
  for (size_t i = 0; i < records.size(); ++i) {
    const std::string name = ReportFileStem(records[i].value("file", ""), i) + ".json";
    writeText(dir / name, jsonText(records[i]));
    records[i]["json"] = name;
    written.push_back(name);
    // The images entry maps kind to file name, and iterating over it gives the names.
    if (records[i].contains("images"))
      for (const nlohmann::json& image : records[i]["images"]) written.push_back(image.get<std::string>());
  }
  writeText(dir / page, RenderReportPage(ReportModel(records, batch)));
  // Last, when the list of names is complete; an error in any write above leaves this step undone.
  ReportFolder::WriteManifest(dir, written);
}
