// The photos the capture check is judged on, made apart from those its limits were chosen on:
// another generator configuration than the envelope's. The region is the card with 2 to 20 % on
// each side and the card moved within it; the lens, the card's print proportions, the desk, the
// noise, the sharpening and JPEG processing differ from photo to photo; and two to four mild
// factors of the envelope act at once, at values drawn between their steps.
#pragma once

#include <opencv2/core.hpp>

#include <string>
#include <utility>
#include <vector>

#include "tools/envelope/EnvelopeFamily.h"

struct ValidationShot {
  const EnvelopeFamily* family;
  cv::Size size;
  int index;

  struct Drawn {
    CameraSettings camera;
    std::vector<std::pair<std::string, double>> factors;  // envelope factor names and their values
    cv::Vec4d margins;  // of the region around the card's box (left, top, right, bottom), shares of it
  };

  // The same shot draws the same camera in any process and any order.
  Drawn Draw() const;
  // The region the app's guide frames: the card's box with the drawn margins, inside the photo.
  static cv::Rect RegionOf(const RenderedPhoto& photo, const cv::Vec4d& margins);

  // "perspective=7.2;shadow=0.31": the label a sweep row carries.
  static std::string Label(const std::vector<std::pair<std::string, double>>& factors);
  // The factor names of a label; nothing for a label of another form.
  static std::vector<std::string> FactorsOf(const std::string& label);
};
