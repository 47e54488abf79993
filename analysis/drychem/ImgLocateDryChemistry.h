// Dry-chemistry strip locator: finds the two coloured marks at the strip ends, tells the
// strip kind from their colour, straightens and checks the photo, and places the pads.
#pragma once

#include <opencv2/core.hpp>

#include <map>
#include <vector>

#include "analysis/core/ContourGfExtend.h"
#include "analysis/core/ContourSelector.h"
#include "analysis/core/SaturationBands.h"
#include "analysis/core/StripVocabulary.h"
#include "analysis/drychem/PaperConfig.h"

class ImgLocateDryChemistry {
 public:
  // The mark colours under the locator's name as well, as its callers spell them.
  using LocatorColor = ::LocatorColor;
  static constexpr LocatorColor LOCATOR_NONE = ::LOCATOR_NONE, LOCATOR_GREEN = ::LOCATOR_GREEN,
                                LOCATOR_RED = ::LOCATOR_RED, LOCATOR_BLUE = ::LOCATOR_BLUE;

  // Marks are found on the saturation of the median-blurred region.
  static constexpr int MEDIAN_BLUR_SIZE = 5;
  // Centres this close in height count as a level strip.
  static constexpr int LEVEL_DY = 2;
  // The white sample lies this many first-pad distances beyond the big mark's inner edge.
  static constexpr double SAMPLE_DISTANCE = 3.1;
  static constexpr int SAMPLE_HALF = 5;
  static constexpr int SAMPLE_MARGIN = 6;
  // Points lie up to about 2 px off their pads' centres (the marks' centres and edges are
  // truncated, and so is the row's slope). A pad must hold the square read around a point that
  // far off, with a pixel to spare on each side.
  static constexpr int POINT_OFFSET = 2;
  static constexpr int MIN_PAD_SIDE = 2 * (SAMPLE_HALF + POINT_OFFSET + 1);
  static constexpr int SCORE_LOCATED = 100;
  // Centre distance tolerance, in mark sizes.
  static constexpr double DISTANCE_TOLERANCE = 4;

  static constexpr int OPEN_KERNEL_SIZE = 9;
  // Blobs touching the region's outer 3 % on the left or right are not marks of this strip
  // (cut by the region's edge, or beyond the card). Framed square, the green and red strips'
  // marks end 6.5 % inside the region; turned 25 degrees toward the camera, the far one 3.2 %.
  static constexpr double EDGE_MARGIN = 0.03;
  static constexpr double MIN_MARK_AREA = 150;
  static constexpr double MAX_MARK_AREA = 100000;
  // The mark limits in pixels were made for regions up to this long: a larger region whose
  // marks exceed them is searched again reduced to this length.
  static constexpr int LIMITS_REGION_LENGTH = 1920;
  // A pad's side over the strip's height, as the pads are printed: the pads' windows are
  // measured for perspective at this size, and a pad of it must hold the sample square.
  static constexpr double PAD_SHARE_OF_HEIGHT = 0.8;
  static constexpr double MIN_SIDE_RATIO = 0.36;
  // A mark's shorter over its longer side. The blue strip's small mark, printed 1.2 : 1 (0.83),
  // looks up to 0.94 on a strip turned 15 degrees toward a phone's wide lens; a pad is square.
  static constexpr double MAX_SIDE_RATIO = 0.95;
  static constexpr double MIN_FILL_RATIO = 0.85;
  static constexpr double MAX_FILL_RATIO = 1.1;
  // The small mark is at least this share of the big one's area.
  static constexpr double MIN_AREA_SHARE = 0.22;
  static constexpr double MAX_AREA_SHARE = 1.05;
  // The nearer mark of a strip turned toward the camera by up to about 20 degrees, photographed
  // with a phone's wide lens, looks up to this much wider across.
  static constexpr double MOST_PERSPECTIVE_WIDTHS = 1.3;
  // The marks must be level within this slope (about 11 degrees).
  static constexpr double MAX_SLOPE = 0.2;
  // A colour with no single largest share still reads as green in this band.
  static constexpr double TIE_MAX_RED = 0.225;
  static constexpr double TIE_MIN_BLUE = 0.1;
  static constexpr double TIE_MIN_GREEN_BLUE = 0.85;
  static constexpr double TIE_MAX_GREEN_BLUE = 1.0;

  // Relative tolerances of the marks' shapes against the paper configuration.
  static constexpr double BIG_RATIO_TOLERANCE = 0.2;
  static constexpr double SMALL_RATIO_TOLERANCE = 0.25;
  static constexpr int MIN_ACROSS = 15;
  // A sharp photo: some patch steps by 85 between rows with a ratio of 1.85, more than one row
  // is brighter than 185, and the calmest patch has fewer than 16 rows above its mean.
  static constexpr double MIN_JUMP = 85.0;
  static constexpr double MIN_DEFINITION = 1.85;
  static constexpr int MAX_ABOVE_MEAN = 16;
  static constexpr int MIN_BRIGHT_ROWS = 1;
  static constexpr double GRADIENT_SCALE = 0.25;
  static constexpr double ROW_FLOOR = 10.0;
  static constexpr double BRIGHT_ROW = 185.0;

  ImgLocateDryChemistry();
  ~ImgLocateDryChemistry();
  // Owns the paper table and the contour records.
  ImgLocateDryChemistry(const ImgLocateDryChemistry&) = delete;
  ImgLocateDryChemistry& operator=(const ImgLocateDryChemistry&) = delete;

  // Locates the strip in roi of the blue-green-red-alpha image. On success points holds the
  // pad centres and then the white sample point (region coordinates), scalar the sample's
  // mean colour and region a copy of roi as it was before drawing. Returns image, annotated in
  // place; without pictureOnFailure it is only drawn on when the strip was located (a caller
  // that hands the image to another locator otherwise finds it as it was).
  cv::Mat& GetPosition(cv::Mat& image, cv::Rect& roi, bool bDraw, cv::Scalar& scalar, std::vector<cv::Point>& points,
                       cv::Mat& region, bool pictureOnFailure = true);
  // bgrImg becomes the blue-green-red-alpha region median-filtered, in three channels.
  void medianOfRegion(const cv::Mat& region);
  // The whole search on a blue-green-red-alpha region; returns the new errorCode. When it fails
  // on a region that shows a table around the strip's card, the marks are sought again on the
  // card's paper alone (searchArea), and only a strip located there replaces the failure.
  int locateIn(const cv::Mat& region, cv::Scalar& scalar, std::vector<cv::Point>& points);
  // The search on region reduced to LIMITS_REGION_LENGTH, with points, pitch and strip height
  // brought back to the region's own scale.
  int locateReduced(const cv::Mat& region, cv::Scalar& scalar, std::vector<cv::Point>& points);
  // The pipeline on the saturation plane; returns the new errorCode. The hue and value planes
  // and the two flags are taken but not used.
  int processImage(cv::Mat& sat, cv::Mat& hue, cv::Mat& value, cv::Rect& roi, bool, bool, cv::Scalar& scalar,
                   std::vector<cv::Point>& points);
  // The mark centres lie markDistance mark sizes apart.
  bool verifyDistance();
  // A pad's side in pixels, as the paper configuration and the measured pitch give it.
  double padSide() const;

  // Finds the two marks and their colour; 0 when no valid pair. slope receives the absolute
  // slope of the line through the mark centres once the marks get that far.
  int analyseLocatorColor(cv::Mat& sat, double& slope);
  static int readLocatorColor(const ContourGfExtend& record);
  // Deletes every record of list and empties it (n has no effect).
  static void releaseContoursGf(ContourGfList& list, int n = 0);

  // Rotates img in place by the big mark's angle.
  cv::Mat& warpAffineImg(cv::Mat& img);
  // Mark shapes, sizes and sharpness on the rotated saturation plane; sets leftIsBig, the
  // extents and definition.
  bool analyseDefinition(cv::Mat& sat, cv::Rect& roi);
  // Contrast of the sharpest edge across the rows of an 8-bit patch.
  static double calImgDefinition(const cv::Mat& img, double& jump, double& meanGrad, int& aboveMean, int& bright);
  // Moves the pads (points, from the first, step apart along x on a line of this slope) to where
  // the strip's perspective puts them, when the pads show one; returns the far scale (1: none).
  double placeThroughPerspective(cv::Point first, double step, double slope, std::vector<cv::Point>& points);
  // Crops the strip between the marks' outer corners into paperImg, red-green-blue.
  void savePaperImg();

  cv::Mat paperImg;
  // Region-sized images of a run, kept so that the next run at the same size reuses their
  // memory: the median-filtered region, its saturation plane, the mark mask and the plane
  // turned level. The dispatcher lends them to the other locators of a pass.
  cv::Mat bgrImg;
  cv::Mat saturationImg;
  cv::Mat binImg;
  cv::Mat turnedImg;
  int errorCode = DRY_CHEMISTRY_LOCATED;
  int score = 0;
  int paperColor = LOCATOR_NONE;
  double pitch = 0;
  bool leftIsBig = false;
  double definition = 0;
  ContourSelector selector;
  ContourGfList contoursGf;
  ContourGfPair leftMark{nullptr, nullptr};
  ContourGfPair rightMark{nullptr, nullptr};
  cv::RotatedRect leftRot;
  cv::RotatedRect rightRot;
  int leftAlong = 0;
  int rightAlong = 0;
  int leftAcross = 0;
  int rightAcross = 0;
  int paperHeight = 0;
  // Candidates of the last search inside the region's margins but larger than a mark may be.
  int oversizedMarks = 0;
  // Where the marks are sought (255) and the saturation above which they show; empty: the
  // whole region, at its Otsu level.
  cv::Mat searchArea;
  double searchLevel = 0;
  std::map<LocatorColor, PaperConfig*> paperConfigs;
  PaperConfig* curConfig = nullptr;

 private:
  // Bands of rows of the region before and after the median, and their saturation.
  cv::Mat bandIn, bandOut;
  SaturationBands saturationBands;
  // The turn about the centre of an image this size that lays the big mark level.
  cv::Mat levelTurn(cv::Size image) const;
  // Builds the paper table, once, from the constructor.
  void initPaperConfig();
};
