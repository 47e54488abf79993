#include "tools/qorvex/VerdictReport.h"

#include <opencv2/imgproc.hpp>

#include <cmath>
#include <sstream>

#include "analysis/capture/CaptureCheck.h"
#include "analysis/jni/PositionPass.h"

CaptureVerdict CheckPhoto(const cv::Mat& bgr, const cv::Rect& roi, int requestType) {
  cv::Mat rgba;
  cv::cvtColor(bgr, rgba, cv::COLOR_BGR2RGBA);
  // The cast checks nothing, so requestType must already be a valid PaperType value.
  return CaptureCheck::Run(rgba, roi, static_cast<PaperType>(requestType), CaptureCheck::Speed::Full);
}

CaptureVerdict CheckPhotoAndPass(const cv::Mat& bgr, const cv::Rect& roi, int requestType) {
  cv::Mat rgba;
  cv::cvtColor(bgr, rgba, cv::COLOR_BGR2RGBA);
  const CaptureVerdict before =
      CaptureCheck::Run(rgba, roi, static_cast<PaperType>(requestType), CaptureCheck::Speed::Full);
  ImageLocation loc;
  const PositionPassResult pass = RunPositionPass(loc, rgba, roi, requestType, false);
  return before.With(CaptureCheck::ConfirmPass(pass.region, pass.points, loc.paperType != PAPER_ANY,
                                               static_cast<int>(pass.colour[3])));
}

nlohmann::json VerdictJson(const CaptureVerdict& verdict) {
  nlohmann::json reasons = nlohmann::json::array();
  for (const CaptureReason& r : verdict.reasons) {
    nlohmann::json reason = {{"factor", FactorName(r.factor)},
                             {"value", r.value},
                             {"limit", r.limit},
                             {"hint", r.hint},
                             {"unit", r.unit},
                             {"limitType", r.limitType == LimitType::Maximum ? "maximum" : "minimum"}};
    // The key exists only for a tilt, and the two wording functions recognise a tilt by its
    // presence.
    if (r.turn != Turn::None) reason["turn"] = r.turn == Turn::Clockwise ? "clockwise" : "anticlockwise";
    reasons.push_back(reason);
  }
  return {{"verdict", verdict.Name()}, {"reasons", reasons}};
}

namespace {

// Three significant digits, whole numbers from 100 on: 0.653, 12.3, 560.
std::string number(double value) {
  // From 100 on, "%.3g" would drop digits or switch to an exponent: 1234 would print as 1.23e+03
  // instead of 1234.
  return std::fabs(value) >= 100 ? cv::format("%.0f", value) : cv::format("%.3g", value);
}

}  // namespace

std::string ReasonMeasure(const nlohmann::json& reason) {
  // A pass that located nothing has a code, not a measure against a limit.
  if (reason.value("factor", "") == FactorName(CaptureFactor::NotLocated))
    return "result code " + number(reason.value("value", 0.0));
  const std::string unit = reason.value("unit", "");
  const std::string withUnit = unit.empty() ? "" : " " + unit;
  const double value = reason.value("value", 0.0);
  // A tilt is limited either way: its size is compared, its sign is the way it leans.
  const bool tilt = reason.contains("turn");
  return number(tilt ? std::fabs(value) : value) + withUnit + ", " +
         (reason.value("limitType", "") == "minimum" ? "at least " : "at most ") + number(reason.value("limit", 0.0)) +
         withUnit;
}

std::string ReasonAdvice(const nlohmann::json& reason) {
  std::string advice = reason.value("hint", "");
  if (reason.contains("turn")) advice += ": " + reason["turn"].get<std::string>() + ", as you look at the screen";
  return advice;
}

std::string VerdictText(const CaptureVerdict& verdict) {
  std::ostringstream text;
  text << verdict.Name() << "\n";
  // Kept in a named variable because the loop refers to elements inside it; a temporary would be
  // gone before the first pass.
  const nlohmann::json json = VerdictJson(verdict);
  for (const nlohmann::json& r : json["reasons"])
    text << "  " << r["factor"].get<std::string>() << ": " << ReasonMeasure(r) << ". " << ReasonAdvice(r) << "\n";
  return text.str();
}
