// The renderer's camera factors keep the ground truth where the pixels go: every pad centre
// and pad corner mapped through the card's homography lands on the pad's colour in the photo.
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include <cmath>

#include "tools/render/DryChemistryStrip.h"
#include "tools/render/ElevenPadCard.h"

namespace {

// The card's own colour at a card point against the photo's at the mapped point.
double colourDistance(const CardDrawing& drawing, const RenderedPhoto& photo, const cv::Point2d& onCard) {
  const cv::Vec3b want = drawing.card.at<cv::Vec3b>(cvRound(onCard.y), cvRound(onCard.x));
  const cv::Point2d p = MapPoint(photo.cardToPhoto, onCard);
  const cv::Vec3b got = photo.bgr.at<cv::Vec3b>(cvRound(p.y), cvRound(p.x));
  return cv::norm(cv::Vec3d(want) - cv::Vec3d(got));
}

struct Turn {
  double pitch, yaw, tilt;
};

class PerspectiveTruth : public ::testing::TestWithParam<Turn> {};

TEST_P(PerspectiveTruth, PadCentresAndCornersLandOnTheirPads) {
  for (const CardDrawing& drawing : {ElevenPadCard(), DryChemistryStrip(DryChemistryOptions())}) {
    CameraSettings camera;
    camera.cardScale = 0.85 * camera.photoSize.width / drawing.card.cols;
    camera.pitchDegrees = GetParam().pitch;
    camera.yawDegrees = GetParam().yaw;
    camera.tiltDegrees = GetParam().tilt;
    const RenderedPhoto photo = RenderPhoto(drawing, camera);
    ASSERT_EQ(photo.padAreas.size(), drawing.pads.size());
    for (size_t i = 0; i < drawing.pads.size(); ++i) {
      EXPECT_LT(colourDistance(drawing, photo, drawing.pads[i]), 4) << drawing.family << " pad " << i;
      // One pixel inside each corner of the printed pad.
      const std::vector<cv::Point2d>& area = drawing.padAreas[i];
      for (const cv::Point2d& corner : area) {
        const cv::Point2d inside = corner + 1.5 * (drawing.pads[i] - corner) / cv::norm(drawing.pads[i] - corner);
        EXPECT_LT(colourDistance(drawing, photo, inside), 40) << drawing.family << " pad " << i << " corner";
      }
      // The photo's truth is the card's truth through the same map.
      const cv::Point2d mapped = MapPoint(photo.cardToPhoto, drawing.pads[i]);
      EXPECT_NEAR(photo.pads[i].x, mapped.x, 1e-9);
      EXPECT_NEAR(photo.pads[i].y, mapped.y, 1e-9);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Turns, PerspectiveTruth,
                         ::testing::Values(Turn{0, 0, 0}, Turn{20, 0, 0}, Turn{0, -25, 3}, Turn{-15, 18, -7}));

TEST(Perspective, TheNearEndOfATurnedCardLooksLarger) {
  const CardDrawing drawing = ElevenPadCard();
  CameraSettings camera;
  camera.cardScale = 0.85 * camera.photoSize.width / drawing.card.cols;
  camera.yawDegrees = 15;
  const RenderedPhoto photo = RenderPhoto(drawing, camera);
  // Positive yaw turns the right end toward the lens: the pitch between neighbouring pads grows
  // along the row, by 1.45 times at 15 degrees for a card across 85 % of the photo.
  const double first = photo.pads[1].x - photo.pads[0].x, last = photo.pads[11].x - photo.pads[10].x;
  EXPECT_GT(last, 1.3 * first);
}

TEST(ColourTemperature, DaylightIsNeutralWarmLightIsRedCoolLightIsBlue) {
  const cv::Vec3d daylight = ColourTemperatureGains(5500), warm = ColourTemperatureGains(2700),
                  cool = ColourTemperatureGains(7500);
  for (int c = 0; c < 3; ++c) EXPECT_NEAR(daylight[c], 1.0, 1e-9);
  EXPECT_EQ(warm[2], 1.0);
  EXPECT_LT(warm[0], 0.5 * warm[2]);  // blue under half of red at a bulb's 2,700 K
  EXPECT_EQ(cool[0], 1.0);
  EXPECT_LT(cool[2], 0.9);
}

TEST(Noise, ShotNoiseGrowsWithTheSquareRootOfTheSignal) {
  // A card of two greys; the deviation on the brighter is that of four times the signal.
  CardDrawing drawing = BlankCard(cv::Size(400, 200));
  drawing.card(cv::Rect(0, 0, 200, 200)).setTo(cv::Scalar(50, 50, 50));
  drawing.card(cv::Rect(200, 0, 200, 200)).setTo(cv::Scalar(200, 200, 200));
  CameraSettings camera;
  camera.photoSize = cv::Size(400, 200);
  camera.centre = {0.5, 0.5};
  camera.shotNoise = 20;
  const RenderedPhoto photo = RenderPhoto(drawing, camera);
  cv::Scalar mean, darkDev, brightDev;
  cv::meanStdDev(photo.bgr(cv::Rect(20, 20, 160, 160)), mean, darkDev);
  cv::meanStdDev(photo.bgr(cv::Rect(220, 20, 160, 160)), mean, brightDev);
  for (int c = 0; c < 3; ++c) {
    EXPECT_NEAR(brightDev[c] / darkDev[c], 2.0, 0.15) << "channel " << c;
    EXPECT_NEAR(brightDev[c], 20 * std::sqrt(200 / 255.0), 1.0) << "channel " << c;
  }
}

TEST(Glare, ClipsToWhiteAtItsCentreOnly) {
  const CardDrawing drawing = ElevenPadCard();
  CameraSettings camera;
  camera.cardScale = 0.85 * camera.photoSize.width / drawing.card.cols;
  camera.glare.peak = 1.5;
  camera.glare.centre = drawing.pads[5];
  camera.glare.size = 0.1;
  const RenderedPhoto photo = RenderPhoto(drawing, camera);
  const cv::Point2d centre = photo.pads[5], away = photo.pads[0];
  EXPECT_EQ(photo.bgr.at<cv::Vec3b>(cvRound(centre.y), cvRound(centre.x)), cv::Vec3b(255, 255, 255));
  EXPECT_LT(colourDistance(drawing, photo, drawing.pads[0]), 4) << "at " << away;
}

TEST(WorkArea, OnlyNearCardRendersTheRegionAsTheWholePhotoDoes) {
  const CardDrawing drawing = ElevenPadCard();
  CameraSettings camera;
  camera.cardScale = 0.6 * camera.photoSize.width / drawing.card.cols;
  camera.yawDegrees = 8;
  camera.lightFalloff = 2;
  camera.vignetting = 0.3;
  camera.defocusRadius = 3;
  const RenderedPhoto whole = RenderPhoto(drawing, camera);
  camera.onlyNearCard = true;
  const RenderedPhoto near = RenderPhoto(drawing, camera);
  ASSERT_EQ(whole.roi, near.roi);
  // Without noise the region is the same but for the filters' rounding at the work area's edge,
  // which lies outside it.
  EXPECT_EQ(cv::norm(whole.bgr(whole.roi), near.bgr(near.roi), cv::NORM_INF), 0);
}

}  // namespace
