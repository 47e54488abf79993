/*
 * Translates between the numbers used for strip types, mark colours and result codes and the names
 * or sentences shown for them. The switches answer an unlisted value with a default, so an unknown
 * number is never an error. DescribeResultCode chooses the locator family first, because one
 * number means different things to different locators, and then asks that family's table. Both
 * name lookups and IsRequestType read the same map, so an entry added there is accepted, parsed
 * and named alike.
 */
#include "analysis/core/StripVocabulary.h"

#include <map>

// Anything but green or yellow gives blue, even PAPER_ANY, so the caller must already know that
// the request is a colloidal-gold one.
GoldMarkColour RequestedGoldColour(PaperType request) {
  switch (request) {
    case PAPER_GOLD_GREEN: return GOLD_MARK_GREEN;
    case PAPER_GOLD_YELLOW: return GOLD_MARK_YELLOW;
    default: return GOLD_MARK_BLUE;
  }
}

// Blue becomes 4 here, while a request for blue is 6: the value an automatic pass reports cannot
// be sent back as a request.
PaperType AutomaticGoldType(GoldMarkColour colour) {
  switch (colour) {
    case GOLD_MARK_GREEN: return PAPER_GOLD_GREEN;
    case GOLD_MARK_BLUE: return PAPER_GOLD_BLUE;
    case GOLD_MARK_YELLOW: return PAPER_GOLD_YELLOW;
    default: return PAPER_ANY;
  }
}

std::string FamilyName(int paperType) {
  switch (paperType) {
    case PAPER_ELEVEN_PAD: return "eleven-pad";
    case PAPER_DRY_CHEMISTRY: return "dry-chemistry";
    case PAPER_GOLD_GREEN: return "gold-green";
    case PAPER_GOLD_BLUE:
    case PAPER_GOLD_BLUE_REQUEST: return "gold-blue";
    case PAPER_GOLD_YELLOW: return "gold-yellow";
    default: return "none";
  }
}

namespace {

std::string elevenPadCode(int code) {
  switch (code) {
    case ELEVEN_PAD_LOCATED: return "located";
    case ELEVEN_PAD_TOO_FEW_MARKS: return "fewer than two marks in the saturation mask";
    case ELEVEN_PAD_NOT_LEVEL: return "the marks' centre line is steeper than 10 degrees";
    case ELEVEN_PAD_BRIGHTNESS_DIFFERS:
      return "the two marks differ too much in brightness, or one is cut short by glare or shadow";
    case ELEVEN_PAD_OUT_OF_REGION: return "a mark lies at the region's border, or the white patch does not fit";
    case ELEVEN_PAD_WRONG_MARK_COLOUR:
      return "the marks do not have the expected colours, and the colour-blob search failed";
    default: return "unknown code";
  }
}

std::string dryChemistryCode(int code) {
  switch (code) {
    case DRY_CHEMISTRY_LOCATED: return "located";
    case DRY_CHEMISTRY_NO_MARK_PAIR: return "no valid pair of locator marks";
    case DRY_CHEMISTRY_WRONG_DISTANCE: return "the marks' distance does not fit the strip kind";
    case DRY_CHEMISTRY_NOT_SHARP:
      return "not sharp enough, wrong mark shapes, or the sample point lies outside the region";
    default: return "unknown code";
  }
}

// GOLD_RUNNING has no case of its own and reads as an unknown code.
std::string colloidalGoldCode(int code) {
  switch (code) {
    case GOLD_LOCATED: return "located";
    case GOLD_MARKS_NOT_FOUND: return "locator marks not found or not in the expected geometry";
    case GOLD_COLOUR_UNKNOWN: return "mark colour not recognised";
    case GOLD_OUT_OF_RANGE: return "result window or lines out of range";
    case GOLD_NOT_SHARP: return "marks not sharp enough";
    case GOLD_WHITE_NOT_UNIFORM: return "white reference between the lines is not uniform";
    case GOLD_BLUE_UNEXPECTED: return "marks are blue, another colour was expected";
    case GOLD_GREEN_UNEXPECTED: return "marks are green, another colour was expected";
    case GOLD_YELLOW_UNEXPECTED: return "marks are yellow, another colour was expected";
    case GOLD_NO_CONTROL_LINE: return "control line missing, flat, misplaced, or too many lines";
    default: return "unknown code";
  }
}

// Built on the first call and kept for the life of the program. PAPER_GOLD_BLUE is left out on
// purpose of the request rule: with no entry, 4 is refused by IsRequestType.
const std::map<std::string, int>& requestTypes() {
  static const std::map<std::string, int> types = {{"any", PAPER_ANY},
                                                   {"eleven-pad", PAPER_ELEVEN_PAD},
                                                   {"dry-chemistry", PAPER_DRY_CHEMISTRY},
                                                   {"gold-green", PAPER_GOLD_GREEN},
                                                   {"gold-yellow", PAPER_GOLD_YELLOW},
                                                   {"gold-blue", PAPER_GOLD_BLUE_REQUEST}};
  return types;
}

}  // namespace

std::string DescribeResultCode(int requestType, int paperType, int code) {
  // A reported type wins over the requested one. With nothing reported, code 2 means a wrong mark
  // distance for request 2, but an unrecognised mark colour for request 0.
  const int family = paperType != PAPER_ANY ? paperType : requestType;
  switch (family) {
    case PAPER_ELEVEN_PAD: return elevenPadCode(code);
    case PAPER_DRY_CHEMISTRY: return dryChemistryCode(code);
    default: return colloidalGoldCode(code);  // the automatic pass ends with this locator
  }
}

bool IsRequestType(int paperType) {
  for (const auto& [name, type] : requestTypes())
    if (type == paperType) return true;
  return false;
}

// The range test relies on the four gold types having consecutive values.
bool IsColloidalGold(int paperType) { return paperType >= PAPER_GOLD_GREEN && paperType <= PAPER_GOLD_BLUE_REQUEST; }

// The match is exact, including case. No request type is negative, so -1 cannot be mistaken for
// one.
int RequestTypeFromName(const std::string& name) {
  auto it = requestTypes().find(name);
  return it == requestTypes().end() ? -1 : it->second;
}

// Each type stands in the map once, so the search by value has one possible answer; 4 has none and
// comes back as "4".
std::string RequestTypeName(int requestType) {
  for (const auto& [name, type] : requestTypes())
    if (type == requestType) return name;
  return std::to_string(requestType);
}
