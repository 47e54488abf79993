// Renders a card design into a photo the way a phone camera would see it, and carries the
// ground truth the design knows through the same transform.
#pragma once

#include <opencv2/core.hpp>

#include <cstdint>
#include <string>
#include <vector>

#include "analysis/core/StripVocabulary.h"
#include "tools/render/DeskSurface.h"

// A card as its design draws it, in card pixels, blue-green-red.
struct CardDrawing {
  cv::Mat card;
  std::string family;                  // "eleven-pad", "dry-chemistry", "gold", "none"
  int expectedPaperType = PAPER_ANY;   // what a request for this card should report
  std::vector<cv::Point2d> pads;       // pad centres in the order the locator reports them
  cv::Point2d whiteReference{-1, -1};  // white-reference point, or (-1, -1) when none
  cv::Scalar whiteColour;              // colour drawn at the white reference
  // Where each pad and the white area are printed, as polygons in card pixels (a pixel's
  // centre at whole coordinates), in the order of pads; empty when the design has none.
  std::vector<std::vector<cv::Point2d>> padAreas;
  std::vector<cv::Point2d> whiteArea;
};

// The area that cv::rectangle fills for this rectangle, as a polygon (pixel centres at whole
// coordinates, so the area reaches half a pixel beyond them).
std::vector<cv::Point2d> FilledArea(const cv::Rect& r);

// A soft-edged shadow (of the phone or a hand) over part of the card.
struct ShadowSettings {
  double darkness = 0;               // share of the light it takes away, 0 ... 1
  std::vector<cv::Point2d> polygon;  // card fractions: (0, 0) top left, (1, 1) bottom right
  double softness = 0.08;            // width of its edge, as a fraction of the card's height
};

// A specular highlight: an ellipse whose brightness falls off as a Gaussian from its centre.
struct GlareSettings {
  double peak = 0;             // added at the centre, as a share of full white (1 clips)
  cv::Point2d centre{-1, -1};  // card pixels
  double size = 0.1;           // the ellipse's long semi-axis, as a fraction of the card's height
  double aspect = 0.6;         // short over long semi-axis
  double degrees = 20;         // turn of the long axis, in the photo
};

struct CameraSettings {
  cv::Size photoSize{1920, 1080};
  double cardScale = 1.0;          // photo pixels per card pixel
  double tiltDegrees = 0;          // counter-clockwise, in the photo
  bool upright = false;            // card turned a quarter turn clockwise
  cv::Point2d centre{0.5, 0.5};    // card centre as a fraction of the photo size
  double pitchDegrees = 0;         // perspective: the card plane turned about its horizontal axis
  double yawDegrees = 0;           // ... and about its vertical axis
  double lightFalloff = 1;         // brightest over darkest corner of the card (1: even light)
  double lightFalloffDegrees = 0;  // direction the light falls off in, card axes (0: to the right)
  ShadowSettings shadow;
  GlareSettings glare;
  double vignetting = 0;         // share of the light lost in the photo's corners
  cv::Vec3d tint{1, 1, 1};       // gains of blue, green, red (the light's colour)
  double colourTemperature = 0;  // kelvin of the light, white balance locked at daylight; 0: none
  double blurSigma = 0;
  double motionBlurLength = 0;  // photo pixels
  double motionBlurDegrees = 0;
  double defocusRadius = 0;           // photo pixels
  double noiseSigma = 0;              // read noise
  double shotNoise = 0;               // noise at full white; grows with the square root of the signal
  int jpegQuality = 0;                // 0: no JPEG round trip (chroma subsampled 4:2:0, as phones write)
  cv::Scalar background{70, 80, 95};  // the plain desk's colour
  DeskSurface desk = DeskSurface::Plain;
  uint64_t seed = 1;
  double roiMargin = 0.08;     // region of interest: the card's box grown by this fraction
  cv::Point2d roiShift{0, 0};  // the region moved by this fraction of the card's box
  // Light, blur and noise only over the card's box grown by a quarter (the region of interest
  // lies inside), the rest bare background: for sweeps of many large photos.
  bool onlyNearCard = false;
  // Another camera and card than the defaults, for photos a limit was not chosen on (all off by default):
  double focalShare = 0;      // focal length over the photo's longer side; 0: 0.75, a phone's wide lens
  double cardStretch = 1;     // the card printed this much wider along its x than designed (print tolerance)
  double noiseGrain = 0;      // photo pixels: demosaicing spreads the noise over neighbours; 0: white noise
  double sharpenAmount = 0;   // the unsharp mask a phone applies before it writes the photo
  int secondJpegQuality = 0;  // a second JPEG round trip, as an app that saves the photo again
};

struct RenderedPhoto {
  cv::Mat bgr;                                     // the photo, blue-green-red
  cv::Rect roi;                                    // region of interest around the card, inside the photo
  std::vector<cv::Point2d> pads;                   // pad centres, photo pixels
  cv::Point2d whiteReference{-1, -1};              // photo pixels, or (-1, -1)
  std::vector<std::vector<cv::Point2d>> padAreas;  // the card's pad areas, photo pixels
  std::vector<cv::Point2d> whiteArea;
  cv::Matx33d cardToPhoto;  // homography, card pixels to photo pixels
};

RenderedPhoto RenderPhoto(const CardDrawing& drawing, const CameraSettings& camera);

cv::Point2d MapPoint(const cv::Matx33d& homography, const cv::Point2d& point);

// Blue, green and red gains a camera balanced for daylight records under light of that
// colour temperature (kelvin), the largest 1.
cv::Vec3d ColourTemperatureGains(double kelvin);

// The photo as the app hands it over: red-green-blue-alpha.
cv::Mat ToRgba(const cv::Mat& bgr);

// A plain white card of the given size with nothing on it.
CardDrawing BlankCard(cv::Size size);
