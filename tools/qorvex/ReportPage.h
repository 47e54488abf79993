// The HTML report of a batch: a page model of plain values built from the photos' records, then
// rendered with the Mustache template (which escapes every value).
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// One photo's record as `locate --out` keeps it: PhotoJson with "images" ({kind: file}) and
// "pads" or "padError", "capture" and "draw", or {"file", "error"} (and "line" in a list) for a
// photo that could not be analysed; "json"
// names the record's own file beside the page.
//
// The model: {"title", "analysed", "failed", "counts": [{status, label, count, number}],
// "photos": [...]}, the photos ordered could not be analysed, not located, located (batch order
// within each), each with display-ready strings: the result in words first, the capture check,
// the figures that apply to its family and a legend of what is drawn (ReportSections). A
// further per-photo section is one more key of the photo's model and one block of the template.
nlohmann::json ReportModel(const std::vector<nlohmann::json>& records, const std::string& batchJson);

std::string RenderReportPage(const nlohmann::json& model);
