// The reading chain behind `qorvex read`: every located pad's colour feature vector and the
// white reference's (analysis/reading/ColourFeatures.h), and NewCal's level for the item the
// pad carries; beside it the pad's local level, against the white card beside the pad with
// the light's colour and brightness taken out (analysis/reading/CorrectedColourFeatures.h).
// Grading happens here, in the tool, which links libZelmar's code; the natives
// GetColourFeatures and GetCorrectedColourFeatures hand the same vectors to the app.
#pragma once

#include <opencv2/core.hpp>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

#include "analysis/reading/ColourFeatures.h"
#include "analysis/reading/CorrectedColourFeatures.h"
#include "tools/qorvex/ItemTable.h"
#include "tools/qorvex/PhotoLocation.h"

struct PadGrade {
  cv::Point at;  // region coordinates
  ColourFeatureVector features{};
  std::optional<int> item;
  std::optional<int> level;  // set when the pad was graded
  std::string error;         // why it was not
  // Against the white card beside the pad: the corrected vector, the light there over the
  // white reference's, the level, or why the pad has none.
  std::optional<ColourFeatureVector> localFeatures;
  double light = 1;
  std::optional<int> localLevel;
  std::string localError;
};

struct StripGrading {
  std::vector<PadGrade> pads;
  cv::Point whiteAt;
  ColourFeatureVector whiteReference{};
  std::string items;                 // the item table's name
  ColourFeatureVector localWhite{};  // what every local level is graded against
  bool whiteClipped = false;

  // Grades each pad as NewCal does for the item the table gives it. A pad the table gives no
  // item, or an item outside 0-10, and every pad read against a white reference with a zero
  // among the features grading divides by, is an error: never level 0.
  static StripGrading Grade(const StripFeatures& features, const ItemTable& items);

  // Grades each pad's corrected vector as its local level, with the errors above or the
  // reading's refusal. A clipped white reference, or a clipped pad, makes both levels errors.
  void GradeLocal(const CorrectedFeatures& corrected);

  // Reads the pads of a photo located with pads (HasPadsToRead) in its region and grades them
  // both ways. Throws PadReadError when a pad's square does not lie inside the region.
  static StripGrading OfPhoto(const LocatedPhoto& photo, const ItemTable& items);

  // Every pad has its level; and its local level.
  bool AllGraded() const;
  bool AllGradedLocally() const;
};

// {"grading": {"items", "whiteReference": {"at", "features", "clipped"}, "localWhite":
// {"features"}, "pads": [{"pad", "at", "item", "level" or "error", "features", "local":
// {"level" or "error", "light", "features" when read}}]}} for a photo with pads to read,
// {"gradingError": message} when a square leaves the region, nothing otherwise. Features are
// rounded to 2 decimals (means of 100 pixels: nothing is lost), the light to 3.
nlohmann::json GradingJson(const LocatedPhoto& photo, const ItemTable& items);
nlohmann::json GradingJson(const StripGrading& grading);
