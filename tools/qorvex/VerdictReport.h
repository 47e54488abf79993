// A capture check's verdict for people and for programs.
#pragma once

#include <nlohmann/json.hpp>

#include <opencv2/core.hpp>

#include <string>

#include "analysis/capture/CaptureVerdict.h"

// The full capture check of a photo as read from its file (blue-green-red), as the app would
// hand it over.
CaptureVerdict CheckPhoto(const cv::Mat& bgr, const cv::Rect& roi, int requestType);

// The check, then a location pass of the type and its pad confirmation: ok only where the pass
// reads the photo. The pass adapts the process's colloidal-gold sharpness limits, as the app's does.
CaptureVerdict CheckPhotoAndPass(const cv::Mat& bgr, const cv::Rect& roi, int requestType);

// {"verdict": "ok" | "retake", "reasons": [{"factor", "value", "limit", "hint", "unit",
// "limitType": "maximum" | "minimum", and for a tilt "turn": "clockwise" | "anticlockwise"}]}
nlohmann::json VerdictJson(const CaptureVerdict& verdict);

// A reason of VerdictJson in words: the value against its limit, "560 px, at least 900 px".
std::string ReasonMeasure(const nlohmann::json& reason);
// Its hint, with the way to turn the phone for a tilt.
std::string ReasonAdvice(const nlohmann::json& reason);

// "ok", or "retake" and one indented line per reason: factor, value against limit, hint.
std::string VerdictText(const CaptureVerdict& verdict);
