/*
 * Puts one photo's record into words for the report page. Most functions first reduce the record
 * to a family with familyOf and then pick the texts and figures that apply to it. They are
 * independent of each other and may be called in any order. Optional keys fall back to defaults,
 * but "roi", and "whiteReference" for a located strip, must be present or FamilyFacts throws.
 */
#include "tools/qorvex/ReportSections.h"

#include <opencv2/core.hpp>

#include "analysis/core/StripVocabulary.h"
#include "tools/qorvex/VerdictReport.h"

using nlohmann::json;

namespace {

enum class Family { none, elevenPad, dryChemistry, gold };

// "located" is tested first, so the paper type of a strip that was not located is ignored. A
// located record of any type other than 1 and 2 is treated as gold.
Family familyOf(const json& record) {
  if (!record.value("located", false)) return Family::none;
  const int type = record.value("paperType", 0);
  return type == 1 ? Family::elevenPad : type == 2 ? Family::dryChemistry : Family::gold;
}

json fact(const std::string& label, const std::string& value) { return {{"label", label}, {"value", value}}; }

// The pad numbers here are fixed by the ink, while padCount comes from the points in the record.
std::string inkOfStrip(int paperColor) {
  switch (paperColor) {
    case LOCATOR_GREEN: return "green marks: 15 pads";
    case LOCATOR_RED: return "red marks: 14 pads";
    case LOCATOR_BLUE: return "blue marks: 4 pads";
    default: return "marks of no known ink";
  }
}

size_t padCount(const json& record) {
  const size_t points = record.value("points", json::array()).size();
  // One point is the white reference: 16 points give 15 pads. Below 2 the answer is 0, which also
  // avoids wrapping below zero.
  return points >= 2 ? points - 1 : 0;
}

std::string goldColour(const std::string& family) {
  const size_t dash = family.find('-');
  // Cuts at the first dash only, so "a-b-c" gives "b-c"; a family without a dash is returned
  // whole.
  return dash == std::string::npos ? family : family.substr(dash + 1);
}

}  // namespace

json ResultInWords(const json& record) {
  const std::string pads = std::to_string(padCount(record)) + " pads and the white reference read";
  switch (familyOf(record)) {
    case Family::elevenPad: return {{"headline", "Eleven-pad card located"}, {"detail", pads}, {"short", pads}};
    case Family::dryChemistry:
      return {{"headline", "Dry-chemistry strip located"},
              {"detail", inkOfStrip(record.value("paperColor", 0)) + "; " + pads},
              {"short", pads}};
    case Family::gold: {
      // A gold record without "negative" reads as positive.
      const bool negative = record.value("negative", false);
      return {{"headline", "Colloidal-gold card (" + goldColour(record.value("family", "")) +
                               ") located: " + (negative ? "negative" : "positive")},
              {"detail", negative ? "only the control line is drawn, no test line"
                                  : "a test line is drawn beside the control line"},
              {"short", negative ? "negative" : "positive"}};
    }
    default:
      // Only the detail carries the code; the summary row gets the meaning alone.
      return {{"headline", "Not located"},
              {"detail", record.value("meaning", "") + " (code " + std::to_string(record.value("code", 0)) + ")"},
              {"short", record.value("meaning", "")}};
  }
}

json FamilyFacts(const json& record) {
  const int request = record.value("requestType", 0);
  // json::array makes this a list even with a single entry, which the push_back calls below rely
  // on.
  json facts =
      json::array({fact("requested", request == 0 ? "any family (automatic pass)" : RequestTypeName(request))});
  const Family family = familyOf(record);
  if (family == Family::none) facts.push_back(fact("result code", std::to_string(record.value("code", 0))));
  if (family == Family::elevenPad || family == Family::dryChemistry)
    facts.push_back(fact("strip height", std::to_string(record.value("stripHeight", 0)) + " px" +
                                             (family == Family::elevenPad ? " (the smaller mark)" : "")));
  if (family == Family::dryChemistry) {
    facts.push_back(fact("definition", cv::format("%.2f (at least 1.85)", record.value("definition", 0.0))));
    facts.push_back(fact("marks", inkOfStrip(record.value("paperColor", 0))));
  }
  if (family == Family::gold) facts.push_back(fact("definition", cv::format("%.2f", record.value("definition", 0.0))));
  if (family != Family::none) {
    const json& wr = record.at("whiteReference");
    // The get<double> calls are needed: format takes C-style arguments, and a json object cannot
    // stand in for a number there.
    facts.push_back(fact("white reference", cv::format("blue %.0f, green %.0f, red %.0f (of 255)", wr[0].get<double>(),
                                                       wr[1].get<double>(), wr[2].get<double>())));
  }
  // Listed for strips that were not located as well, so every record passed in needs its four
  // numbers.
  const json& roi = record.at("roi");
  facts.push_back(fact("region", cv::format("x %d, y %d, %d x %d px", roi[0].get<int>(), roi[1].get<int>(),
                                            roi[2].get<int>(), roi[3].get<int>())));
  // The record holds seconds: 0.25 is shown as "250 ms".
  facts.push_back(fact("pass time", cv::format("%.0f ms", record.value("seconds", 0.0) * 1000)));
  return facts;
}

json CaptureModel(const json& record) {
  // The plain false makes the template leave out the whole capture box.
  if (!record.contains("capture")) return false;
  const json& capture = record["capture"];
  json reasons = json::array();
  for (const json& r : capture.value("reasons", json::array()))
    reasons.push_back({{"factor", r.value("factor", "")}, {"measure", ReasonMeasure(r)}, {"advice", ReasonAdvice(r)}});
  // Any verdict other than "ok", including a missing one, is shown as a retake. The reasons are
  // collected either way, but the template lists them only for a retake.
  const bool ok = capture.value("verdict", "") == "ok";
  return {{"ok", ok},
          {"verdict", ok ? "ok: the photo can be read" : "retake: change what is listed and take the photo again"},
          {"reasons", reasons}};
}

json PhotoLegend(const json& record) {
  // Nothing was drawn on the photo, so there is nothing to explain; the empty list hides the
  // legend.
  if (!record.value("draw", false)) return json::array();
  json legend = {{{"key", "frame-green"}, {"text", "the region searched"}}};
  const Family family = familyOf(record);
  if (family == Family::elevenPad || family == Family::dryChemistry)
    legend.push_back({{"key", "circle-red"}, {"text", "a pad found"}});
  if (family == Family::gold)
    legend.push_back({{"key", "frame-red"}, {"text", "the result window: control line and, when positive, test line"}});
  return legend;
}

json RegionLegend() {
  // Each "key" is a CSS class in the page template, so a new or renamed one needs its style there,
  // or the sample mark shows nothing.
  return {{{"key", "cross-magenta"}, {"text", "a pad's centre, numbered as in the pad table"}},
          {{"key", "cross-blue"}, {"text", "W: the white reference"}}};
}
