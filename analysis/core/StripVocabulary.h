// The system's vocabulary: strip types, mark colours and each locator's result codes, with
// what they mean to a person. The app sees the same values as plain ints; only the natives
// convert between the two.
#pragma once

#include <string>

// The strip family a request names ("paperType") and a pass reports (ImageLocation::paperType).
// A fixed underlying type: the app may pass any int, and a value outside 0 to 6 must stay a
// value the request pass can refuse (without it, such a value is undefined behaviour).
enum PaperType : int {
  PAPER_ANY = 0,                // request: every family, in the automatic pass's order; result: none
  PAPER_ELEVEN_PAD = 1,         // eleven-pad strip on its colour card
  PAPER_DRY_CHEMISTRY = 2,      // dry-chemistry strip
  PAPER_GOLD_GREEN = 3,         // colloidal-gold strip with green marks
  PAPER_GOLD_BLUE = 4,          // blue marks, reported by the automatic pass only; not accepted as a request
  PAPER_GOLD_YELLOW = 5,        // colloidal-gold strip with yellow marks
  PAPER_GOLD_BLUE_REQUEST = 6,  // blue marks, as requested and as then reported
};

// Colour class of colloidal-gold locator marks (locatorColor, expectedColor).
enum GoldMarkColour : int {
  GOLD_MARK_NONE = 0,  // not recognised; as the expectation: none, with which no run locates
  GOLD_MARK_GREEN = 1,
  GOLD_MARK_BLUE = 2,
  GOLD_MARK_YELLOW = 3,
};

// Colour of a dry-chemistry strip's locator marks (paperColor), the key of its paper table.
enum LocatorColor : int {
  LOCATOR_NONE = 0,
  LOCATOR_GREEN = 1,  // 15 pads
  LOCATOR_RED = 2,    // 14 pads
  LOCATOR_BLUE = 3,   // 4 pads
};

// Every locator reports a located strip as 0, a failure by the stage that failed.
constexpr int RESULT_LOCATED = 0;

// The eleven-pad locator's result (scalar[3] after its run).
enum ElevenPadCode : int {
  ELEVEN_PAD_LOCATED = RESULT_LOCATED,
  ELEVEN_PAD_TOO_FEW_MARKS = -2,       // fewer than two marks in the saturation mask
  ELEVEN_PAD_NOT_LEVEL = -3,           // the marks' centre line is steeper than 10 degrees
  ELEVEN_PAD_BRIGHTNESS_DIFFERS = -4,  // the marks differ too much in brightness, or one is cut short
  ELEVEN_PAD_OUT_OF_REGION = -5,       // a mark at the region's border, or the white patch does not fit
  ELEVEN_PAD_WRONG_MARK_COLOUR = -6,   // marks of unexpected colours, and the colour-blob search failed
};

// The dry-chemistry locator's errorCode.
enum DryChemistryCode : int {
  DRY_CHEMISTRY_LOCATED = RESULT_LOCATED,
  DRY_CHEMISTRY_NO_MARK_PAIR = 1,    // no valid pair of locator marks
  DRY_CHEMISTRY_WRONG_DISTANCE = 2,  // the marks' distance does not fit the strip kind
  DRY_CHEMISTRY_NOT_SHARP = 4,       // not sharp enough, wrong mark shapes, or the sample point outside
};

// The colloidal-gold locator's resultCode; its steps return GOLD_LOCATED to go on.
enum GoldCode : int {
  GOLD_RUNNING = -1,  // a run has not finished a step
  GOLD_LOCATED = RESULT_LOCATED,
  GOLD_MARKS_NOT_FOUND = 1,     // locator marks not found or not in the expected geometry
  GOLD_COLOUR_UNKNOWN = 2,      // mark colour not recognised
  GOLD_OUT_OF_RANGE = 3,        // result window or lines out of range
  GOLD_NOT_SHARP = 4,           // marks not sharp enough
  GOLD_WHITE_NOT_UNIFORM = 90,  // white reference between the lines is not uniform
  GOLD_BLUE_UNEXPECTED = 95,    // marks are blue, another colour was expected
  GOLD_GREEN_UNEXPECTED = 97,   // marks are green, another colour was expected
  GOLD_YELLOW_UNEXPECTED = 98,  // marks are yellow, another colour was expected
  GOLD_NO_CONTROL_LINE = 100,   // control line missing, flat, misplaced, or too many lines
};

// The mark colour a colloidal-gold request (3, 5 or 6) asks for.
GoldMarkColour RequestedGoldColour(PaperType request);

// What the automatic pass reports for colloidal-gold marks of colour (3, 4 or 5); PAPER_ANY
// for no colour.
PaperType AutomaticGoldType(GoldMarkColour colour);

// Whether the request pass accepts paperType (0, 1, 2, 3, 5, 6).
bool IsRequestType(int paperType);

// Whether paperType is a colloidal-gold card's (3 to 6): no pads, a negative or positive result.
bool IsColloidalGold(int paperType);

// Family located, by the reported paper type: "none", "eleven-pad", "dry-chemistry",
// "gold-green", "gold-blue", "gold-yellow".
std::string FamilyName(int paperType);

// Meaning of the code the last locator of a pass reported. requestType tells which locator
// that was: the colloidal-gold one for an automatic pass that found nothing.
std::string DescribeResultCode(int requestType, int paperType, int code);

// "any" 0, "eleven-pad" 1, "dry-chemistry" 2, "gold-green" 3, "gold-yellow" 5, "gold-blue" 6;
// -1 for an unknown name.
int RequestTypeFromName(const std::string& name);

// The name RequestTypeFromName takes for a request type ("any" for 0); the number itself for another.
std::string RequestTypeName(int requestType);
