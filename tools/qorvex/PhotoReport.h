// What the tool tells about one located photo: text, JSON, image files and the HTML report.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "analysis/dispatch/ImageLocation.h"
#include "tools/qorvex/PhotoLocation.h"

nlohmann::json PhotoJson(const LocatedPhoto& photo);

std::string PhotoText(const LocatedPhoto& photo);

// Writes the images of the pass into dir as PNG files named after the photo and returns
// {kind: file name}: annotated, region (with the points marked), and where the pass produced
// them paper, left, right and white-reference.
std::map<std::string, std::string> WritePhotoImages(const LocatedPhoto& photo, ImageLocation& dispatcher,
                                                    const std::filesystem::path& dir, size_t index);

// index.html: each photo's annotated image beside its results; failed photos with their error.
void WriteHtmlReport(const std::filesystem::path& dir, const std::vector<nlohmann::json>& photos);
