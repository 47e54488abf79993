#include "analysis/gold/ImageLocationColloidalGold.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <utility>

#include "analysis/core/CardArea.h"
#include "analysis/gold/GoldSharpnessThresholds.h"

ImageLocationColloidalGold::ImageLocationColloidalGold()
    : kernel1(cv::getStructuringElement(cv::MORPH_RECT, kernelSize1, kernelAnchor)),
      kernel2(cv::getStructuringElement(cv::MORPH_RECT, kernelSize2, kernelAnchor)) {}

ImageLocationColloidalGold::ImageLocationColloidalGold(const cv::Rect& r) : ImageLocationColloidalGold() {
  windowColor = cv::Scalar(255, 0, 0, 0);
  frameColor = cv::Scalar(0, 255, 0, 0);
  cv::Rect region = r;
  SetRoi(region);
}

ImageLocationColloidalGold::~ImageLocationColloidalGold() { _deleteCandidates(); }

void ImageLocationColloidalGold::SetRoi(cv::Rect& r) { roi = r; }

cv::Mat& ImageLocationColloidalGold::GetPositions(cv::Mat& image, bool bDraw, cv::Rect& r,
                                                  const ConvertedRegion* converted) {
  // A region outside the picture is refused here, as the crop below would refuse it.
  (void)image(r);
  if (std::max(r.width, r.height) > LIMITS_REGION_LENGTH) return _locateReduced(image, bDraw, r);
  return _locate(image, bDraw, r, converted);
}

cv::Mat& ImageLocationColloidalGold::_locateReduced(cv::Mat& image, bool bDraw, cv::Rect& r) {
  // The limits in pixels (mark areas, sharpness, the lines' threshold block) were made for
  // regions up to LIMITS_REGION_LENGTH long: a longer region is read reduced to that length,
  // and the window's outline is drawn back onto the picture itself.
  const double scale = static_cast<double>(LIMITS_REGION_LENGTH) / std::max(r.width, r.height);
  cv::Mat reduced;
  cv::resize(image(r), reduced, cv::Size(), scale, scale, cv::INTER_AREA);
  cv::Rect whole(0, 0, reduced.cols, reduced.rows);
  _locate(reduced, false, whole, nullptr);
  if (quarterTurned) {
    // The reduced picture was turned a quarter turn: the picture is turned the same way.
    cv::transpose(image, image);
    cv::flip(image, image, 1);
    std::swap(r.width, r.height);
  }
  srcImg = image;
  SetRoi(r);
  if (bDraw)
    cv::rectangle(srcImg, cv::Point(roi.x, roi.y), cv::Point(roi.x + roi.width, roi.y + roi.height), frameColor, 3,
                  cv::LINE_8, 0);
  // A reduced pixel's centre lies at (p + 0.5) / scale in the region.
  for (std::vector<cv::Point>& polygon : windowPolygon)
    for (cv::Point& p : polygon) p = cv::Point(cvRound((p.x + 0.5) / scale - 0.5), cvRound((p.y + 0.5) / scale - 0.5));
  return srcImg;
}

cv::Mat& ImageLocationColloidalGold::_locate(cv::Mat& image, bool bDraw, cv::Rect& r,
                                             const ConvertedRegion* converted) {
  _init();
  SetRoi(r);
  srcImg = image;
  cv::Mat sat;
  cv::Mat& bin = binImg;
  _prepareCrop(bDraw, sat, bin, converted);

  ContourGfList marks;
  bool vertical = false;
  resultCode = _findEndMarks(sat, bin, marks, &vertical);
  if (resultCode == GOLD_LOCATED && vertical) {
    // Marks in a column: turn the picture so that they lie in a row, and search again.
    marks.clear();
    _init();
    cv::transpose(image, image);
    cv::flip(image, image, 1);
    quarterTurned = true;
    srcImg = image;
    std::swap(r.width, r.height);
    SetRoi(r);
    _prepareCrop(bDraw, sat, bin, nullptr);
    resultCode = _findEndMarks(sat, bin, marks, nullptr);
  }
  if (resultCode == GOLD_LOCATED) resultCode = _filterAndSaveLocatorsInfo(sat, marks);
  if (resultCode == GOLD_LOCATED) resultCode = _filterByDefinition();
  if (resultCode == GOLD_LOCATED) resultCode = _filterByLocatorColor();
  if (resultCode == GOLD_LOCATED) resultCode = _retrieveCtAreaInfo();
  if (resultCode == GOLD_LOCATED) resultCode = _analyseLines();
  _releaseResources();
  return srcImg;
}

int ImageLocationColloidalGold::_findEndMarks(const cv::Mat& sat, cv::Mat& bin, ContourGfList& marks, bool* vertical) {
  const auto search = [&] {
    return vertical ? _filterAndJudgeVertical(cropImg, bin, marks, *vertical)
                    : _filterHorizonPaperByContours(cropImg, bin, marks);
  };
  const int code = search();
  if (code == GOLD_LOCATED) return code;
  // A table around the card as saturated as the marks joins them into its own outline: the
  // marks again, on the card's own area only.
  const cv::Mat card = CardAreaBesideTable(cropImg, sat, bin);
  if (card.empty()) return code;
  marks.clear();
  _deleteCandidates();
  bin &= card;
  return search();
}

void ImageLocationColloidalGold::_prepareCrop(bool bDraw, cv::Mat& sat, cv::Mat& bin,
                                              const ConvertedRegion* converted) {
  if (converted) {
    CV_Assert(converted->bgr.size() == roi.size() && converted->saturation.size() == roi.size() &&
              converted->saturationMask.size() == roi.size());
    cropImg = converted->bgr;
    sat = converted->saturation;
  } else {
    cv::cvtColor(srcImg(roi), cropImg, cv::COLOR_BGRA2BGR);
    // Of the HSV planes only the saturation is read whole.
    saturationBands.Convert(cropImg, saturationPlane);
    sat = saturationPlane;
  }
  // The crop is taken first, so the frame never shows in it.
  if (bDraw)
    cv::rectangle(srcImg, cv::Point(roi.x, roi.y), cv::Point(roi.x + roi.width, roi.y + roi.height), frameColor, 3,
                  cv::LINE_8, 0);
  if (!converted) cv::threshold(sat, bin, 128, 255, cv::THRESH_BINARY | cv::THRESH_OTSU);
  const cv::Mat square = cv::getStructuringElement(cv::MORPH_RECT, cv::Size(5, 5), cv::Point(-1, -1));
  cv::morphologyEx(converted ? converted->saturationMask : bin, bin, cv::MORPH_OPEN, square, cv::Point(-1, -1), 1,
                   cv::BORDER_CONSTANT, cv::morphologyDefaultBorderValue());
}

void ImageLocationColloidalGold::_init() {
  definition = 0.0;
  negative = false;
  resultCode = GOLD_RUNNING;
  locatorColor = GOLD_MARK_NONE;
  flipped = false;
  quarterTurned = false;
  bigWidth = bigHeight = bigHalfLong = bigHalfShort = 0;
  bigRect = cv::RotatedRect();
  smallWidth = smallHeight = smallHalfLong = smallHalfShort = 0;
  smallRect = cv::RotatedRect();
  windowLeftEnd = windowRightEnd = cv::Point();
  distanceRatio = 0.0;
  windowLongSide = windowShortSide = 0;
  _deleteCandidates();
}

void ImageLocationColloidalGold::_releaseResources() {
  _deleteCandidates();
  GoldSharpnessThresholds::Shared().Adapt(resultCode);
}

void ImageLocationColloidalGold::_deleteCandidates() {
  for (ContourGfList* list : {&markCandidates, &lineCandidates}) {
    for (ContourGfPair& pair : *list) delete pair.second;
    list->clear();
  }
}
