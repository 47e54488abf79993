// Renders a card design into a photo the way a phone camera would see it, and carries the
// ground truth the design knows through the same transform.
#pragma once

#include <opencv2/core.hpp>

#include <cstdint>
#include <string>
#include <vector>

// A card as its design draws it, in card pixels, blue-green-red.
struct CardDrawing {
  cv::Mat card;
  std::string family;                 // "eleven-pad", "dry-chemistry", "gold", "none"
  int expectedPaperType = 0;          // what a request for this card should report
  std::vector<cv::Point2d> pads;      // pad centres in the order the locator reports them
  cv::Point2d whiteReference{-1, -1}; // white-reference point, or (-1, -1) when none
  cv::Scalar whiteColour;             // colour drawn at the white reference
  // Where each pad and the white area are printed, as polygons in card pixels (a pixel's
  // centre at whole coordinates), in the order of pads; empty when the design has none.
  std::vector<std::vector<cv::Point2d>> padAreas;
  std::vector<cv::Point2d> whiteArea;
};

// The area that cv::rectangle fills for this rectangle, as a polygon (pixel centres at whole
// coordinates, so the area reaches half a pixel beyond them).
std::vector<cv::Point2d> FilledArea(const cv::Rect& r);

struct CameraSettings {
  cv::Size photoSize{1920, 1080};
  double cardScale = 1.0;            // photo pixels per card pixel
  double tiltDegrees = 0;            // counter-clockwise, in the photo
  bool upright = false;              // card turned a quarter turn clockwise
  cv::Point2d centre{0.5, 0.5};      // card centre as a fraction of the photo size
  cv::Vec3d tint{1, 1, 1};           // gains of blue, green, red (the light's colour)
  double blurSigma = 0;
  double noiseSigma = 0;
  int jpegQuality = 0;               // 0: no JPEG round trip
  cv::Scalar background{70, 80, 95};
  uint64_t seed = 1;
  double roiMargin = 0.08;           // region of interest: the card's box grown by this fraction
};

struct RenderedPhoto {
  cv::Mat bgr;                        // the photo, blue-green-red
  cv::Rect roi;                       // region of interest around the card, inside the photo
  std::vector<cv::Point2d> pads;      // pad centres, photo pixels
  cv::Point2d whiteReference{-1, -1}; // photo pixels, or (-1, -1)
  std::vector<std::vector<cv::Point2d>> padAreas;  // the card's pad areas, photo pixels
  std::vector<cv::Point2d> whiteArea;
  cv::Matx23d cardToPhoto;
};

RenderedPhoto RenderPhoto(const CardDrawing& drawing, const CameraSettings& camera);

cv::Point2d MapPoint(const cv::Matx23d& transform, const cv::Point2d& point);

// The photo as the app hands it over: red-green-blue-alpha.
cv::Mat ToRgba(const cv::Mat& bgr);

// A plain white card of the given size with nothing on it.
CardDrawing BlankCard(cv::Size size);
