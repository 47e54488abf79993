#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include <set>
#include <utility>
#include <vector>

#include "analysis/jni/PositionPass.h"
#include "tools/render/PhotoRenderer.h"

namespace {

cv::Mat blankRgba() {
  CameraSettings camera;
  camera.photoSize = cv::Size(320, 240);
  camera.cardScale = 0.5;
  return ToRgba(RenderPhoto(BlankCard(cv::Size(400, 300)), camera).bgr);
}

}  // namespace

TEST(PositionPass, ReturnsThePhotoInItsOwnChannelOrder) {
  ImageLocation loc;
  cv::Mat rgba = blankRgba();
  PositionPassResult pass = RunPositionPass(loc, rgba, cv::Rect(0, 0, 320, 240), 0, false);
  ASSERT_EQ(pass.located.type(), CV_8UC4);
  ASSERT_EQ(pass.located.size(), rgba.size());
  // Nothing was drawn, so the pixels come back exactly as they went in.
  EXPECT_EQ(cv::norm(pass.located, rgba, cv::NORM_INF), 0.0);
  EXPECT_TRUE(pass.points.empty());
  EXPECT_NE(pass.colour[3], 0.0);
}

// The dispatcher converts every photo of one size into the same working image; a picture the
// pass returned must not change with the next pass.
TEST(PositionPass, EachPassReturnsAPictureOfItsOwn) {
  ImageLocation loc;
  const cv::Mat first = blankRgba();
  cv::Mat second;
  cv::flip(first, second, -1);
  const cv::Rect roi(0, 0, 320, 240);
  const PositionPassResult a = RunPositionPass(loc, first, roi, 0, false);
  const uchar* working = loc.workImg.data;
  const PositionPassResult b = RunPositionPass(loc, second, roi, 0, false);
  EXPECT_EQ(loc.workImg.data, working);
  EXPECT_EQ(cv::norm(a.located, first, cv::NORM_INF), 0.0);
  EXPECT_EQ(cv::norm(b.located, second, cv::NORM_INF), 0.0);
}

// A pass at a photo size seen before reuses the locators' region-sized images instead of
// allocating fresh ones (each allocation of that size costs fresh pages on the phone), and the
// three locators of an automatic pass take turns in one set of them instead of adding theirs
// up. Headers of the first pass's images are held, so a buffer freed and allocated again shows
// as new memory.
TEST(PositionPass, APassAtASizeSeenBeforeReusesTheLocatorsImages) {
  ImageLocation loc;
  const cv::Mat rgba = blankRgba();
  const cv::Rect roi(0, 0, 320, 240);
  RunPositionPass(loc, rgba, roi, 0, false);
  const std::vector<std::pair<const char*, const cv::Mat*>> kept = {
      {"dry-chemistry filtered region", &loc.dryChemistry.bgrImg},
      {"dry-chemistry saturation", &loc.dryChemistry.saturationImg},
      {"dry-chemistry mark mask", &loc.dryChemistry.binImg},
      {"eleven-pad region", &loc.elevenPad.regionImg},
      {"eleven-pad saturation", &loc.elevenPad.saturationPlane},
      {"eleven-pad saturation mask", &loc.elevenPad.saturationMask},
      {"eleven-pad eroded mask", &loc.elevenPad.binImg},
      {"colloidal-gold crop", &loc.colloidalGold.cropImg},
      {"colloidal-gold opened mask", &loc.colloidalGold.binImg},
  };
  std::vector<cv::Mat> held;
  std::set<const uchar*> buffers;
  for (const auto& image : kept) {
    ASSERT_FALSE(image.second->empty()) << image.first;
    ASSERT_EQ(image.second->size(), roi.size()) << image.first;
    held.push_back(*image.second);
    buffers.insert(image.second->data);
  }
  // The region in three channels and three one-byte planes.
  EXPECT_EQ(buffers.size(), 4u);
  RunPositionPass(loc, rgba, roi, 0, false);
  for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i].second->data, held[i].data) << kept[i].first;
}

TEST(PositionPass, FailuresRaise) {
  ImageLocation loc;
  cv::Mat rgba = blankRgba();
  // A type the dispatcher does not accept leaves nothing to convert back.
  EXPECT_THROW(RunPositionPass(loc, rgba, cv::Rect(0, 0, 320, 240), 4, false), cv::Exception);
  cv::Mat grey;
  cv::cvtColor(rgba, grey, cv::COLOR_RGBA2GRAY);
  EXPECT_THROW(RunPositionPass(loc, grey, cv::Rect(0, 0, 320, 240), 0, false), cv::Exception);
  EXPECT_THROW(RunPositionPass(loc, rgba, cv::Rect(100, 100, 300, 300), 0, false), cv::Exception);
}
