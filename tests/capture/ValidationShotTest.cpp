// The validation photos: drawn alike in any process, apart from the envelope's, the card
// inside its region with the margins the app's guide leaves, two to four factors at once.
#include <gtest/gtest.h>

#include "tools/capture/ValidationShot.h"

TEST(ValidationShot, EachShotDrawsOneCameraItsRegionHoldsTheCardWithItsMarginsAndTwoToFourFactors) {
  for (const EnvelopeFamily& family : EnvelopeFamilies()) {
    for (const cv::Size size : {cv::Size(1920, 1080), cv::Size(4032, 3024)}) {
      const ValidationShot shot{&family, size, 3};
      const ValidationShot::Drawn a = shot.Draw(), b = shot.Draw();
      EXPECT_EQ(a.camera.seed, b.camera.seed) << family.name;
      EXPECT_EQ(ValidationShot::Label(a.factors), ValidationShot::Label(b.factors));
      EXPECT_GE(a.factors.size(), 2u);
      EXPECT_LE(a.factors.size(), 4u);
      EXPECT_EQ(a.factors.size(), ValidationShot::FactorsOf(ValidationShot::Label(a.factors)).size());
      const RenderedPhoto photo = RenderPhoto(family.drawing, a.camera);
      const cv::Rect card = photo.roi, region = ValidationShot::RegionOf(photo, a.margins);
      // The card's box lies inside the region, which lies inside the photo.
      EXPECT_EQ(card, card & region) << family.name << " " << size;
      EXPECT_EQ(region, region & cv::Rect(cv::Point(), size)) << family.name << " " << size;
      for (int side = 0; side < 4; ++side) {
        EXPECT_GE(a.margins[side], 0.02);
        EXPECT_LE(a.margins[side], 0.2);
      }
    }
  }
  EXPECT_TRUE(ValidationShot::FactorsOf("perspective=7;=3").empty());
  EXPECT_EQ((std::vector<std::string>{"shadow", "tilt"}), ValidationShot::FactorsOf("shadow=0.3;tilt=2"));
}
