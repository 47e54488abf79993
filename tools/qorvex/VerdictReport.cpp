#include "tools/qorvex/VerdictReport.h"

#include <opencv2/imgproc.hpp>

#include <sstream>

#include "analysis/capture/CaptureCheck.h"

CaptureVerdict CheckPhoto(const cv::Mat& bgr, const cv::Rect& roi, int requestType) {
  cv::Mat rgba;
  cv::cvtColor(bgr, rgba, cv::COLOR_BGR2RGBA);
  return CaptureCheck::Run(rgba, roi, static_cast<PaperType>(requestType), CaptureCheck::Speed::Full);
}

nlohmann::json VerdictJson(const CaptureVerdict& verdict) {
  nlohmann::json reasons = nlohmann::json::array();
  for (const CaptureReason& r : verdict.reasons)
    reasons.push_back({{"factor", FactorName(r.factor)}, {"value", r.value}, {"limit", r.limit}, {"hint", r.hint}});
  return {{"verdict", verdict.Name()}, {"reasons", reasons}};
}

std::string VerdictText(const CaptureVerdict& verdict) {
  std::ostringstream text;
  text << verdict.Name() << "\n";
  for (const CaptureReason& r : verdict.reasons)
    text << "  " << FactorName(r.factor) << ": " << r.value << " (limit " << r.limit << ") " << r.hint << "\n";
  return text.str();
}
