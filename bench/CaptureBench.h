// The capture check's two speeds: the full check of a photo against the location pass of the
// same photo, and the preview check of a live camera frame.
#pragma once

#include <map>
#include <string>

void RegisterCaptureChecks();

// Prints both speeds against their targets (milliseconds by benchmark name, the fastest run of
// each); returns whether every target is met.
bool PrintCaptureSummary(const std::map<std::string, double>& milliseconds);
