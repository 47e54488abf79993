#include "analysis/elevenpad/PadBlobs.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace {

// A printed pad is about half a pitch wide: blobs from a fifth to twice a pitch across are pads.
constexpr double LEAST_PAD_SIDE = 0.2, MOST_PAD_SIDE = 2.0;
// A pad the mask shows only in part (a highlight over it, a colour at the mask's threshold) is
// narrower than two thirds of a printed pad one way or the other: where on the pad the row's
// square falls it cannot tell.
constexpr double LEAST_WHOLE_PAD_SIDE = 0.35;

}  // namespace

bool RowAgreesWithPadBlobs(const std::vector<std::vector<cv::Point>>& blobs, const std::vector<cv::Point>& points,
                           cv::Point2d rowStart, double slope, double pitch, int markGrowth, int sampleSide) {
  for (const std::vector<cv::Point>& blob : blobs) {
    const cv::Rect box = cv::boundingRect(blob);
    const double side = std::sqrt(cv::contourArea(blob));
    if (side < LEAST_PAD_SIDE * pitch || side > MOST_PAD_SIDE * pitch) continue;
    // Saturated things above or below the row (the table, print) are no pads.
    const double centreX = box.x + 0.5 * box.width, centreY = box.y + 0.5 * box.height;
    if (std::fabs(centreY - (rowStart.y + slope * (centreX - rowStart.x))) > 0.5 * pitch) continue;
    const cv::Rect pad(box.x + markGrowth, box.y + markGrowth, box.width - 2 * markGrowth, box.height - 2 * markGrowth);
    if (std::min(pad.width, pad.height) < LEAST_WHOLE_PAD_SIDE * pitch) continue;
    bool sampled = false;
    for (const cv::Point& p : points) {
      const cv::Rect square(p.x - sampleSide / 2, p.y - sampleSide / 2, sampleSide, sampleSide);
      sampled = sampled || (square & pad) == square;
    }
    if (!sampled) return false;
  }
  return true;
}
