#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include <vector>

#include "analysis/core/CardArea.h"
#include "analysis/core/SaturationBands.h"
#include "tools/render/ElevenPadCard.h"
#include "tools/render/PhotoRenderer.h"

namespace {

cv::Mat saturationOf(const cv::Mat& bgr) {
  cv::Mat saturation;
  SaturationBands().Convert(bgr, saturation);
  return saturation;
}

// The card's outline in the photo, filled, grown (grow > 0) or shrunk by that many pixels.
cv::Mat cardShape(const RenderedPhoto& photo, cv::Size card, int grow) {
  std::vector<cv::Point> corners;
  for (const cv::Point2d& p : {cv::Point2d(0, 0), cv::Point2d(card.width, 0), cv::Point2d(card.width, card.height),
                               cv::Point2d(0, card.height)}) {
    const cv::Point2d q = MapPoint(photo.cardToPhoto, p) - cv::Point2d(photo.roi.tl());
    corners.emplace_back(cvRound(q.x), cvRound(q.y));
  }
  cv::Mat shape(photo.roi.size(), CV_8UC1, cv::Scalar(0));
  cv::fillConvexPoly(shape, corners, cv::Scalar(255));
  const cv::Mat square =
      cv::getStructuringElement(cv::MORPH_RECT, cv::Size(2 * std::abs(grow) + 1, 2 * std::abs(grow) + 1));
  if (grow > 0) cv::dilate(shape, shape, square);
  if (grow < 0) cv::erode(shape, shape, square);
  return shape;
}

}  // namespace

// On every desk, plain or as saturated as the marks, the area is the card with its print: all
// of it a few pixels inside the outline, nothing of the table a few pixels outside.
TEST(CardArea, IsTheCardWithItsPrintOnEveryDesk) {
  const CardDrawing card = ElevenPadCard();
  for (DeskSurface desk : {DeskSurface::Plain, DeskSurface::Beige, DeskSurface::LightWood, DeskSurface::DarkWood,
                           DeskSurface::RedCloth, DeskSurface::Checks}) {
    SCOPED_TRACE(static_cast<int>(desk));
    CameraSettings camera;
    camera.cardScale = 0.85 * camera.photoSize.width / card.card.cols;
    camera.tiltDegrees = 3;
    camera.yawDegrees = 8;
    camera.roiMargin = 0.3;
    camera.desk = desk;
    camera.noiseSigma = 1.5;
    const RenderedPhoto photo = RenderPhoto(card, camera);
    const cv::Mat region = photo.bgr(photo.roi);
    const cv::Mat area = CardArea(region, saturationOf(region));
    ASSERT_FALSE(area.empty());
    const cv::Mat inside = cardShape(photo, card.card.size(), -4), outside = ~cardShape(photo, card.card.size(), 4);
    EXPECT_EQ(cv::countNonZero(inside & ~area), 0);
    EXPECT_EQ(cv::countNonZero(outside & area), 0);
  }
}

TEST(CardArea, IsEmptyForPlanesThatDoNotMatch) {
  const cv::Mat paper(200, 300, CV_8UC3, cv::Scalar(235, 238, 240));
  EXPECT_FALSE(CardArea(paper, saturationOf(paper)).empty());
  EXPECT_TRUE(CardArea(paper, cv::Mat(100, 300, CV_8UC1, cv::Scalar(0))).empty());
  EXPECT_TRUE(CardArea(cv::Mat(), cv::Mat()).empty());
}
