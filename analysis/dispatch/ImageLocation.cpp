/*
 * Runs the strip locators on a region of a photo and gathers what the successful one found. An
 * automatic pass tries the families in turn and stops at the first success, while a request pass
 * runs a single family. Before either, the locators are pointed at one shared set of region
 * images, which is also how the colloidal-gold run can read what the eleven-pad run converted.
 * Each run leaves its result code in scalar[3], and paperType stays PAPER_ANY unless a family was
 * located. The accessors read the locators' own members, so their answers belong to the latest
 * pass.
 */
#include "analysis/dispatch/ImageLocation.h"

ImageLocation::ImageLocation() : paperType(PAPER_ANY), score(0) {}

cv::Mat ImageLocation::LocationProc(cv::Mat& image, cv::Rect roi, bool bDraw, cv::Scalar& scalar,
                                    std::vector<cv::Point>& points, cv::Mat& region) {
  paperHeight = 0;
  score = 0;
  paperType = PAPER_ANY;
  points.clear();
  // Must precede the first run, which writes into the lent images. Coming from a request of type 0
  // it is the second call at the same size, and then allocates nothing.
  LendRegionImages(image, roi);

  cv::Mat result;
  if (RunDryChemistry(image, roi, bDraw, scalar, points, region, result, false)) return result;

  markerRects.clear();
  stripRects.clear();
  points.clear();
  if (RunElevenPad(image, roi, bDraw, scalar, points, region, result, false)) return result;

  markerRects.clear();
  stripRects.clear();
  points.clear();
  // The eleven-pad run converted the same region of the same picture; unless it white-balanced
  // it, the colloidal-gold locator reads those conversions instead of making them again.
  const ImageLocationColloidalGold::ConvertedRegion converted{elevenPad.regionImg, elevenPad.saturationPlane,
                                                              elevenPad.saturationMask};
  // If this run fails too, the pass ends with paperType PAPER_ANY and the colloidal-gold code in
  // scalar[3].
  RunColloidalGold(image, roi, bDraw, scalar, region, result, false, elevenPad.whiteBalanced ? nullptr : &converted);
  return result;
}

cv::Mat ImageLocation::LocationProc(cv::Mat& image, cv::Rect roi, bool bDraw, PaperType type, cv::Scalar& scalar,
                                    std::vector<cv::Point>& points, cv::Mat& region) {
  cv::Mat result;
  markerRects.clear();
  stripRects.clear();
  points.clear();
  paperType = PAPER_ANY;
  LendRegionImages(image, roi);

  // Compared unsigned: negative types count as above 6.
  switch (static_cast<unsigned>(type)) {
    case PAPER_ANY: return LocationProc(image, roi, bDraw, scalar, points, region);
    case PAPER_ELEVEN_PAD: RunElevenPad(image, roi, bDraw, scalar, points, region, result, true); break;
    case PAPER_DRY_CHEMISTRY: RunDryChemistry(image, roi, bDraw, scalar, points, region, result, true); break;
    case PAPER_GOLD_GREEN:
    case PAPER_GOLD_YELLOW:
    case PAPER_GOLD_BLUE_REQUEST:
      // Set before the run, because RunColloidalGold compares the marks found with it.
      colloidalGold.expectedColor = RequestedGoldColour(type);
      // The requested type is reported as it stands, so a blue request yields 6 and not the 4 of
      // an automatic pass.
      if (RunColloidalGold(image, roi, bDraw, scalar, region, result, true)) paperType = type;
      break;
    default: break;
  }
  return result;
}

bool ImageLocation::RunDryChemistry(cv::Mat& image, cv::Rect& roi, bool bDraw, cv::Scalar& scalar,
                                    std::vector<cv::Point>& points, cv::Mat& region, cv::Mat& result,
                                    bool pictureOnFailure) {
  result = dryChemistry.GetPosition(image, roi, bDraw, scalar, points, region, pictureOnFailure);
  // Written after GetPosition, since a located strip's white mean is assigned to the whole scalar
  // and would overwrite the code.
  scalar[3] = dryChemistry.errorCode;
  if (dryChemistry.errorCode != DRY_CHEMISTRY_LOCATED) return false;
  paperType = PAPER_DRY_CHEMISTRY;
  score = dryChemistry.score;
  paperHeight = dryChemistry.paperHeight;
  return true;
}

bool ImageLocation::RunElevenPad(cv::Mat& image, cv::Rect& roi, bool bDraw, cv::Scalar& scalar,
                                 std::vector<cv::Point>& points, cv::Mat& region, cv::Mat& result,
                                 bool pictureOnFailure) {
  result = elevenPad.LocationProc(image, roi, bDraw, scalar, markerRects, stripRects, region, pictureOnFailure);
  if (static_cast<int>(scalar[3]) != ELEVEN_PAD_LOCATED) return false;
  paperType = PAPER_ELEVEN_PAD;
  PadCentresFromStripRects(points);
  return true;
}

bool ImageLocation::RunColloidalGold(cv::Mat& image, cv::Rect& roi, bool bDraw, cv::Scalar& scalar, cv::Mat& region,
                                     cv::Mat& result, bool expectedOnly,
                                     const ImageLocationColloidalGold::ConvertedRegion* converted) {
  result = colloidalGold.GetPositions(image, bDraw, roi, converted);
  scalar[3] = colloidalGold.resultCode;
  const int colour = colloidalGold.locatorColor;
  // Code 0 alone is not enough: the mark colour must be known too. A refusal here or on the next
  // line leaves region and paperType as they were.
  if (colloidalGold.resultCode != GOLD_LOCATED || colour == GOLD_MARK_NONE) return false;
  if (expectedOnly && colour != colloidalGold.expectedColor) return false;
  colloidalGold.DrawRect(bDraw);
  // Copied after DrawRect, so region takes over whatever that call has put into this part of the
  // picture.
  result(roi).copyTo(region);
  const cv::Scalar white = cv::mean(colloidalGold.wbImg);
  // The three channels are set one by one to keep the code already stored in scalar[3].
  scalar[0] = white[0];
  scalar[1] = white[1];
  scalar[2] = white[2];
  if (!expectedOnly) paperType = AutomaticGoldType(static_cast<GoldMarkColour>(colour));
  return true;
}

void ImageLocation::LendRegionImages(const cv::Mat& image, const cv::Rect& roi) {
  // The intersection equals roi only when roi lies wholly inside the image. In an image 640 wide,
  // a roi at x 600 with width 100 is cut to 40 and nothing is lent.
  if (!roi.empty() && (roi & cv::Rect(0, 0, image.cols, image.rows)) == roi)
    regionImages.LendTo(roi.size(), dryChemistry, elevenPad, colloidalGold);
}

void ImageLocation::PadCentresFromStripRects(std::vector<cv::Point>& points) {
  for (size_t i = 2; i < stripRects.size(); ++i) {
    const cv::Rect& r = stripRects[i];
    // Halves are cut off: a rectangle at x 10 with width 5 has its centre at 12.
    points.emplace_back(static_cast<int>(r.x + r.width * 0.5), static_cast<int>(r.y + r.height * 0.5));
  }
  if (!stripRects.empty()) paperHeight = stripRects[0].height;
}

bool ImageLocation::IsNegative() const { return colloidalGold.negative; }

double ImageLocation::GetDefinition() const {
  if (paperType == PAPER_ANY) return 0.0;
  if (paperType == PAPER_DRY_CHEMISTRY) return dryChemistry.definition;
  return colloidalGold.definition;
}

int ImageLocation::GetPaperColor() const {
  return paperType == PAPER_DRY_CHEMISTRY ? dryChemistry.paperColor : LOCATOR_NONE;
}

// These return the locator's own matrices, not copies. A caller that keeps a picture beyond the
// next pass should clone it, since assigning a matrix shares its pixels.
cv::Mat& ImageLocation::GetLeftImg() { return colloidalGold.leftImg; }
cv::Mat& ImageLocation::GetRightImg() { return colloidalGold.rightImg; }
cv::Mat& ImageLocation::GetWbImg() { return colloidalGold.wbImg; }

cv::Mat& ImageLocation::GetPaperImg() {
  return paperType == PAPER_DRY_CHEMISTRY ? dryChemistry.paperImg : colloidalGold.paperImg;
}
