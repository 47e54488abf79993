// Reaches the private steps of the colloidal-gold locator, one at a time.
#pragma once

#include "analysis/gold/ImageLocationColloidalGold.h"

// Passes single steps of the locator through to tests, which set the locator's fields, run one
// step and read the results back from the same object.
class ColloidalGoldProbe {
 public:
  explicit ColloidalGoldProbe(ImageLocationColloidalGold& locator) : g(locator) {}

  void init() { g._init(); }
  void prepareCrop(bool bDraw, cv::Mat& sat, cv::Mat& bin) { g._prepareCrop(bDraw, sat, bin, nullptr); }
  int filterAndJudgeVertical(const cv::Mat& crop, const cv::Mat& bin, ContourGfList& marks, bool& vertical) {
    return g._filterAndJudgeVertical(crop, bin, marks, vertical);
  }
  int filterHorizonPaperByContours(const cv::Mat& crop, const cv::Mat& bin, ContourGfList& marks) {
    return g._filterHorizonPaperByContours(crop, bin, marks);
  }
  int readPaperColor(ContourGfExtend* record) { return g._readPaperColor(record); }
  // The patch turns into hue-saturation-value in place, so a view into a larger image changes that
  // image too.
  int readPaperColor(cv::Mat& patch) { return g._readPaperColor(patch); }
  // Marks come in row order; the locator's flipped flag makes the first one the big mark,
  // otherwise the second.
  int filterAndSaveLocatorsInfo(const cv::Mat& sat, const ContourGfList& marks) {
    return g._filterAndSaveLocatorsInfo(sat, marks);
  }
  int filterByDefinition() { return g._filterByDefinition(); }
  double calImgDefinition(cv::Mat& img, double& maxJump, int& rowsAboveMean, int& brightRows) {
    return g._calImgDefinition(img, maxJump, rowsAboveMean, brightRows);
  }
  int filterByLocatorColor() { return g._filterByLocatorColor(); }
  // Gains come from the means of the whole src, while dst receives only the box's pixels.
  void autoWhitebalance(const cv::Mat& src, const cv::Rect& box, cv::Mat& dst) { g._autoWhitebalance(src, box, dst); }
  int retrieveCtAreaInfo() { return g._retrieveCtAreaInfo(); }
  int analyseLines() { return g._analyseLines(); }
  int savePaperImg() { return g._savePaperImg(); }
  void warpAffineImg(cv::Mat& img) { g._warpAffineImg(img); }
  void releaseResources() { g._releaseResources(); }

 private:
  // Not owned: the locator must outlive the probe, so declare it first where both are members.
  ImageLocationColloidalGold& g;
};
