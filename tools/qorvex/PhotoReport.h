// What the tool tells about one located photo: text, JSON, image files and the HTML report.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "analysis/dispatch/ImageLocation.h"
#include "tools/qorvex/PhotoLocation.h"

nlohmann::json PhotoJson(const LocatedPhoto& photo);

std::string PhotoText(const LocatedPhoto& photo);

// The pad colours as GetHsvLabVals reads them, {"pads": [{at, hue, saturation, value, L, a, b}]},
// {"padError": message} when a pad cannot be read, or nothing when the strip was not located.
nlohmann::json PadsJson(const LocatedPhoto& photo);

// "NNN-stem": the photo's place in the batch (001 for index 0, as the page numbers it) and its
// file stem, with every ASCII character other than letters, digits, '.', '_', '+' and '-' made
// '_', so that the files it names are plain.
std::string ReportFileStem(const std::string& photoPath, size_t index);

// Writes the images of the pass into dir as PNG files named after the photo and returns
// {kind: file name}: annotated, thumbnail (the annotated photo small), region (every pad
// numbered, W the white reference; only when the pass gave points), and where the pass produced
// them paper, left, right and white-reference.
std::map<std::string, std::string> WritePhotoImages(const LocatedPhoto& photo, ImageLocation& dispatcher,
                                                    const std::filesystem::path& dir, size_t index);

// Writes beside each other in dir: every photo's record as NNN-stem.json, all of them as
// report.json, and index.html, the page people review (ReportPage), then the folder's manifest
// of them and the images the records name (ReportFolder). records are in batch order.
void WriteHtmlReport(const std::filesystem::path& dir, std::vector<nlohmann::json> records);
