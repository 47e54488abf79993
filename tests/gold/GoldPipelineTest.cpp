// Whole runs on rendered cards: upright strips, the frame, the window outline, the threshold
// adaptation over a series of runs, and what the dispatcher makes of the results.
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include <functional>
#include <map>
#include <set>
#include <tuple>

#include "analysis/gold/GoldSharpnessThresholds.h"
#include "analysis/jni/PositionPass.h"
#include "tools/render/GoldCard.h"

namespace {

void resetThresholds() { GoldSharpnessThresholds::Shared() = GoldSharpnessThresholds(); }

struct Photo {
  cv::Mat bgra;
  cv::Rect roi;
};

Photo photo(const GoldCardOptions& card, cv::Size size = {1280, 720}, double blur = 0, bool upright = false,
            const std::function<void(CameraSettings&)>& light = {}) {
  const CardDrawing drawing = GoldCard(card);
  CameraSettings camera;
  camera.photoSize = size;
  if (light) light(camera);
  camera.cardScale = 0.6 * std::max(size.width, size.height) / drawing.card.cols;
  camera.blurSigma = blur;
  camera.upright = upright;
  if (upright) {
    // Where the turned crop covers the card: region x = y = (height - region height) / 2.
    const cv::Rect roi = RenderPhoto(drawing, camera).roi;
    camera.centre.x = ((size.height - roi.height) / 2.0 + roi.width / 2.0) / size.width;
  }
  const RenderedPhoto rendered = RenderPhoto(drawing, camera);
  Photo p;
  cv::cvtColor(rendered.bgr, p.bgra, cv::COLOR_BGR2BGRA);
  p.roi = rendered.roi;
  return p;
}

}  // namespace

TEST(GoldPipeline, UprightCardTurnsTheCallersPictureAndRegion) {
  resetThresholds();
  GoldCardOptions card;
  card.colour = GoldColour::Blue;
  Photo p = photo(card, {720, 1280}, 0, true);
  const cv::Mat original = p.bgra.clone();
  cv::Mat image = p.bgra;
  cv::Rect roi = p.roi;
  ImageLocationColloidalGold g;
  g.expectedColor = GOLD_MARK_BLUE;
  cv::Mat& result = g.GetPositions(image, false, roi);
  EXPECT_EQ(g.resultCode, GOLD_LOCATED);
  EXPECT_EQ(&result, &g.srcImg);
  cv::Mat turned;
  cv::rotate(original, turned, cv::ROTATE_90_CLOCKWISE);
  EXPECT_EQ(cv::norm(turned, image, cv::NORM_INF), 0);
  EXPECT_EQ(g.srcImg.data, image.data);
  EXPECT_EQ(roi, cv::Rect(p.roi.x, p.roi.y, p.roi.height, p.roi.width));
  EXPECT_EQ(g.roi, roi);
  EXPECT_TRUE(g.flipped);  // the quarter turn brings the big mark to the left
}

TEST(GoldPipeline, FrameIsDrawnBeforeTheAnalysisOnlyWhenAsked) {
  resetThresholds();
  GoldCardOptions card;
  Photo p = photo(card);
  for (bool draw : {false, true}) {
    cv::Mat image = p.bgra.clone();
    cv::Rect roi = p.roi;
    ImageLocationColloidalGold g;
    g.expectedColor = GOLD_MARK_GREEN;
    g.GetPositions(image, draw, roi);
    ASSERT_EQ(g.resultCode, GOLD_LOCATED);
    const cv::Vec4b corner = image.at<cv::Vec4b>(roi.y, roi.x);
    EXPECT_EQ(corner == cv::Vec4b(0, 255, 0, 255), draw);
    EXPECT_EQ(cv::norm(image(roi) != p.bgra(roi), cv::NORM_L1) > 0, draw);
    // The crop never carries the frame.
    cv::Mat crop;
    cv::cvtColor(p.bgra(roi), crop, cv::COLOR_BGRA2BGR);
    EXPECT_EQ(cv::norm(crop, g.cropImg, cv::NORM_INF), 0);

    const cv::Mat before = image.clone();
    g.DrawRect(draw);
    const cv::Point corner0 = g.windowPolygon.at(0).at(0) + roi.tl();
    EXPECT_EQ(image.at<cv::Vec4b>(corner0) == cv::Vec4b(0, 0, 255, 255), draw);
    if (!draw) {
      EXPECT_EQ(cv::norm(before, image, cv::NORM_INF), 0);
    }
  }
}

// A 12-megapixel region is read reduced to the length the limits in pixels were made for: a sharp
// card turned 3 degrees reads as its 1920-pixel twin does, a blurred one still fails, and the
// window's outline is drawn where the window lies in the full picture.
TEST(GoldPipeline, LargeRegionsAreReadAtTheLimitsScale) {
  const struct {
    cv::Size size;
    double blur;
    int code;
  } cases[] = {{{1920, 1080}, 0, GOLD_LOCATED}, {{4032, 3024}, 0, GOLD_LOCATED}, {{4032, 3024}, 8.0, GOLD_NOT_SHARP}};
  for (const auto& c : cases) {
    resetThresholds();
    GoldCardOptions card;
    card.testLine = false;
    Photo p = photo(card, c.size, c.blur, false, [](CameraSettings& camera) { camera.tiltDegrees = 3; });
    cv::Mat image = p.bgra;
    cv::Rect roi = p.roi;
    ImageLocationColloidalGold g;
    g.expectedColor = GOLD_MARK_GREEN;
    g.GetPositions(image, true, roi);
    ASSERT_EQ(g.resultCode, c.code) << c.size << " blur " << c.blur;
    if (c.code != GOLD_LOCATED) continue;
    EXPECT_TRUE(g.negative) << c.size;
    EXPECT_EQ(g.roi, p.roi);
    g.DrawRect(true);
    // The window spans about a third of the card, which is 0.6 of the photo's width.
    const cv::Rect outline = cv::boundingRect(g.windowPolygon.at(0)) + roi.tl();
    EXPECT_NEAR(outline.width, 0.6 * c.size.width * 0.33, 0.08 * c.size.width) << c.size;
    EXPECT_EQ(outline & roi, outline) << c.size;
    EXPECT_EQ(image.at<cv::Vec4b>(g.windowPolygon[0][0] + roi.tl()), cv::Vec4b(0, 0, 255, 255)) << c.size;
  }
  resetThresholds();
}

// A card turned either way within the marks' slope limit reads as it does square, with its
// polarity; blurred, it still fails the sharpness test in a fresh process.
TEST(GoldPipeline, TurnedCardsReadAsSquareOnesAndBlurredOnesStillFail) {
  for (double degrees : {7.5, -7.5, 10.0, -10.0})
    for (const auto& [testLine, blur, code] :
         {std::tuple(true, 0.0, GOLD_LOCATED), std::tuple(false, 0.0, GOLD_LOCATED),
          std::tuple(true, 3.0, GOLD_NOT_SHARP)}) {
      resetThresholds();
      GoldCardOptions card;
      card.testLine = testLine;
      Photo p =
          photo(card, {1280, 720}, blur, false, [degrees](CameraSettings& camera) { camera.tiltDegrees = degrees; });
      cv::Rect roi = p.roi;
      ImageLocationColloidalGold g;
      g.expectedColor = GOLD_MARK_GREEN;
      g.GetPositions(p.bgra, false, roi);
      ASSERT_EQ(g.resultCode, code) << degrees << " degrees, blur " << blur;
      if (code != GOLD_LOCATED) continue;
      EXPECT_EQ(g.negative, !testLine) << degrees;
      EXPECT_FALSE(g.flipped) << degrees;
      // The control line absorbs green; the white reference does not.
      EXPECT_LT(cv::mean(g.rightImg)[1], cv::mean(g.wbImg)[1] - 40) << degrees;
    }
  resetThresholds();
}

TEST(GoldPipeline, BlurFailuresRelaxTheThresholdsAndASuccessLetsBlurredCardsPass) {
  resetThresholds();
  GoldCardOptions card;
  const Photo blurred = photo(card, {1920, 1080}, 3.0);
  const Photo sharp = photo(card, {1920, 1080});
  ImageLocationColloidalGold g;
  g.expectedColor = GOLD_MARK_GREEN;
  const auto run = [&](const Photo& p) {
    cv::Mat image = p.bgra.clone();
    cv::Rect roi = p.roi;
    g.GetPositions(image, false, roi);
    return g.resultCode;
  };
  const GoldSharpnessThresholds& t = GoldSharpnessThresholds::Shared();
  for (int i = 1; i <= 7; ++i) {
    EXPECT_EQ(run(blurred), 4) << i;
    EXPECT_GT(g.definition, 0.0);
  }
  EXPECT_EQ(t.maxRowsAboveMean, 11);
  EXPECT_NEAR(t.minEdgeJump, 145.0, 1e-9);
  EXPECT_EQ(run(sharp), 0);
  EXPECT_EQ(t.maxRowsAboveMean, 15);
  EXPECT_EQ(run(blurred), 0);
  resetThresholds();
}

TEST(GoldPipeline, ResultImagesStayUntilTheStepThatWritesThemRunsAgain) {
  resetThresholds();
  GoldCardOptions card;
  const Photo located = photo(card);
  card.controlLine = card.testLine = false;
  const Photo noLines = photo(card);
  ImageLocationColloidalGold g;
  g.expectedColor = GOLD_MARK_GREEN;
  cv::Mat image = located.bgra.clone();
  cv::Rect roi = located.roi;
  g.GetPositions(image, false, roi);
  ASSERT_EQ(g.resultCode, GOLD_LOCATED);
  const cv::Mat left = g.leftImg, paper = g.paperImg;
  image = noLines.bgra.clone();
  roi = noLines.roi;
  g.GetPositions(image, false, roi);
  EXPECT_EQ(g.resultCode, GOLD_OUT_OF_RANGE);
  EXPECT_EQ(g.leftImg.data, left.data);
  EXPECT_EQ(g.paperImg.data, paper.data);
  EXPECT_TRUE(g.markCandidates.empty());
  EXPECT_TRUE(g.lineCandidates.empty());
}

TEST(GoldDispatch, AutomaticPassAfterABlueRequestReportsFour) {
  resetThresholds();
  GoldCardOptions card;
  card.colour = GoldColour::Blue;
  const Photo p = photo(card);
  cv::Mat rgba;
  cv::cvtColor(p.bgra, rgba, cv::COLOR_BGRA2RGBA);
  ImageLocation loc;
  PositionPassResult pass = RunPositionPass(loc, rgba, p.roi, 0, false);
  EXPECT_EQ(loc.paperType, PAPER_ANY);  // no request yet: the locator expects no colour
  pass = RunPositionPass(loc, rgba, p.roi, 6, false);
  EXPECT_EQ(loc.paperType, PAPER_GOLD_BLUE_REQUEST);
  pass = RunPositionPass(loc, rgba, p.roi, 0, false);
  EXPECT_EQ(loc.paperType, PAPER_GOLD_BLUE);
  EXPECT_EQ(pass.colour[3], 0);
  EXPECT_NEAR(pass.colour[0], 235, 3);

  // After a green request the automatic pass finds green cards only.
  GoldCardOptions green;
  const Photo g = photo(green);
  cv::Mat greenRgba;
  cv::cvtColor(g.bgra, greenRgba, cv::COLOR_BGRA2RGBA);
  RunPositionPass(loc, greenRgba, g.roi, 3, false);
  EXPECT_EQ(loc.paperType, PAPER_GOLD_GREEN);
  RunPositionPass(loc, rgba, p.roi, 0, false);
  EXPECT_EQ(loc.paperType, PAPER_ANY);
  RunPositionPass(loc, greenRgba, g.roi, 0, false);
  EXPECT_EQ(loc.paperType, PAPER_GOLD_GREEN);
  EXPECT_EQ(loc.colloidalGold.expectedColor, GOLD_MARK_GREEN);
}

// The automatic pass hands the locator the eleven-pad run's conversions of the region unless
// that run white-balanced it: either way it must find what a request of the card's colour finds.
TEST(GoldDispatch, AutomaticPassFindsWhatTheRequestFinds) {
  for (const bool tinted : {false, true}) {
    GoldCardOptions card;
    const Photo p = photo(card, {1280, 720}, 0, false, [tinted](CameraSettings& camera) {
      // Warm light over a grey table: the region is saturated enough to be white-balanced.
      if (tinted) {
        camera.tint = {0.8, 0.9, 1.15};
        camera.background = cv::Scalar(128, 128, 128);
      }
    });
    cv::Mat rgba;
    cv::cvtColor(p.bgra, rgba, cv::COLOR_BGRA2RGBA);
    ImageLocation loc;
    resetThresholds();
    const PositionPassResult requested = RunPositionPass(loc, rgba, p.roi, 3, true);
    ASSERT_EQ(loc.paperType, PAPER_GOLD_GREEN) << tinted;
    const cv::Mat left = loc.GetLeftImg().clone(), right = loc.GetRightImg().clone();
    const cv::Mat white = loc.GetWbImg().clone(), paper = loc.GetPaperImg().clone();
    const double definition = loc.GetDefinition();

    resetThresholds();
    const PositionPassResult automatic = RunPositionPass(loc, rgba, p.roi, 0, true);
    EXPECT_EQ(loc.elevenPad.whiteBalanced, tinted);
    ASSERT_EQ(loc.paperType, PAPER_GOLD_GREEN) << tinted;
    EXPECT_EQ(automatic.colour, requested.colour) << tinted;
    EXPECT_EQ(loc.GetDefinition(), definition) << tinted;
    EXPECT_EQ(cv::norm(automatic.located, requested.located, cv::NORM_INF), 0) << tinted;
    EXPECT_EQ(cv::norm(automatic.region, requested.region, cv::NORM_INF), 0) << tinted;
    for (const auto& [now, before] : {std::pair(loc.GetLeftImg(), left), std::pair(loc.GetRightImg(), right),
                                      std::pair(loc.GetWbImg(), white), std::pair(loc.GetPaperImg(), paper)})
      EXPECT_EQ(cv::norm(now, before, cv::NORM_INF), 0) << tinted;
  }
}

TEST(GoldPipeline, OddPicturesEndWithACodeNeverACrash) {
  resetThresholds();
  const std::set<int> codes = {0, 1, 2, 3, 4, 90, 95, 97, 98, 100};
  cv::RNG rng(2026);
  std::map<int, int> seen;
  for (int i = 0; i < 250; ++i) {
    // Cards of every design and proportion, at odd sizes, angles and places, in regions that
    // may cut through them.
    GoldCardOptions card;
    card.colour = static_cast<GoldColour>(rng.uniform(0, 3));
    card.bigMarkLeft = rng.uniform(0, 2) == 1;
    card.controlLine = rng.uniform(0, 4) != 0;
    card.testLine = rng.uniform(0, 2) == 1;
    card.sizeRatio = rng.uniform(1.0, 5.0);
    card.stainedWindow = rng.uniform(0, 6) == 0;
    const CardDrawing drawing = GoldCard(card);
    CameraSettings camera;
    // One draw per statement: compilers differ in the order they evaluate arguments (arm64 goes
    // left to right), and the series must be the same on every one (second argument first, as
    // it was made).
    const int height = rng.uniform(60, 700);
    camera.photoSize = cv::Size(rng.uniform(60, 700), height);
    camera.cardScale = rng.uniform(0.2, 1.3) * camera.photoSize.width / drawing.card.cols;
    camera.tiltDegrees = rng.uniform(-10.0, 10.0);
    camera.upright = rng.uniform(0, 5) == 0;
    const double centreY = rng.uniform(0.2, 0.8);
    camera.centre = cv::Point2d(rng.uniform(0.2, 0.8), centreY);
    camera.blurSigma = rng.uniform(0, 3) == 0 ? rng.uniform(0.3, 2.0) : 0;
    camera.noiseSigma = rng.uniform(0.0, 4.0);
    camera.seed = i;
    const RenderedPhoto rendered = RenderPhoto(drawing, camera);
    cv::Mat image;
    cv::cvtColor(rendered.bgr, image, cv::COLOR_BGR2BGRA);
    cv::Rect roi = rendered.roi;
    if (i % 4 == 0) {
      roi.x += rng.uniform(-roi.width / 3, roi.width / 3 + 1);
      roi.width = rng.uniform(1, roi.width + 1);
      roi &= cv::Rect(0, 0, image.cols, image.rows);
    }
    if (roi.empty()) continue;
    ImageLocationColloidalGold g;
    g.expectedColor = rng.uniform(0, 4);
    try {
      g.GetPositions(image, i % 2 == 0, roi);
      EXPECT_TRUE(codes.count(g.resultCode)) << i << ": " << g.resultCode;
      ++seen[g.resultCode];
      g.DrawRect(true);
    } catch (const cv::Exception&) {
      // A region or white reference past the picture's edge is left to the image library.
      ++seen[-5];
    }
  }
  // The series gets past the mark search, to the window and the lines.
  for (int code : {GOLD_LOCATED, GOLD_MARKS_NOT_FOUND, GOLD_OUT_OF_RANGE, GOLD_NO_CONTROL_LINE})
    EXPECT_GT(seen[code], 0) << code;
  resetThresholds();
}
