// The strip-type dispatcher: runs the locators in a fixed order, or the one requested, and
// keeps the outcome of the last pass for the accessors.
#pragma once

#include <opencv2/core.hpp>

#include <vector>

#include "analysis/core/StripVocabulary.h"
#include "analysis/dispatch/SharedRegionImages.h"
#include "analysis/drychem/ImgLocateDryChemistry.h"
#include "analysis/elevenpad/ImageLocation11i.h"
#include "analysis/gold/ImageLocationColloidalGold.h"

class ImageLocation {
 public:
  // The strip types under the dispatcher's name as well, as the app's code spells them.
  using PaperType = ::PaperType;
  static constexpr PaperType PAPER_ANY = ::PAPER_ANY, PAPER_ELEVEN_PAD = ::PAPER_ELEVEN_PAD,
                             PAPER_DRY_CHEMISTRY = ::PAPER_DRY_CHEMISTRY, PAPER_GOLD_GREEN = ::PAPER_GOLD_GREEN,
                             PAPER_GOLD_BLUE = ::PAPER_GOLD_BLUE, PAPER_GOLD_YELLOW = ::PAPER_GOLD_YELLOW,
                             PAPER_GOLD_BLUE_REQUEST = ::PAPER_GOLD_BLUE_REQUEST;

  ImageLocation();
  virtual ~ImageLocation() = default;

  // Request pass: runs the family named by type (0 = automatic pass). Returns the located
  // image, or an empty matrix when type is not accepted (4, negative, above 6).
  cv::Mat LocationProc(cv::Mat& image, cv::Rect roi, bool bDraw, PaperType type, cv::Scalar& scalar,
                       std::vector<cv::Point>& points, cv::Mat& region);
  // Automatic pass: dry chemistry, eleven pad, colloidal gold; the first success ends it.
  cv::Mat LocationProc(cv::Mat& image, cv::Rect roi, bool bDraw, cv::Scalar& scalar, std::vector<cv::Point>& points,
                       cv::Mat& region);

  bool IsNegative() const;
  double GetDefinition() const;
  int GetPaperColor() const;
  cv::Mat& GetLeftImg();
  cv::Mat& GetRightImg();
  cv::Mat& GetWbImg();
  cv::Mat& GetPaperImg();

  // Appends the centres of stripRects 2 ... n-1 (the pads, then the white patch) and takes
  // the strip height from entry 0.
  void PadCentresFromStripRects(std::vector<cv::Point>& points);

  int paperType;
  std::vector<cv::Rect> markerRects;
  std::vector<cv::Rect> stripRects;
  ImageLocation11i elevenPad;
  ImgLocateDryChemistry dryChemistry;
  ImageLocationColloidalGold colloidalGold;
  int paperHeight = 0;
  int score;
  // The working image of GetPosition's pass (the photo in blue-green-red-alpha order), kept so
  // that the next photo of the same size is converted into the same memory, not fresh pages.
  cv::Mat workImg;
  // The locators' region-sized images, shared by the locators of a pass.
  SharedRegionImages regionImages;

 private:
  // Lends regionImages to the locators at roi's size when roi lies in image (otherwise the
  // locators refuse it as before).
  void LendRegionImages(const cv::Mat& image, const cv::Rect& roi);
  // The dry-chemistry and eleven-pad runs; result is their picture, which the automatic pass
  // does not need from a family that was not found (pictureOnFailure false).
  bool RunDryChemistry(cv::Mat& image, cv::Rect& roi, bool bDraw, cv::Scalar& scalar, std::vector<cv::Point>& points,
                       cv::Mat& region, cv::Mat& result, bool pictureOnFailure);
  bool RunElevenPad(cv::Mat& image, cv::Rect& roi, bool bDraw, cv::Scalar& scalar, std::vector<cv::Point>& points,
                    cv::Mat& region, cv::Mat& result, bool pictureOnFailure);
  // Runs the colloidal-gold locator; success needs code 0 and a recognised mark colour equal
  // to the expected one when expectedOnly is set.
  bool RunColloidalGold(cv::Mat& image, cv::Rect& roi, bool bDraw, cv::Scalar& scalar, cv::Mat& region, cv::Mat& result,
                        bool expectedOnly, const ImageLocationColloidalGold::ConvertedRegion* converted = nullptr);
};
