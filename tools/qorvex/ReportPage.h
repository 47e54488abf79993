// The HTML report of a batch: a page model of plain values built from the photos' records, then
// rendered with the Mustache template (which escapes every value).
#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// One photo's record as `locate --out` keeps it: PhotoJson with "images" ({kind: file}) and
// "pads" or "padError", or {"file", "error"} for a photo that could not be analysed; "json"
// names the record's own file beside the page.
//
// The model: {"title", "total", "counts": [{status, label, count, number}], "photos": [...]},
// the photos ordered could not be analysed, not located, located (batch order within each),
// each with display-ready strings. A further per-photo section (such as a capture check) is
// one more key of the photo's model and one block of the template; a further count one more
// entry of "counts".
nlohmann::json ReportModel(const std::vector<nlohmann::json>& records, const std::string& batchJson);

std::string RenderReportPage(const nlohmann::json& model);
