#include "analysis/reading/ColourFeatures.h"

#include <opencv2/imgproc.hpp>

#include <stdexcept>
#include <string>

#include "analysis/reading/PadSquare.h"

using zelmar::Feature;

ColourFeatureVector FeaturesOfSquare(const cv::Mat& rgbSquare) {
  cv::Mat hsv, lab, luv;
  cv::cvtColor(rgbSquare, hsv, cv::COLOR_RGB2HSV_FULL);
  cv::cvtColor(rgbSquare, lab, cv::COLOR_RGB2Lab);
  cv::cvtColor(rgbSquare, luv, cv::COLOR_RGB2Luv);
  cv::Mat hue;
  cv::extractChannel(hsv, hue, 0);
  const cv::Scalar rgb = cv::mean(rgbSquare), hsvMean = cv::mean(hsv), labMean = cv::mean(lab), luvMean = cv::mean(luv);
  ColourFeatureVector f{};
  // cv::mean follows the square's channel order, red first, so blue sits at index 2.
  f[Feature::BLUE] = rgb[2];
  f[Feature::GREEN] = rgb[1];
  f[Feature::RED] = rgb[0];
  // Hue is circular, so a mean would mislead: 2 and 254 are both near red, yet average 128, the
  // opposite side.
  f[Feature::HUE] = GetHModal(hue);
  f[Feature::SATURATION] = hsvMean[1];
  f[Feature::VALUE] = hsvMean[2];
  f[Feature::LIGHTNESS] = labMean[0];
  f[Feature::CIE_A] = labMean[1];
  f[Feature::CIE_B] = labMean[2];
  f[Feature::CIE_U] = luvMean[1];
  f[Feature::CIE_V] = luvMean[2];
  return f;
}

namespace {

void requireInside(const cv::Mat& rgbaImage, cv::Point centre, const std::string& what) {
  if (!SquareInside(rgbaImage, centre))
    throw std::invalid_argument(what + " at (" + std::to_string(centre.x) + ", " + std::to_string(centre.y) +
                                "): its 10 x 10 square does not lie inside the image");
}

}  // namespace

void RequireReadable(const cv::Mat& rgbaImage, const std::vector<cv::Point>& pads, cv::Point whiteReference) {
  if (rgbaImage.type() != CV_8UC4 || rgbaImage.dims != 2)
    throw std::invalid_argument("the image must be 8-bit red-green-blue-alpha");
  requireInside(rgbaImage, whiteReference, "the white reference");
  for (size_t i = 0; i < pads.size(); ++i) requireInside(rgbaImage, pads[i], "pad " + std::to_string(i + 1));
}

StripFeatures ReadColourFeatures(const cv::Mat& rgbaImage, const std::vector<cv::Point>& pads,
                                 cv::Point whiteReference) {
  RequireReadable(rgbaImage, pads, whiteReference);
  const cv::Mat reference = FilteredSquare(rgbaImage, whiteReference);
  const cv::Scalar referenceMean = cv::mean(reference);
  StripFeatures features;
  for (const cv::Point& pad : pads) {
    const cv::Mat square = FilteredSquare(rgbaImage, pad);
    BalanceTowardsGrey(square, referenceMean);
    features.pads.push_back(FeaturesOfSquare(square));
  }
  BalanceTowardsGrey(reference, referenceMean);
  features.whiteReference = FeaturesOfSquare(reference);
  return features;
}
