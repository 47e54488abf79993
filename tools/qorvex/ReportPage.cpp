/*
 * Turns the records of a batch into one HTML page in two steps. ReportModel orders the records by
 * status and builds a JSON model of display strings, taking the family-dependent parts from
 * ReportSections. RenderReportPage converts that model to Mustache data and fills the template. A
 * false value or an empty list hides its section in the template, which is how absent images, pads
 * and links are dropped. The code keeps no state between calls.
 */
#include "tools/qorvex/ReportPage.h"

#include <kainjow/mustache.hpp>
#include <opencv2/core.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "analysis/core/StripVocabulary.h"
#include "tools/qorvex/PadReading.h"
#include "tools/qorvex/ReportSections.h"
#include "tools/qorvex/ReportTemplate.h"

using nlohmann::json;

namespace {

// The order matters: ReportModel sorts by these values, so errors come first on the page, and uses
// them as indexes into its counts.
enum class Status { error, notLocated, located };

// An "error" key wins over "located", and a record without "located" counts as not located.
Status statusOf(const json& record) {
  if (record.contains("error")) return Status::error;
  return record.value("located", false) ? Status::located : Status::notLocated;
}

const char* statusClass(Status s) {
  switch (s) {
    case Status::error: return "error";
    case Status::notLocated: return "not-located";
    default: return "located";
  }
}

const char* statusText(Status s) {
  switch (s) {
    case Status::error: return "could not be analysed";
    case Status::notLocated: return "not located";
    default: return "located";
  }
}

// A relative URL of a file in the report's folder: every byte outside the unreserved
// characters is percent-encoded, so that '#', '?', '%' or non-ASCII bytes in a name still
// name the file.
std::string fileUrl(const std::string& name) {
  static const char* hex = "0123456789ABCDEF";
  std::string url;
  // The bytes are read as unsigned so that the shift below gives an index from 0 to 15. '#' is
  // 0x23 and becomes "%23"; a UTF-8 é is two bytes and becomes "%C3%A9". A slash is encoded too,
  // so this suits a plain file name, not a path.
  for (unsigned char c : name) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      url += static_cast<char>(c);
    } else {
      url += '%';
      url += hex[c >> 4];
      url += hex[c & 15];
    }
  }
  return url;
}

std::string fixed(double value, int decimals) { return cv::format("%.*f", decimals, value); }

// Arguments come in OpenCV's blue, green, red order and leave in CSS order: (10, 20, 300) gives
// "rgb(255,20,10)", since values are clamped before rounding.
std::string cssColour(double blue, double green, double red) {
  auto channel = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0))); };
  return cv::format("rgb(%d,%d,%d)", channel(red), channel(green), channel(blue));
}

// "href" is encoded for the link, while "file" stays as it is for display.
json linkModel(const std::string& file) { return {{"href", fileUrl(file)}, {"file", file}}; }

json imageModel(const std::string& file, const std::string& alt) {
  json image = linkModel(file);
  image["alt"] = alt;
  return image;
}

std::string cutoutLabel(const std::string& kind) {
  if (kind == "paper") return "paper (the straightened strip)";
  if (kind == "left") return "left";
  if (kind == "right") return "right";
  if (kind == "white-reference") return "white reference";
  return kind;
}

// The item and level of pad `index` as the read chain graded it: "–" where it has none.
std::pair<std::string, std::string> gradeOf(const json& grading, size_t index) {
  const json& pads = grading.is_object() ? grading.value("pads", json::array()) : json::array();
  // Grading is matched to pads by position, so a missing or shorter grading list gives dashes
  // instead of an error.
  if (index >= pads.size()) return {"–", "–"};
  const json& pad = pads[index];
  const std::string item =
      pad.contains("item") && pad["item"].is_number() ? std::to_string(pad["item"].get<int>()) : "–";
  const std::string level = pad.contains("level") ? std::to_string(pad["level"].get<int>()) : "–";
  return {item, level};
}

json padsModel(const json& pads, const json& grading) {
  json rows = json::array();
  int number = 1;
  for (const json& pad : pads) {
    // number counts from 1 for display and the grading from 0. It is incremented only while the
    // row below is built, after this use.
    const auto [item, level] = gradeOf(grading, static_cast<size_t>(number - 1));
    PadColour colour;
    colour.lightness = pad.at("L").get<float>();
    colour.a = pad.at("a").get<float>();
    colour.b = pad.at("b").get<float>();
    // The swatch is computed from L, a and b, not from hue, saturation and value. It comes back as
    // blue, green, red, hence the reversed indexes in the title below.
    const cv::Vec3b bgr = PadSwatch(colour);
    rows.push_back({
        {"number", std::to_string(number++)},
        {"item", item},
        {"level", level},
        {"css", cssColour(bgr[0], bgr[1], bgr[2])},
        {"title", cv::format("white-balanced colour, red %d, green %d, blue %d", bgr[2], bgr[1], bgr[0])},
        {"hue", fixed(pad.at("hue").get<double>(), 0)},
        {"saturation", fixed(pad.at("saturation").get<double>(), 1)},
        {"value", fixed(pad.at("value").get<double>(), 1)},
        {"lightness", fixed(pad.at("L").get<double>(), 1)},
        {"a", fixed(pad.at("a").get<double>(), 1)},
        {"b", fixed(pad.at("b").get<double>(), 1)},
        {"at", cv::format("%d, %d", pad.at("at")[0].get<int>(), pad.at("at")[1].get<int>())},
    });
  }
  return rows;
}

// The written images: thumbnail, annotated, region and the cut-outs, each false when not written.
void addImages(json& photo, const json& images, const std::string& name, bool numbered) {
  auto image = [&](const std::string& kind, const std::string& alt) -> json {
    return images.contains(kind) ? imageModel(images[kind], alt) : json(false);
  };
  photo["thumbnail"] = image("thumbnail", "annotated photo " + name + ", small");
  photo["annotated"] = image("annotated", "annotated photo " + name);
  // Without points the region is the annotated photo again (a colloidal-gold card): not shown twice.
  json region = numbered ? image("region", "region of " + name + " with the pads numbered") : json(false);
  // Set on the region itself: Mustache looks a missing key up in the enclosing photo, which has a
  // "legend" of its own.
  if (region.is_object()) region["legend"] = RegionLegend();
  photo["region"] = region;

  json cutouts = json::array();
  // This is the order on the page, whatever the order in the record.
  for (const std::string kind : {"paper", "left", "right", "white-reference"}) {
    if (!images.contains(kind)) continue;
    json cutout = imageModel(images[kind], cutoutLabel(kind) + " cut-out of " + name);
    cutout["label"] = cutoutLabel(kind);
    cutout["wide"] = kind == "paper";
    cutouts.push_back(cutout);
  }
  // A separate flag, because a section opened on the list itself would repeat the heading for each
  // cut-out.
  photo["hasCutouts"] = !cutouts.empty();
  photo["cutouts"] = cutouts;
}

// index is the photo's place in the batch, not on the sorted page, so the number and the link
// target stay tied to the input order.
json photoModel(const json& record, size_t index) {
  const Status status = statusOf(record);
  const std::string file = record.value("file", "");
  std::string name = std::filesystem::path(file).filename().string();
  if (record.contains("line")) name += ", line " + std::to_string(record.value("line", 0));  // a bad list line
  // "json" is set even when there is no file: were it missing, Mustache would find the page's own
  // "json" and link the batch file from this photo. "analysed" likewise hides the page's text of
  // that name.
  json photo = {
      {"id", "photo-" + std::to_string(index + 1)},
      {"number", std::to_string(index + 1)},
      {"file", file},
      {"name", name.empty() ? file : name},
      {"showPath", !name.empty() && name != file},
      {"status", statusClass(status)},
      {"statusText", statusText(status)},
      {"located", status == Status::located},
      {"analysed", status != Status::error},
      {"json", record.contains("json") ? linkModel(record["json"]) : json(false)},
  };
  // An error record has no measurements, so it stops here. The keys it lacks render as empty cells
  // or hidden sections.
  if (status == Status::error) {
    photo["result"] = record.value("error", "");
    return photo;
  }

  const json points = record.value("points", json::array());
  // Required in every analysed record, located or not: at() throws when it is missing.
  const json& wr = record.at("whiteReference");
  const double blue = wr[0], green = wr[1], red = wr[2];
  const json whiteReference = {{"css", cssColour(blue, green, red)},
                               {"title", cv::format("blue %.0f, green %.0f, red %.0f", blue, green, red)},
                               {"text", cv::format("%.0f, %.0f, %.0f", blue, green, red)}};
  photo["words"] = ResultInWords(record);
  photo["result"] = photo["words"]["short"];
  photo["capture"] = CaptureModel(record);
  photo["captureVerdict"] = record.contains("capture") ? json(record["capture"].value("verdict", "")) : json("");
  // The summary shows only the figures the family located reports.
  const int type = record.value("paperType", 0);
  if (status == Status::located) {
    photo["family"] = record.value("family", "");
    // Type 2 meets both this condition and the next, so it shows strip height and definition; type
    // 1 shows only the height and type 3 only the definition.
    if (type <= 2) photo["stripHeight"] = std::to_string(record.value("stripHeight", 0)) + " px";
    if (type >= 2) photo["definition"] = fixed(record.value("definition", 0.0), 1);
    photo["whiteReference"] = whiteReference;
    // One of the points is the white reference, so 12 points make 11 pads. The size test keeps the
    // unsigned subtraction from wrapping when there are none.
    if (type <= 2) photo["padCount"] = std::to_string(points.size() >= 2 ? points.size() - 1 : 0);
  }
  photo["facts"] = FamilyFacts(record);
  photo["legend"] = PhotoLegend(record);
  photo["hasLegend"] = !photo["legend"].empty();
  addImages(photo, record.value("images", json::object()), name, !points.empty());

  const json pads = padsModel(record.value("pads", json::array()), record.value("grading", json::object()));
  photo["hasPads"] = !pads.empty();
  photo["pads"] = pads;
  photo["padError"] = record.contains("padError") ? json(record["padError"]) : json(false);
  return photo;
}

// The model as Mustache data: numbers only ever arrive as display-ready strings; null is false.
kainjow::mustache::data toData(const json& value) {
  using kainjow::mustache::data;
  switch (value.type()) {
    case json::value_t::object: {
      data object{data::type::object};
      for (const auto& [key, item] : value.items()) object.set(key, toData(item));
      return object;
    }
    case json::value_t::array: {
      data list{data::type::list};
      for (const json& item : value) list.push_back(toData(item));
      return list;
    }
    case json::value_t::string: return data{value.get<std::string>()};
    case json::value_t::boolean: return data{value.get<bool>()};
    case json::value_t::null: return data{false};
    // What is left here is numbers, which become their JSON text.
    default: return data{value.dump()};
  }
}

}  // namespace

json ReportModel(const std::vector<json>& records, const std::string& batchJson) {
  std::vector<size_t> order(records.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Indexes are sorted instead of records, so each photo keeps its batch number. The sort is
  // stable: located, error, not located, error gives the order 1, 3, 2, 0.
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return statusOf(records[a]) < statusOf(records[b]); });

  json photos = json::array();
  int counts[3] = {0, 0, 0};  // by Status
  for (size_t i : order) {
    photos.push_back(photoModel(records[i], i));
    ++counts[static_cast<int>(statusOf(records[i]))];
  }
  json countList = json::array();
  for (Status s : {Status::located, Status::notLocated, Status::error}) {
    const int n = counts[static_cast<int>(s)];
    // "count" is only a flag that dims the box at zero; the figure shown is "number".
    countList.push_back(
        {{"status", statusClass(s)}, {"label", statusText(s)}, {"count", n > 0}, {"number", std::to_string(n)}});
  }
  // Not located still counts as analysed: 5 records with 1 error read "4 photos analysed", "1
  // could not be".
  const int failed = counts[static_cast<int>(Status::error)], analysed = static_cast<int>(records.size()) - failed;
  return {
      {"title", "qorvex report"},
      {"analysed", std::to_string(analysed) + (analysed == 1 ? " photo" : " photos") + " analysed"},
      {"failed", failed ? json(std::to_string(failed) + " could not be") : json(false)},
      {"json", batchJson.empty() ? json(false) : linkModel(batchJson)},
      {"counts", countList},
      {"photos", photos},
  };
}

std::string RenderReportPage(const json& model) {
  kainjow::mustache::mustache page{REPORT_PAGE_TEMPLATE};
  if (!page.is_valid()) throw std::logic_error("report template: " + page.error_message());
  std::string html = page.render(toData(model));
  // Checked a second time because the library records a rendering error in the same state as a
  // parsing error.
  if (!page.is_valid()) throw std::logic_error("report template: " + page.error_message());
  return html;
}
