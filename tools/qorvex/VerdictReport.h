// A capture check's verdict for people and for programs.
#pragma once

#include <nlohmann/json.hpp>

#include <opencv2/core.hpp>

#include <string>

#include "analysis/capture/CaptureVerdict.h"

// The full capture check of a photo as read from its file (blue-green-red), as the app would
// hand it over.
CaptureVerdict CheckPhoto(const cv::Mat& bgr, const cv::Rect& roi, int requestType);

// {"verdict": "ok" | "retake", "reasons": [{"factor", "value", "limit", "hint"}, ...]}
nlohmann::json VerdictJson(const CaptureVerdict& verdict);

// "ok", or "retake" and one indented line per reason: factor, value against limit, hint.
std::string VerdictText(const CaptureVerdict& verdict);
