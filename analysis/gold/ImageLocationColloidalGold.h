// Colloidal-gold strip locator: finds the big and the small locator mark of one colour,
// checks their geometry, sharpness and colour, straightens the result window between them and
// reads the control and test lines in it.
#pragma once

#include <opencv2/core.hpp>

#include <vector>

#include "analysis/core/ContourSelector.h"
#include "analysis/core/SaturationBands.h"
#include "analysis/core/StripVocabulary.h"

class ImageLocationColloidalGold {
  friend class ColloidalGoldProbe;  // unit tests drive the private steps one by one

 public:
  ImageLocationColloidalGold();
  explicit ImageLocationColloidalGold(const cv::Rect& r);
  // Also deletes the records a run ended by an image-library error left behind.
  virtual ~ImageLocationColloidalGold();

  void SetRoi(cv::Rect& r);
  // The region of the picture in three channels (blue, green, red), its saturation plane and
  // the plane's Otsu threshold, as another locator of the same pass made them; the threshold is
  // opened in place, the others are read.
  struct ConvertedRegion {
    cv::Mat bgr, saturation, saturationMask;
  };

  // Runs one location on a blue-green-red-alpha picture. Upright strips turn image a quarter
  // turn clockwise in place and exchange the width and height of roi. Returns srcImg. With
  // converted, the region's conversions are taken from there instead of being made again.
  cv::Mat& GetPositions(cv::Mat& image, bool bDraw, cv::Rect& roi, const ConvertedRegion* converted = nullptr);
  // Draws the result-window outline onto srcImg.
  void DrawRect(bool bDraw);

  cv::Rect roi;
  cv::Mat leftImg;   // test-line patch
  cv::Mat rightImg;  // control-line patch
  cv::Mat wbImg;     // white-reference patch
  cv::Mat paperImg;  // card region around the marks, red-green-blue
  cv::Scalar fillColor{255, 255, 255, 0};
  cv::Scalar clearColor{0, 0, 0, 0};
  cv::Scalar windowColor{0, 0, 255, 255};
  cv::Scalar frameColor{0, 255, 0, 255};
  cv::Mat srcImg;
  cv::Mat cropImg;
  cv::Size kernelSize1{13, 13};
  cv::Size kernelSize2{13, 13};
  cv::Point kernelAnchor{-1, -1};
  int resultCode = GOLD_RUNNING;
  // The result window's box of the crop, masked to the window, and that mask.
  cv::Mat maskedImg;
  cv::Mat maskImg;
  // Region-sized images of a run, kept so that the next run at the same size reuses their
  // memory: the saturation plane and the opened saturation mask. The balanced crop covers only
  // the box around the marks' colour patches, its planes as well.
  cv::Mat saturationPlane;
  cv::Mat binImg;
  cv::Mat balancedImg;
  std::vector<cv::Mat> balancePlanes;
  cv::Mat kernel1;
  cv::Mat kernel2;
  int minWindowSide = 5;
  ContourSelector selector;
  ContourGfList markCandidates;        // owns its records
  ContourGfList lineCandidates;        // owns its records
  int locatorColor = GOLD_MARK_NONE;   // a GoldMarkColour
  int expectedColor = GOLD_MARK_NONE;  // written by the owner before a run
  bool negative = false;
  double definition = 0.0;
  cv::Mat sidePatch;
  cv::Mat bigPatch;
  cv::Mat smallPatch;
  cv::Mat ctWindow;
  bool flipped = false;        // the big mark is the left one of the row
  bool quarterTurned = false;  // the picture was turned because the marks lay in a column
  std::vector<std::vector<cv::Point>> windowPolygon;
  int bigWidth = 0, bigHeight = 0;
  int bigHalfLong = 0, bigHalfShort = 0;
  cv::Point2f bigCorners[4];
  cv::RotatedRect bigRect;
  int smallWidth = 0, smallHeight = 0;
  int smallHalfLong = 0, smallHalfShort = 0;
  cv::Point2f smallCorners[4];
  cv::RotatedRect smallRect;
  cv::Point windowLeftEnd, windowRightEnd;
  double distanceRatio = 0.0;
  int windowLongSide = 0, windowShortSide = 0;
  // Marks turned less than this (degrees) are measured on the plain crops.
  static constexpr double MIN_STRAIGHTENED_TURN = 2.0;
  // The limits in pixels (mark areas, sharpness, the lines' threshold block) were made for
  // regions up to this long; a longer region is read reduced to this length.
  static constexpr int LIMITS_REGION_LENGTH = 1920;
  // The marks' row is flatter than this slope: a card turned further is not read.
  static constexpr double ROW_SLOPE_LIMIT = 0.2;
  // The end marks' half widths across may differ by this share of the small one's, as a card
  // held a little off square shows the farther one narrower.
  static constexpr double MOST_WIDTH_DIFFERENCE = 0.15;
  // Past that (18 % on a card held 15 degrees off square), the big mark's width carried along its
  // own narrowing to the small mark's place may change by this factor at most (a card about 30
  // degrees off square) and must then match the small mark's as a square card's marks match.
  static constexpr double MOST_CARRIED_WIDTH = 1.3;
  static constexpr double MOST_CARRIED_WIDTH_DIFFERENCE = 0.12;

 private:
  cv::Mat& _locate(cv::Mat& image, bool bDraw, cv::Rect& roi, const ConvertedRegion* converted);
  // The run on a copy of the region reduced to LIMITS_REGION_LENGTH; results stay at that scale
  // but the window's outline, which is mapped back to the picture.
  cv::Mat& _locateReduced(cv::Mat& image, bool bDraw, cv::Rect& roi);
  void _init();
  void _prepareCrop(bool bDraw, cv::Mat& sat, cv::Mat& bin, const ConvertedRegion* converted);
  // The two end marks in bin (the crop's saturation mask), again on the card's own area when
  // they are not found; with vertical, whether they lie in a column is judged too.
  int _findEndMarks(const cv::Mat& sat, cv::Mat& bin, ContourGfList& marks, bool* vertical);
  int _filterAndJudgeVertical(cv::Mat crop, cv::Mat bin, ContourGfList& marks, bool& vertical);
  int _filterHorizonPaperByContours(cv::Mat crop, cv::Mat bin, ContourGfList& marks);
  int _findColouredMarks(cv::Mat& crop, cv::Mat& bin, ContourGfList& found, std::vector<cv::Point>& centres);
  // The end marks of found, which lie along line (vx, vy, x0, y0): in a column, or in a row.
  int _selectEndMarks(ContourGfList& found, const cv::Vec4f& line, ContourGfList& marks, bool column);
  int _readPaperColor(ContourGfExtend* record);
  int _readPaperColor(cv::Mat& patch);
  int _filterAndSaveLocatorsInfo(cv::Mat sat, ContourGfList marks);
  // Whether the end marks, of these half widths across, are the card's equally wide pair.
  bool _equallyWide(int bigHalf, int smallHalf) const;
  static double _squareDeviation(double degrees);
  static cv::Mat _straightenedPatch(const cv::Mat& plane, cv::Point2f centre, const cv::Rect& offset, double degrees);
  int _filterByDefinition();
  // The sharpness limits on three patches; bigRatio becomes the big mark's edge ratio.
  bool _sharpEnough(cv::Mat& big, cv::Mat& small, cv::Mat& side, double& bigRatio);
  double _calImgDefinition(cv::Mat& img, double& maxJump, int& rowsAboveMean, int& brightRows);
  int _filterByLocatorColor();
  int _judgeMarkColor(const cv::Mat& balanced, const cv::Rect& patch);
  // dst becomes box of src balanced to grey by the means of the whole of src.
  void _autoWhitebalance(const cv::Mat& src, const cv::Rect& box, cv::Mat& dst);
  int _retrieveCtAreaInfo();
  int _analyseLines();
  int _twoLineCase(const ContourGfExtend& left, const ContourGfExtend& right);
  int _oneLineCase(const ContourGfExtend& line);
  int _savePaperImg();
  void _warpAffineImg(cv::Mat& img);
  void _releaseResources();
  void _deleteCandidates();
  SaturationBands saturationBands;
};
