// The region-sized images the locators of one pass take turns in. A locator needs its images
// only until it returns, except what the next one reads of them (the region in three channels,
// its saturation plane and the plane's mask), so the three locators' images need not add up:
// the dispatcher keeps one set between passes, reused at the same region size, and points each
// locator's images at it before a pass.
#pragma once

#include <opencv2/core.hpp>

#include "analysis/drychem/ImgLocateDryChemistry.h"
#include "analysis/elevenpad/ImageLocation11i.h"
#include "analysis/gold/ImageLocationColloidalGold.h"

class SharedRegionImages {
 public:
  // Makes the images size (reallocating only when it differs) and lends them to the locators.
  void LendTo(cv::Size size, ImgLocateDryChemistry& dryChemistry, ImageLocation11i& elevenPad,
              ImageLocationColloidalGold& colloidalGold);

  cv::Mat colour;     // three channels
  cv::Mat planes[3];  // one byte a pixel
};
