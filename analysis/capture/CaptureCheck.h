// Whether a photo can be read, and if not what to change: the region the app would locate in,
// the type it would request, measured on cheap evidence (marks, card, paper) at a reduced size.
#pragma once

#include <opencv2/core.hpp>

#include "analysis/capture/CaptureMeasures.h"
#include "analysis/capture/CaptureVerdict.h"
#include "analysis/core/StripVocabulary.h"

class CaptureCheck {
 public:
  enum class Speed {
    Full,     // a photo about to be located
    Preview,  // a live camera frame (1280 x 720), cheap enough for every frame
  };

  // rgbaPhoto: 8-bit, 4 channels, red-green-blue-alpha, as GetPosition takes it; roi inside
  // it; paperType a request type (0 any, 1, 2, 3, 5, 6). Throws std::invalid_argument, with a
  // message for the person, for any other input.
  static CaptureMeasures Measure(const cv::Mat& rgbaPhoto, const cv::Rect& roi, PaperType paperType, Speed speed);

  // Measure and judge against the default limits.
  static CaptureVerdict Run(const cv::Mat& rgbaPhoto, const cv::Rect& roi, PaperType paperType, Speed speed);

  // Throws std::invalid_argument naming what is wrong with the input.
  static void Validate(const cv::Mat& rgbaPhoto, const cv::Rect& roi, PaperType paperType);
};
