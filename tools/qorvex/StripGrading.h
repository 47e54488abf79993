// The reading chain behind `qorvex read`: every located pad's colour feature vector and the
// white reference's (analysis/reading/ColourFeatures.h), and NewCal's level for the item the
// pad carries. Grading happens here, in the tool, which links libZelmar's code; the native
// GetColourFeatures hands the same vectors to the app, which grades them.
#pragma once

#include <opencv2/core.hpp>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "analysis/reading/ColourFeatures.h"
#include "tools/qorvex/ItemTable.h"
#include "tools/qorvex/PhotoLocation.h"

struct PadGrade {
  cv::Point at;  // region coordinates
  ColourFeatureVector features{};
  std::optional<int> item;
  std::optional<int> level;  // set when the pad was graded
  std::string error;         // why it was not
};

struct StripGrading {
  std::vector<PadGrade> pads;
  cv::Point whiteAt;
  ColourFeatureVector whiteReference{};
  std::string items;  // the item table's name

  // Grades each pad as NewCal does for the item the table gives it. A pad the table gives no
  // item, or an item outside 0-10, and every pad read against a white reference with a zero
  // among the features grading divides by, is an error: never level 0.
  static StripGrading Grade(const StripFeatures& features, const ItemTable& items);

  // Reads the pads of a photo located with pads (HasPadsToRead) in its region and grades them.
  // Throws PadReadError when a pad's square does not lie inside the region.
  static StripGrading OfPhoto(const LocatedPhoto& photo, const ItemTable& items);

  bool AllGraded() const;
};

// {"grading": {"items", "whiteReference": {"at", "features"}, "pads": [{"pad", "at", "item",
// "level" or "error", "features"}]}} for a photo with pads to read, {"gradingError": message}
// when a square leaves the region, nothing otherwise. Features are rounded to 2 decimals
// (means of 100 pixels: nothing is lost).
nlohmann::json GradingJson(const LocatedPhoto& photo, const ItemTable& items);
nlohmann::json GradingJson(const StripGrading& grading);
