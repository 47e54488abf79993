// A capture check's verdict for people and for programs.
#pragma once

#include <nlohmann/json.hpp>

#include <string>

#include "analysis/capture/CaptureVerdict.h"

// {"verdict": "ok" | "retake", "reasons": [{"factor", "value", "limit", "hint"}, ...]}
nlohmann::json VerdictJson(const CaptureVerdict& verdict);

// "ok", or "retake" and one indented line per reason: factor, value against limit, hint.
std::string VerdictText(const CaptureVerdict& verdict);
