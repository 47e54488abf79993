// Names of strip families and meanings of the locators' result codes, for people.
#pragma once

#include <string>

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
