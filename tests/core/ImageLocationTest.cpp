/*
 * Runs the strip dispatcher on a rendered card without a strip, so that what a failed pass resets,
 * keeps and reports can be seen. The helper run gives each pass fresh outputs, while the
 * ImageLocation itself is often reused to show what carries over from one pass to the next. The
 * last test skips the image and works on strip rectangles alone.
 */
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "analysis/dispatch/ImageLocation.h"
#include "tools/render/PhotoRenderer.h"

namespace {

// A photo with no strip at all: every family fails.
cv::Mat blankWorkingImage() {
  CameraSettings camera;
  camera.photoSize = cv::Size(320, 240);
  camera.cardScale = 0.5;
  RenderedPhoto photo = RenderPhoto(BlankCard(cv::Size(400, 300)), camera);
  cv::Mat work;
  cv::cvtColor(photo.bgr, work, cv::COLOR_BGR2BGRA);
  return work;
}

struct Pass {
  cv::Mat result;
  // Starts at zero, so a code found in it afterwards was written by the pass.
  cv::Scalar scalar = cv::Scalar::all(0);
  std::vector<cv::Point> points;
  cv::Mat region;
};

// Takes the type as a plain number so that tests can also ask for values the dispatcher refuses.
Pass run(ImageLocation& loc, cv::Mat& image, int type) {
  Pass pass;
  pass.points = {{1, 2}};  // stale content the pass must clear
  pass.result = loc.LocationProc(image, cv::Rect(10, 10, 300, 220), false, static_cast<ImageLocation::PaperType>(type),
                                 pass.scalar, pass.points, pass.region);
  return pass;
}

}  // namespace

TEST(ImageLocation, StartsEmpty) {
  ImageLocation loc;
  EXPECT_EQ(loc.paperType, PAPER_ANY);
  EXPECT_EQ(loc.score, 0);
  EXPECT_EQ(loc.paperHeight, 0);
  EXPECT_EQ(loc.GetDefinition(), 0.0);
  EXPECT_EQ(loc.GetPaperColor(), LOCATOR_NONE);
  EXPECT_FALSE(loc.IsNegative());
  EXPECT_TRUE(loc.GetLeftImg().empty());
  EXPECT_TRUE(loc.GetPaperImg().empty());
  EXPECT_EQ(loc.colloidalGold.expectedColor, GOLD_MARK_NONE);
}

TEST(ImageLocation, RefusedTypesRunNothing) {
  ImageLocation loc;
  cv::Mat image = blankWorkingImage();
  // One object serves all three, so a refused type must not leave a paper type behind for the
  // next.
  for (int type : {4, 7, -1}) {
    Pass pass = run(loc, image, type);
    EXPECT_TRUE(pass.result.empty()) << type;
    EXPECT_EQ(loc.paperType, PAPER_ANY) << type;
    EXPECT_TRUE(pass.points.empty()) << type;
    EXPECT_EQ(pass.scalar, cv::Scalar::all(0)) << type;
  }
}

TEST(ImageLocation, AutomaticPassOnBlankPhotoEndsWithColloidalGoldCode) {
  ImageLocation loc;
  // Values no failed pass would produce, so the zeros below prove that the automatic pass resets
  // them. A request pass leaves them alone, as the next test shows.
  loc.score = 55;
  loc.paperHeight = 40;
  cv::Mat image = blankWorkingImage();
  Pass pass = run(loc, image, 0);
  EXPECT_FALSE(pass.result.empty());
  EXPECT_EQ(loc.paperType, PAPER_ANY);
  EXPECT_EQ(loc.score, 0);
  EXPECT_EQ(loc.paperHeight, 0);
  EXPECT_TRUE(pass.points.empty());
  EXPECT_EQ(pass.scalar[3], loc.colloidalGold.resultCode);
  // Without this the comparison above would also pass if both codes were 0, meaning no failure was
  // reported.
  EXPECT_NE(pass.scalar[3], 0);
  EXPECT_TRUE(pass.region.empty());
}

TEST(ImageLocation, RequestPassKeepsScoreAndHeightOfEarlierPass) {
  ImageLocation loc;
  loc.score = 100;
  loc.paperHeight = 42;
  cv::Mat image = blankWorkingImage();
  Pass pass = run(loc, image, 1);
  EXPECT_EQ(loc.paperType, PAPER_ANY);
  EXPECT_EQ(loc.score, 100);
  EXPECT_EQ(loc.paperHeight, 42);
  EXPECT_NE(static_cast<int>(pass.scalar[3]), 0);
  EXPECT_TRUE(pass.points.empty());
}

TEST(ImageLocation, ColourRequestsSetTheExpectedColourWhichTheAutomaticPassKeeps) {
  ImageLocation loc;
  cv::Mat image = blankWorkingImage();
  // Pairs of requested type and the expected colour it sets. The automatic pass after each request
  // must leave that colour in place, even though it finds nothing.
  const int expected[][2] = {{3, 1}, {5, 3}, {6, 2}};
  for (const auto& typeAndColour : expected) {
    run(loc, image, typeAndColour[0]);
    EXPECT_EQ(loc.colloidalGold.expectedColor, typeAndColour[1]);
    run(loc, image, 0);
    EXPECT_EQ(loc.colloidalGold.expectedColor, typeAndColour[1]);
    EXPECT_EQ(loc.paperType, PAPER_ANY);
  }
}

TEST(ImageLocation, RegionOutsideThePhotoRaises) {
  ImageLocation loc;
  cv::Mat image = blankWorkingImage();
  cv::Scalar scalar;
  std::vector<cv::Point> points;
  cv::Mat region;
  // The region would reach x 400 and y 300 in a photo of 320 x 240.
  EXPECT_THROW(loc.LocationProc(image, cv::Rect(300, 200, 100, 100), false, scalar, points, region), cv::Exception);
}

TEST(ImageLocation, PadCentresComeFromStripRectsAfterTheMarks) {
  ImageLocation loc;
  std::vector<cv::Point> points;
  // The first two rectangles are the marks, so these alone give no pad centres. The paper height
  // comes out as 31, the height of the first.
  loc.stripRects = {cv::Rect(0, 0, 9, 31), cv::Rect(5, 5, 9, 9)};
  loc.PadCentresFromStripRects(points);
  EXPECT_TRUE(points.empty());
  EXPECT_EQ(loc.paperHeight, 31);

  loc.stripRects.push_back(cv::Rect(10, 20, 5, 7));  // centre (12.5, 23.5) truncated
  loc.stripRects.push_back(cv::Rect(-9, -9, 4, 4));  // centre (-7, -7): truncated toward zero
  loc.PadCentresFromStripRects(points);
  // Four rectangles less the two marks leave two centres.
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0], cv::Point(12, 23));
  EXPECT_EQ(points[1], cv::Point(-7, -7));
}
