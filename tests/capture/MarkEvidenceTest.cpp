// Which saturated blobs of a region count as a strip's marks.
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include <utility>
#include <vector>

#include "analysis/capture/MarkEvidence.h"

namespace {

constexpr int GREEN_HUE = 60, RED_HUE = 175;

// A working-size region (8-bit HSV) of grey paper with saturated blobs of the given hues.
cv::Mat regionWith(const std::vector<std::pair<cv::Rect, int>>& blobs) {
  cv::Mat hsv(120, 480, CV_8UC3, cv::Scalar(0, 10, 200));
  for (const auto& [blob, hue] : blobs) hsv(blob).setTo(cv::Scalar(hue, 200, 150));
  return hsv;
}

}  // namespace

TEST(MarkEvidence, CompressionAlongTheEdgeIsNoMarkButACutOffMarkIs) {
  // The dry-chemistry strip's marks at the working size: a long one and a short one.
  const cv::Rect longMark(40, 50, 38, 19), shortMark(420, 50, 12, 19);
  const struct {
    const char* name;
    cv::Rect extra;
    int hue;
    size_t marks;
    bool touchesEdge;
  } cases[] = {
      {"thread along the top", {0, 0, 218, 6}, GREEN_HUE, 2, false},
      {"thread along the bottom", {200, 116, 276, 4}, GREEN_HUE, 2, false},
      {"short thread near the top, not touching it", {60, 2, 47, 2}, GREEN_HUE, 2, false},
      {"short fragment of another ink at the bottom", {0, 115, 25, 5}, RED_HUE, 2, false},
      {"short mark cut to two columns by the right edge", {478, 50, 2, 19}, GREEN_HUE, 3, true},
      {"long mark half out at the left", {0, 80, 19, 19}, GREEN_HUE, 3, true},
  };
  for (const auto& c : cases) {
    const MarkEvidence marks = MarkEvidence::Find(
        regionWith({{longMark, GREEN_HUE}, {shortMark, GREEN_HUE}, {c.extra, c.hue}}), PAPER_DRY_CHEMISTRY);
    EXPECT_EQ(c.marks, marks.boxes.size()) << c.name;
    EXPECT_EQ(c.touchesEdge, marks.edgeMargin <= 0) << c.name << ": margin " << marks.edgeMargin;
  }
}
