#include "analysis/capture/CaptureCheck.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "analysis/capture/CaptureJudge.h"
#include "analysis/capture/CaptureLimits.h"
#include "analysis/capture/CardOutline.h"
#include "analysis/capture/EdgeBlur.h"
#include "analysis/capture/MarkEvidence.h"
#include "analysis/capture/MarkTurn.h"
#include "analysis/capture/PaperLight.h"
#include "analysis/capture/Percentile.h"
#include "analysis/capture/SensorNoise.h"
#include "analysis/capture/StripShadow.h"
#include "analysis/capture/WhiteBalanced.h"

namespace {

// Longer side of the working image: enough for marks of a strip across a fifth of the region.
constexpr int FULL_WORKING_SIDE = 640;
constexpr int PREVIEW_WORKING_SIDE = 400;
// A phone's main camera sees about 66 degrees across its longer side.
constexpr double FOCAL_PER_LONGER_SIDE = 0.77;

// Printed heights across the strip of a card's mark of larger area over its other mark's: the
// eleven-pad card's large mark is 66 units tall, its small one 18; the others print both alike.
constexpr double PRINTED_MARKS_HEIGHTS = 66.0 / 18.0;
// Marks this unlike in height on an eleven-pad card of unknown kind are the printed card's.
constexpr double UNLIKE_HEIGHTS = 2;

double printedRatio(CardKind kind, const MarkEvidence& marks) {
  if (kind == CardKind::PrintedMarks) return PRINTED_MARKS_HEIGHTS;
  if (kind != CardKind::Unknown || marks.boxes.size() < 2) return 1;
  const auto across = [](const cv::Rect& r) { return std::min(r.width, r.height); };
  return across(marks.boxes[0]) > UNLIKE_HEIGHTS * across(marks.boxes[1]) ? PRINTED_MARKS_HEIGHTS : 1;
}

// The room the marks leave to the region's edges, in photo pixels: beside every mark, and beyond
// the largest one's outer end along the strip (where the locators sample their white).
void measureRoom(const MarkEvidence& marks, cv::Size working, double scale, CaptureMeasures& m) {
  double left = working.width, top = working.height;
  for (const cv::Rect& box : marks.boxes) {
    left = std::min({left, static_cast<double>(box.x), static_cast<double>(working.width - box.br().x)});
    top = std::min({top, static_cast<double>(box.y), static_cast<double>(working.height - box.br().y)});
  }
  m.marginX = left * scale;
  m.marginY = top * scale;
  m.marginShareX = left / working.width;
  const cv::Rect& big = marks.boxes[0];
  m.bigLength = std::max(big.width, big.height) * scale;
  m.bigAcross = std::min(big.width, big.height) * scale;
  // The strip's outer end at the big mark: the side of it away from the marks' centre.
  const bool level = std::fabs(marks.direction.x) >= std::fabs(marks.direction.y);
  const cv::Point2d centre(big.x + 0.5 * big.width, big.y + 0.5 * big.height);
  const double room = level ? (centre.x > marks.centre.x ? working.width - big.br().x : big.x)
                            : (centre.y > marks.centre.y ? working.height - big.br().y : big.y);
  m.endRoom = room * scale;
}

// The marks' saturation over the rest's: the height of the step a locator's sharpness test reads
// on the saturation plane, the medians over the marks' pixels and over the region's others.
double markContrast(const cv::Mat& hsv, const cv::Mat& marks) {
  cv::Mat saturation;
  cv::extractChannel(hsv, saturation, 1);
  return Percentile(saturation, marks, 0.5) - Percentile(saturation, ~marks, 0.5);
}

std::string describe(const cv::Rect& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + "," + std::to_string(r.width) + "," +
         std::to_string(r.height);
}

}  // namespace

void CaptureCheck::Validate(const cv::Mat& rgbaPhoto, const cv::Rect& roi, PaperType paperType) {
  if (rgbaPhoto.empty()) throw std::invalid_argument("the photo is empty");
  if (rgbaPhoto.type() != CV_8UC4 || rgbaPhoto.dims != 2)
    throw std::invalid_argument("the photo must be 8-bit with 4 channels (red, green, blue, alpha)");
  if (roi.width <= 0 || roi.height <= 0 || (roi & cv::Rect(0, 0, rgbaPhoto.cols, rgbaPhoto.rows)) != roi)
    throw std::invalid_argument("the region " + describe(roi) + " is not inside the photo of " +
                                std::to_string(rgbaPhoto.cols) + " x " + std::to_string(rgbaPhoto.rows));
  if (!IsRequestType(paperType))
    throw std::invalid_argument("unknown strip type " + std::to_string(paperType) +
                                " (0 any, 1 eleven-pad, 2 dry chemistry, 3 gold green, 5 gold yellow, 6 gold blue)");
}

CaptureMeasures CaptureCheck::Measure(const cv::Mat& rgbaPhoto, const cv::Rect& roi, PaperType paperType, Speed speed) {
  Validate(rgbaPhoto, roi, paperType);
  const cv::Mat region = rgbaPhoto(roi);
  const int side = speed == Speed::Full ? FULL_WORKING_SIDE : PREVIEW_WORKING_SIDE;
  // A whole number of photo pixels per working pixel: the image library averages such blocks
  // several times faster than a fractional reduction. A region thinner than one block keeps at
  // least one working pixel across.
  const int factor =
      std::clamp((std::max(roi.width, roi.height) + side - 1) / side, 1, std::min(roi.width, roi.height));
  const double scale = factor;
  cv::Mat small, bgr, hsv, gray;
  if (factor > 1) {
    const cv::Size working(region.cols / factor, region.rows / factor);
    cv::resize(region(cv::Rect(0, 0, working.width * factor, working.height * factor)), small, working, 0, 0,
               cv::INTER_AREA);
  } else {
    small = region;
  }
  cv::cvtColor(small, bgr, cv::COLOR_RGBA2BGR);
  cv::cvtColor(bgr, hsv, cv::COLOR_BGR2HSV);
  cv::cvtColor(bgr, gray, cv::COLOR_BGR2GRAY);
  // Marks are looked for under neutral light of a standard level, as the locators balance
  // the white before they judge colours; the light itself is measured on the photo as taken.
  const cv::Mat balanced = WhiteBalanced(bgr);
  cv::Mat balancedHsv;
  cv::cvtColor(balanced, balancedHsv, cv::COLOR_BGR2HSV);

  CaptureMeasures m;
  m.locatorScale = CaptureLimits::LocatorScale(paperType, roi.size());
  m.locatorMinJump = CaptureLimits::LocatorMinJump(paperType);
  const MarkEvidence marks = MarkEvidence::Find(balancedHsv, paperType, balanced);
  m.marks = static_cast<int>(marks.boxes.size());
  m.found = m.marks >= CaptureLimits::For(paperType, CardKind::Unknown).minMarks;
  m.markAtEdge = !marks.boxes.empty() && marks.edgeMargin <= 0;
  m.kind = CardKindOf(paperType, marks);
  cv::Point centre(bgr.cols / 2, bgr.rows / 2);
  if (m.found) {
    const cv::Moments moments = cv::moments(marks.mask, true);
    centre = cv::Point(cvRound(moments.m10 / moments.m00), cvRound(moments.m01 / moments.m00));
    m.stripLength = marks.span * scale;
    m.stripShare = marks.span / std::max(bgr.cols, bgr.rows);
    m.markShare = static_cast<double>(marks.largest) / std::max(bgr.cols, bgr.rows);
    m.edgeMargin = marks.edgeMargin / std::max(bgr.cols, bgr.rows);
    measureRoom(marks, bgr.size(), scale, m);
    m.tiltDegrees = marks.axisDegrees;
    m.markContrast = markContrast(hsv, marks.mask);
    const EdgeBlur blur = EdgeBlur::Measure(region, marks.boxes, scale);
    m.blurSigma = blur.sigma;
    m.sharperBlur = blur.sharper;
    m.motionBlur = blur.motion;
  }
  m.noiseSigma = SensorNoise::Sigma(region, cv::Point(cvRound(centre.x * scale), cvRound(centre.y * scale)));
  const double focal = FOCAL_PER_LONGER_SIDE * std::max(rgbaPhoto.cols, rgbaPhoto.rows) / scale;
  const CardOutline card = CardOutline::Find(gray, centre);
  m.perspectiveDegrees = MarkTurn::Degrees(region, marks, scale, focal, printedRatio(m.kind, marks));
  const PaperLight light = PaperLight::Measure(bgr, hsv, card.mask);
  m.paperLevel = light.level;
  m.clippedShare = light.clippedShare;
  m.glareShare = light.glareShare;
  m.shadowDepth = light.shadowDepth;
  if (m.found) {
    cv::Mat value;
    cv::extractChannel(hsv, value, 2);
    m.shadowDepth = std::max(m.shadowDepth, StripShadow::Depth(value, marks));
    // Measured only for a card whose limits judge it: the preview check runs on every frame.
    if (CaptureLimits::For(paperType, m.kind).maxPatchStep < CaptureLimits::NO_PATCH_LIMIT)
      m.patchStep = StripShadow::PatchStep(value, marks);
  }
  m.colourCast = light.colourCast;
  return m;
}

CaptureVerdict CaptureCheck::Run(const cv::Mat& rgbaPhoto, const cv::Rect& roi, PaperType paperType, Speed speed) {
  const CaptureMeasures measures = Measure(rgbaPhoto, roi, paperType, speed);
  return CaptureJudge::Judge(measures, CaptureLimits::For(paperType, measures.kind));
}

CaptureVerdict CaptureCheck::ConfirmPass(const cv::Mat& region, const std::vector<cv::Point>& points, bool located,
                                         int resultCode) {
  if (!located) return CaptureJudge::JudgePass(false, resultCode, PadConfirmation());
  if (region.empty() || region.type() != CV_8UC4 || region.dims != 2)
    throw std::invalid_argument("the located region must be 8-bit with 4 channels");
  return CaptureJudge::JudgePass(true, resultCode, PadConfirmation::Of(region, points));
}
