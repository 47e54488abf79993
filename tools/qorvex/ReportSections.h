// The parts of a photo's section on the report page that depend on what was found: the result
// in words, the figures that apply to the family (with units), the capture check's verdict and
// the legend of what the locators drew. Each takes the photo's record (ReportPage.h) and returns
// display-ready strings for the template.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

// {"headline", "detail", "short"}: "Eleven-pad card located" and what was read, "positive" and
// the lines drawn for a colloidal-gold card, or why the strip was not located; "short" for the
// summary row.
nlohmann::json ResultInWords(const nlohmann::json& record);

// [{label, value}]: only the figures the family reports, each with its unit.
nlohmann::json FamilyFacts(const nlohmann::json& record);

// {"ok", "verdict", "reasons": [{factor, measure, advice}]}, or false without a verdict.
nlohmann::json CaptureModel(const nlohmann::json& record);

// [{key, text}] for the annotated photo (when drawn) and, under "region", for the numbered region.
nlohmann::json PhotoLegend(const nlohmann::json& record);
nlohmann::json RegionLegend();
