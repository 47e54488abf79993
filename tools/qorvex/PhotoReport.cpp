#include "tools/qorvex/PhotoReport.h"

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <fstream>
#include <sstream>

#include "tools/qorvex/ResultCodes.h"

nlohmann::json PhotoJson(const LocatedPhoto& photo) {
  const int code = static_cast<int>(photo.pass.colour[3]);
  nlohmann::json points = nlohmann::json::array();
  for (const cv::Point& p : photo.pass.points) points.push_back({p.x, p.y});
  return {
      {"file", photo.path},
      {"roi", {photo.roi.x, photo.roi.y, photo.roi.width, photo.roi.height}},
      {"requestType", photo.requestType},
      {"family", FamilyName(photo.paperType)},
      {"paperType", photo.paperType},
      {"located", photo.paperType != 0},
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
  out << photo.path << ": " << (photo.paperType ? FamilyName(photo.paperType) + " located" : "not located")
      << " (code " << code << ": " << DescribeResultCode(photo.requestType, photo.paperType, code) << ")\n";
  out << "  strip height " << photo.paperHeight << ", score " << photo.score << ", definition "
      << photo.definition << ", paper colour " << photo.paperColor << ", negative "
      << (photo.negative ? "yes" : "no") << "\n";
  out << "  white reference (blue, green, red) " << photo.pass.colour[0] << ", " << photo.pass.colour[1] << ", "
      << photo.pass.colour[2] << "\n";
  out << "  " << photo.pass.points.size() << " points (region coordinates):";
  for (const cv::Point& p : photo.pass.points) out << " (" << p.x << "," << p.y << ")";
  out << "\n";
  return out.str();
}

namespace {

void writePng(const std::filesystem::path& file, const cv::Mat& image) {
  if (!cv::imwrite(file.string(), image)) throw std::runtime_error("cannot write " + file.string());
}

// The region with every reported point marked, in the coordinates the points are given in.
cv::Mat markedRegion(const cv::Mat& regionBgra, const std::vector<cv::Point>& points) {
  cv::Mat marked;
  cv::cvtColor(regionBgra, marked, cv::COLOR_BGRA2BGR);
  const int size = std::max(4, std::min(marked.cols, marked.rows) / 60);
  for (size_t i = 0; i < points.size(); ++i) {
    const bool whiteReference = i + 1 == points.size();
    cv::drawMarker(marked, points[i], whiteReference ? cv::Scalar(255, 128, 0) : cv::Scalar(255, 0, 255),
                   cv::MARKER_CROSS, size * 2, std::max(1, size / 3));
  }
  return marked;
}

}  // namespace

std::map<std::string, std::string> WritePhotoImages(const LocatedPhoto& photo, ImageLocation& dispatcher,
                                                    const std::filesystem::path& dir, size_t index) {
  std::map<std::string, std::string> files;
  const std::string stem = cv::format("%03zu-", index) + std::filesystem::path(photo.path).stem().string();
  auto save = [&](const std::string& kind, const cv::Mat& image) {
    if (image.empty()) return;
    const std::string name = stem + "-" + kind + ".png";
    writePng(dir / name, image);
    files[kind] = name;
  };

  cv::Mat annotated;
  cv::cvtColor(photo.pass.located, annotated, cv::COLOR_RGBA2BGR);
  save("annotated", annotated);
  if (!photo.pass.region.empty()) save("region", markedRegion(photo.pass.region, photo.pass.points));

  // Images the dispatcher keeps from earlier passes are written only when this pass made them.
  const bool gold = photo.paperType >= 3;
  if (photo.paperType == 2 || gold) {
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

std::string escapeHtml(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

}  // namespace

void WriteHtmlReport(const std::filesystem::path& dir, const std::vector<nlohmann::json>& photos) {
  std::ofstream html(dir / "index.html");
  html << "<!doctype html>\n<html><head><meta charset=\"utf-8\"><title>qorvex report</title>\n"
          "<style>body{font-family:sans-serif;margin:1em}table{border-collapse:collapse}"
          "td{vertical-align:top;padding:6px;border-bottom:1px solid #ccc}img.main{max-width:520px}"
          "img.small{max-height:90px;margin:2px;border:1px solid #999}.ok{color:#060}.no{color:#a00}"
          "pre{margin:0;font-size:12px}</style></head><body>\n<h1>qorvex: "
       << photos.size() << " photos</h1>\n<table>\n";
  for (const nlohmann::json& photo : photos) {
    html << "<tr><td>";
    if (photo.contains("images") && photo["images"].contains("annotated")) {
      const std::string annotated = photo["images"]["annotated"];
      html << "<a href=\"" << escapeHtml(annotated) << "\"><img class=\"main\" src=\"" << escapeHtml(annotated)
           << "\"></a>";
    }
    html << "</td><td><b>" << escapeHtml(photo.value("file", "")) << "</b><br>\n";
    if (photo.contains("error")) {
      html << "<span class=\"no\">" << escapeHtml(photo["error"].get<std::string>()) << "</span>";
    } else {
      const bool located = photo.value("located", false);
      html << "<span class=\"" << (located ? "ok\">" : "no\">") << escapeHtml(photo["family"].get<std::string>())
           << (located ? " located" : " (not located)") << "</span> &mdash; code " << photo["code"].dump() << ": "
           << escapeHtml(photo["meaning"].get<std::string>()) << "<br>\n";
      nlohmann::json shown = photo;
      shown.erase("images");
      html << "<pre>" << escapeHtml(shown.dump(1)) << "</pre>\n";
      const nlohmann::json images = photo.value("images", nlohmann::json::object());
      for (const auto& [kind, file] : images.items()) {
        if (kind == "annotated") continue;
        const std::string name = file.get<std::string>();
        html << "<a href=\"" << escapeHtml(name) << "\" title=\"" << escapeHtml(kind) << "\"><img class=\"small\" src=\""
             << escapeHtml(name) << "\" alt=\"" << escapeHtml(kind) << "\"></a>";
      }
    }
    html << "</td></tr>\n";
  }
  html << "</table></body></html>\n";
}
