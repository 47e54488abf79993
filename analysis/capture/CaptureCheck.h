// Whether a photo can be read, and if not what to change: the region the app would locate in,
// the type it would request, measured on cheap evidence (marks, card, paper) at a reduced size.
#pragma once

#include <opencv2/core.hpp>

#include <vector>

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

  // After a location pass: whether it reads the photo. region: the located region the pass
  // returned (8-bit, 4 channels); points: its pads then its white reference, in the region's
  // coordinates; located: whether it found the strip, resultCode its code. A located pass is
  // confirmed on the region itself: every pad's sample square on its pad, the white
  // reference's on white. Throws std::invalid_argument for a region of another kind.
  static CaptureVerdict ConfirmPass(const cv::Mat& region, const std::vector<cv::Point>& points, bool located,
                                    int resultCode);

  // Throws std::invalid_argument naming what is wrong with the input.
  static void Validate(const cv::Mat& rgbaPhoto, const cv::Rect& roi, PaperType paperType);
};
