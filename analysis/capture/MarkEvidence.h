// Cheap evidence of a strip family: its printed locator marks are the only strongly
// saturated blobs on a card, and their hues tell the families apart.
#pragma once

#include <opencv2/core.hpp>

#include <array>
#include <vector>

#include "analysis/core/StripVocabulary.h"

struct MarkEvidence {
  enum HueClass { RED_HUES, YELLOW_HUES, GREEN_HUES, BLUE_HUES, HUE_CLASSES };

  std::vector<cv::Rect> boxes;                  // mark blobs of the family, working-image pixels, largest first
  cv::Mat mask;                                 // their pixels (8-bit, 255)
  double axisDegrees = 0;                       // strip axis, counter-clockwise in the photo, in [-90, 90]
  double span = 0;                              // from end to end of the marks along the axis, working pixels
  int largest = 0;                              // longer side of the largest mark, working pixels
  double edgeMargin = 0;                        // nearest mark to the image edge, working pixels; 0 touching
  cv::Point2d centre;                           // of the marks' pixels
  cv::Point2d direction;                        // unit vector along the strip axis
  double from = 0, to = 0;                      // the marks' ends along the axis, from the centre, working pixels
  std::array<double, HUE_CLASSES> hueShares{};  // of the marks' pixels, per hue class

  // Blobs on hsv (the region, 8-bit HSV) whose hue a mark of paperType may have.
  // With bgr (the same region in blue-green-red), marks are sought on the card's own area
  // only when the table around the card shows as saturated as they are.
  static MarkEvidence Find(const cv::Mat& hsv, PaperType paperType, const cv::Mat& bgr = cv::Mat());

 private:
  // The marks among the blobs of a mask of saturated pixels; tableShows: the table around the
  // card is as saturated as the marks.
  static MarkEvidence inMask(const cv::Mat& hsv, PaperType paperType, const cv::Mat& saturated, bool tableShows);
};
