// Eleven-pad strip locator: finds the two coloured locator marks of the eleven-pad card,
// checks their colours, white-balances the region and derives the twelve pads and the white
// reference patch. When the mark colours fail it falls back to the colour-blob detector.
#pragma once

#include <opencv2/core.hpp>

#include <map>
#include <utility>
#include <vector>

#include "analysis/core/ContourGf.h"
#include "analysis/core/SaturationBands.h"
#include "analysis/core/StripVocabulary.h"
#include "analysis/elevenpad/ColorDetector.h"
#include "analysis/elevenpad/PadGeometry.h"

class ImageLocation11i {
 public:
  using ContourMap = std::map<int, std::pair<std::vector<cv::Point>*, ContourGf*>>;

  static constexpr double AREA_RATIO = 0.485;
  static constexpr int ERODE_TIME_VALUE = 1;
  static constexpr int DILATE_TIME_VALUE = 3;
  static constexpr int COUNT = 12;
  static constexpr int SAMPLE_SIDE = 10;  // the square the app reads around each point
  static constexpr double ATAN10 = 0.17633;
  static constexpr int H_B_MIN_VALUE = 98, H_B_MAX_VALUE = 126;
  static constexpr int H_G_MIN_VALUE = 36, H_G_MAX_VALUE = 77;
  static constexpr int H_Y_MIN_VALUE = 22, H_Y_MAX_VALUE = 35;
  static constexpr int V_MIN_THREAD_VALUE = 60;
  static constexpr int HIST_SIZ = 255;
  static constexpr int CHANNELS = 0;
  static constexpr float RANG[2] = {0.0f, 255.0f};
  static const float* RANGES;
  static constexpr int AUTO_WHITE_BLANCE_THRESHOLD_VALUE = 60;
  static const cv::Scalar RED;
  static const cv::Scalar GREEN;

  ImageLocation11i();
  ~ImageLocation11i();

  // Locates the strip in roi of image (blue-green-red-alpha). scalar[3] receives the result
  // code (0 located), scalar[0 ... 2] the white reference colour (blue, green, red). Returns
  // image, which is the picture: annotated in place when bDraw is set (made opaque when the
  // colour-blob fallback read it). Without pictureOnFailure image is only touched when the strip
  // was located, so that a failed run hands it to another locator as it was.
  cv::Mat& LocationProc(cv::Mat& image, cv::Rect& roi, bool bDraw, cv::Scalar& scalar,
                        std::vector<cv::Rect>& markerRects, std::vector<cv::Rect>& stripRects, cv::Mat& region,
                        bool pictureOnFailure = true);
  cv::Mat& LocationProc0(cv::Mat& image, bool bDraw, cv::Scalar& scalar, std::vector<cv::Rect>& markerRects,
                         std::vector<cv::Rect>& stripRects, cv::Mat& region, bool pictureOnFailure = true);
  void GetContoursGf(std::vector<std::vector<cv::Point>>& contours, ContourMap& map, GF_FLAG flag);
  // Takes pads joined to the first or last mark in the grown mask off the mark's contour (mask:
  // the marks' threshold before it was eroded and grown); whether any was.
  bool SeparateEndMarks(const cv::Mat& mask);
  // Parts the large mark of contourMap from the last pad when the mark's printed proportions
  // show the pad joined to it in the grown mask: by the pieces of mask (the marks' threshold
  // before it was eroded and grown), else where the paper printed between the two shows in sat.
  void PartLargeMarkFromPad(const cv::Mat& mask, const cv::Mat& sat);
  // From the marks of contourMap to the located row; ROW_MISSES_PADS when the row leaves a pad
  // the mask shows unsampled.
  int ReadMarks(cv::Mat& image, bool bDraw, cv::Scalar& scalar, std::vector<cv::Rect>& markerRects,
                std::vector<cv::Rect>& stripRects, cv::Mat& region);
  static constexpr int ROW_MISSES_PADS = 1000;
  // Whether the row's pads put a sample square on every pad the marks' mask shows between them.
  bool PadsAgreeWithMask(const PadRow& row, const ContourGf& first) const;
  bool IsMarkRgn(cv::Mat& img, int low, int high, double ratio);
  void ClearTreeMap(ContourMap& map);
  void ReleaseObj(ContourMap& map);
  void ReleaseMat();
  void SetRoi(const cv::Rect& roi);

  bool IsNeedAutoWb(cv::Mat sat, cv::Mat mask);
  void AutoWhitebalance(cv::Mat img);
  bool IsInIntensityDiffR(cv::Mat& a, cv::Mat& b);
  void RotImg(cv::Mat& src, cv::Mat& dst, double angle, cv::Point center, cv::Scalar border);
  // The colour-blob detector on roiImg (red-green-blue); on success (DETECTOR_FOUND, else 0)
  // detectorCircles holds the pads to circle on the picture (region coordinates).
  static constexpr int DETECTOR_FOUND = 1;
  int CallClrDtctrMethord(cv::Mat& roiImg, cv::Rect& roi, std::vector<cv::Rect>& markerRects,
                          std::vector<cv::Rect>& stripRects, cv::Mat& region);
  double TenegradImageDefinition(cv::Mat img);
  double GetThresholdValue(cv::Mat img, cv::Mat mask);

  ContourMap contourMap;
  // The region in three channels (white-balanced when the run needed it) and its saturation;
  // hue and value are read only in the marks' boxes, converted there.
  cv::Mat regionImg;
  cv::Mat saturationPlane;
  cv::Rect roiRect;
  cv::Mat binImg;
  cv::Mat bluePlane, greenPlane, redPlane;
  std::vector<std::vector<cv::Point>> contourList;
  std::vector<cv::Vec4i> contourHierarchy;
  double padGapRatio;
  ColorDetector colorDetector;
  // The last run white-balanced regionImg; otherwise regionImg, saturationPlane and
  // saturationMask (the saturation plane thresholded, before erosion) are the region's plain
  // conversions, which the colloidal-gold locator of the same pass reuses.
  bool whiteBalanced = false;
  cv::Mat saturationMask;
  std::vector<cv::Point> detectorCircles;
  int detectorCircleRadius = 0;

 private:
  // Steps of LocationProc0 on image; returns the result code. The picture is drawn once the
  // strip is located.
  int Locate(cv::Mat& image, bool bDraw, cv::Scalar& scalar, std::vector<cv::Rect>& markerRects,
             std::vector<cv::Rect>& stripRects, cv::Mat& region);
  // Locate's steps from the marks on, the marks sought in sat (regionImg's saturation) through
  // its mask of the most saturated parts, made in mask.
  int LocateMarks(const cv::Mat& sat, cv::Mat& mask, cv::Mat& image, bool bDraw, cv::Scalar& scalar,
                  std::vector<cv::Rect>& markerRects, std::vector<cv::Rect>& stripRects, cv::Mat& region);
  // Whether the marks (boxes of regionImg) are alike in brightness once the light on the card
  // around each is taken out: light falling off across the card or a shadow over one end dims a
  // mark and the card around it alike, a mark printed or cut otherwise does not.
  bool MarksAlikeInBrightness(const cv::Rect& first, const cv::Rect& last);
  // One HSV plane of a box of regionImg.
  cv::Mat HsvPlaneOf(const cv::Rect& box, int channel) const;
  // The picture made of image in place (with opaque, every alpha 255), its region outlined
  // when bDraw is set.
  void MakePicture(cv::Mat& image, bool bDraw, bool opaque);
  // The region's outline on target, whose pixel (0, 0) is origin in the image.
  void DrawFrame(cv::Mat& target, const cv::Point& origin) const;
  bool pictureMade = false;                  // by the current run
  int wholeRegionCode = ELEVEN_PAD_LOCATED;  // the current run's result on the whole region, before the card's own area
  SaturationBands saturationBands;
  // The mark-colour tests on the marks' contours; false at the first mark part of the wrong hue.
  bool MarksHaveTheirColours(bool upright, const std::vector<cv::Point>& first, const std::vector<cv::Point>& last);
  // Mean colour (blue, green, red) of the colour detector's reference patch, whose rectangle
  // ends stripRects.
  cv::Scalar DetectorReferenceColour(const std::vector<cv::Rect>& stripRects);
};
