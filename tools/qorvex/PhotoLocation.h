// Reads a photo file and runs one pass on it exactly as GetPosition does.
#pragma once

#include <opencv2/core.hpp>

#include <optional>
#include <stdexcept>
#include <string>

#include "analysis/core/StripVocabulary.h"
#include "analysis/dispatch/ImageLocation.h"
#include "analysis/jni/PositionPass.h"

// A photo that cannot be analysed (missing, not an image, too large, cut short, region
// outside); the message names the file and is for the person.
struct PhotoError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct LocatedPhoto {
  std::string path;
  cv::Mat bgr;  // the photo as read
  cv::Rect roi;
  int requestType = PAPER_ANY;
  PositionPassResult pass;
  int paperType = PAPER_ANY;
  int paperHeight = 0;
  int score = 0;
  double definition = 0;
  int paperColor = LOCATOR_NONE;
  bool negative = false;
  double seconds = 0;  // the pass alone, without reading the file
};

// A photo of more pixels is refused from its header, before it is decoded (--max-megapixels).
constexpr double DEFAULT_MAX_MEGAPIXELS = 100;

// A whole PNG or JPEG file of at most maxMegapixels, as blue-green-red.
cv::Mat ReadPhoto(const std::string& path, double maxMegapixels = DEFAULT_MAX_MEGAPIXELS);

// The region must lie inside the photo; without one the whole photo is the region.
LocatedPhoto LocatePhoto(ImageLocation& dispatcher, const std::string& path, const std::optional<cv::Rect>& roi,
                         int requestType, bool draw, double maxMegapixels = DEFAULT_MAX_MEGAPIXELS);
