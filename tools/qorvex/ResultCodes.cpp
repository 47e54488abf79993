/*
 * Translates between the numbers of the strip locators and words: paper types become family names,
 * result codes become explanations, and request types go to command-line names and back. A code
 * has no meaning on its own, since each group of locators numbers its failures differently;
 * DescribeResultCode therefore picks the group first and then that group's switch. The request
 * names live in a single table that serves both directions. An unknown number or name yields a
 * fallback value, not an exception.
 */
#include "tools/qorvex/ResultCodes.h"

#include <map>

std::string FamilyName(int paperType) {
  switch (paperType) {
    case 1: return "eleven-pad";
    case 2: return "dry-chemistry";
    case 3: return "gold-green";
    // Two paper types share this name, so it does not lead back to 4:
    // RequestTypeFromName("gold-blue") gives 6.
    case 4:
    case 6: return "gold-blue";
    case 5: return "gold-yellow";
    default: return "none";
  }
}

namespace {

std::string elevenPadCode(int code) {
  switch (code) {
    case 0: return "located";
    case -2: return "fewer than two marks in the saturation mask";
    case -3: return "the marks' centre line is steeper than 10 degrees";
    case -4: return "the two marks differ too much in brightness, or one is cut short by glare or shadow";
    case -5: return "a mark lies at the region's border, or the white patch does not fit";
    case -6: return "the marks do not have the expected colours, and the colour-blob search failed";
    default: return "unknown code";
  }
}

std::string dryChemistryCode(int code) {
  switch (code) {
    case 0: return "located";
    case 1: return "no valid pair of locator marks";
    case 2: return "the marks' distance does not fit the strip kind";
    case 4: return "not sharp enough, wrong mark shapes, or the sample point lies outside the region";
    default: return "unknown code";
  }
}

std::string colloidalGoldCode(int code) {
  switch (code) {
    case 0: return "located";
    case 1: return "locator marks not found or not in the expected geometry";
    case 2: return "mark colour not recognised";
    case 3: return "result window or lines out of range";
    case 4: return "marks not sharp enough";
    case 90: return "white reference between the lines is not uniform";
    case 95: return "marks are blue, another colour was expected";
    case 97: return "marks are green, another colour was expected";
    case 98: return "marks are yellow, another colour was expected";
    case 100: return "control line missing, flat, misplaced, or too many lines";
    default: return "unknown code";
  }
}

}  // namespace

std::string DescribeResultCode(int requestType, int paperType, int code) {
  // A located strip decides by its own type, and the request counts only when nothing was located.
  // Code 2 with paper type 0 and request 2 is about the marks' distance; with paper type 3 it is
  // about the mark colour.
  const int family = paperType != 0 ? paperType : requestType;
  switch (family) {
    case 1: return elevenPadCode(code);
    case 2: return dryChemistryCode(code);
    default: return colloidalGoldCode(code);  // the automatic pass ends with this locator
  }
}

namespace {

const std::map<std::string, int>& requestTypes() {
  static const std::map<std::string, int> types = {{"any", 0},       {"eleven-pad", 1}, {"dry-chemistry", 2},
                                                   {"gold-green", 3}, {"gold-yellow", 5}, {"gold-blue", 6}};
  return types;
}

}  // namespace

int RequestTypeFromName(const std::string& name) {
  auto it = requestTypes().find(name);
  // -1 cannot clash with a real entry, as the table's types run from 0 to 6.
  return it == requestTypes().end() ? -1 : it->second;
}

std::string RequestTypeName(int requestType) {
  // Searches by value; the types in the table are distinct, so at most one name fits. Type 4 is
  // not in it and comes back as "4".
  for (const auto& [name, type] : requestTypes())
    if (type == requestType) return name;
  return std::to_string(requestType);
}
