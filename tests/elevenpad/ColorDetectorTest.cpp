// The colour-blob detector: hue ranges, the bar-pair rules, the interpolated positions, and
// the fallback bridge on rendered colour-blob cards.
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "analysis/elevenpad/ImageLocation11i.h"
#include "analysis/elevenpad/ImageRotation.h"
#include "tools/render/ColourBlobCard.h"
#include "tools/render/SampleSquare.h"

namespace {

// Red-green-blue, as the detector sees them.
const cv::Scalar WHITE(255, 255, 255);
const cv::Scalar DARK_BLUE(41, 41, 100);
const cv::Scalar DARK_GREEN(39, 113, 72);
const cv::Scalar BLACK(20, 20, 20);

// Bars spanning rows 70 ... 130 between the given columns (inclusive).
void bar(cv::Mat& img, int from, int to, const cv::Scalar& colour) {
  cv::rectangle(img, cv::Point(from, 70), cv::Point(to, 130), colour, cv::FILLED);
}

// A blob 10 x 40 at (cx, 100): its search window for colour 1 starts at cx - 32 (cx - 56 for
// colour 3), 80 wide, rows 90 ... 109.
cv::RotatedRect blobAt(float cx) { return {cv::Point2f(cx, 100), cv::Size2f(10, 40), -1}; }

struct Marker {
  bool found = false;
  cv::Point p0, p1, p2, p3, p4;
};

Marker test(const cv::Mat& image, int colorIdx, float cx) {
  ColorDetector detector;
  cv::Mat img = image.clone();
  cv::RotatedRect blob = blobAt(cx);
  Marker m;
  m.found = detector.IsBlobIsTrue(blob, img, colorIdx, m.p0, m.p1, m.p2, m.p3, m.p4);
  return m;
}

cv::Mat blank() { return cv::Mat(200, 300, CV_8UC3, WHITE); }

// A rendered colour-blob card, its region in both channel orders and the drawn pads there.
struct BlobPhoto {
  RenderedPhoto photo;
  cv::Mat regionRgb, regionBgra, bgra;
  std::vector<cv::Point2d> pads;  // region coordinates, card order
  double unit = 0;                // a 97th of the marker span, photo pixels
};

BlobPhoto renderBlobCard(double tilt, bool upright = false, double yaw = 0, int padSize = ColourBlobLayout::PAD_SIZE) {
  CameraSettings camera;
  camera.photoSize = upright ? cv::Size(1080, 1920) : cv::Size(1920, 1080);
  camera.yawDegrees = yaw;
  const CardDrawing card = ColourBlobCard(padSize);
  camera.cardScale = 0.85 * 1920 / card.card.cols * (upright ? 1080.0 / 1920 : 1.0);
  camera.tiltDegrees = tilt;
  camera.upright = upright;
  camera.noiseSigma = 0;
  camera.background = cv::Scalar(110, 112, 113);
  BlobPhoto shot;
  shot.photo = RenderPhoto(card, camera);
  const cv::Mat region = shot.photo.bgr(shot.photo.roi);
  cv::cvtColor(region, shot.regionRgb, cv::COLOR_BGR2RGB);
  cv::cvtColor(shot.photo.bgr, shot.bgra, cv::COLOR_BGR2BGRA);
  shot.regionBgra = shot.bgra(shot.photo.roi).clone();
  for (const cv::Point2d& p : shot.photo.pads) shot.pads.push_back(p - cv::Point2d(shot.photo.roi.tl()));
  shot.unit = ColourBlobLayout::UNIT * camera.cardScale;
  return shot;
}

double distance(const cv::Point2d& a, const cv::Point2d& b) { return std::hypot(a.x - b.x, a.y - b.y); }

cv::Point2d centre(const cv::Rect& r) { return {r.x + r.width * 0.5, r.y + r.height * 0.5}; }

}  // namespace

TEST(ElevenPadHueSearch, RangesWrapAroundZero) {
  ColorDetector detector;
  cv::Scalar radius(30, 60, 120, 200);
  detector.SetColorRadius(radius);
  const double cases[][3] = {{0, 225, 30}, {240, 210, 15}, {170, 140, 200}, {104, 74, 134}, {30, 255, 60}};
  for (const auto& c : cases) {
    cv::Scalar hsv(c[0], 0, 0, 0);
    detector.SetHsvColor(hsv);
    EXPECT_EQ(detector.hsvLower, cv::Scalar(c[1], 50, 0, 0)) << c[0];
    EXPECT_EQ(detector.hsvUpper, cv::Scalar(c[2], 255, 255, 255)) << c[0];
  }
}

TEST(ElevenPadPositions, InterpolatedBetweenTheOuterMarkerEnds) {
  ColorDetector detector;
  std::vector<cv::Point> out(13, cv::Point(-1, -1));
  EXPECT_FALSE(detector.GetPositions(cv::Point(0, 0), cv::Point(97, 194), out));
  EXPECT_EQ(out[0], cv::Point(-1, -1));
  detector.leftBlobs.emplace_back();
  detector.rightBlobs.emplace_back();
  ASSERT_TRUE(detector.GetPositions(cv::Point(0, 0), cv::Point(97, 194), out));
  for (int i = 0; i < 12; ++i) EXPECT_EQ(out[i], cv::Point(9 + 7 * i, 2 * (9 + 7 * i))) << i;
  EXPECT_EQ(out[12], cv::Point(100, 200));
  // Truncated toward zero, also leftwards.
  ASSERT_TRUE(detector.GetPositions(cv::Point(100, 10), cv::Point(3, 10), out));
  EXPECT_EQ(out[0], cv::Point(91, 10));  // 100 - 9 = 91
  EXPECT_EQ(out[1], cv::Point(84, 10));
}

TEST(ElevenPadPositions, RegionClampKeepsRectanglesInside) {
  ColorDetector detector;
  cv::Mat img(50, 80, CV_8UC3);
  cv::Rect r(85, -4, 20, 60);
  detector.IsRoiInRange(r, img);
  EXPECT_EQ(r, cv::Rect(70, 0, 10, 50));
  cv::Rect inside(10, 10, 5, 5);
  detector.IsRoiInRange(inside, img);
  EXPECT_EQ(inside, cv::Rect(10, 10, 5, 5));
}

TEST(ElevenPadBarPair, TwoDarkBarsOfTheMarkerHues) {
  cv::Mat img = blank();
  bar(img, 88, 99, DARK_BLUE);
  bar(img, 112, 123, DARK_GREEN);
  const Marker m = test(img, 1, 100);
  ASSERT_TRUE(m.found);
  EXPECT_EQ(m.p0, cv::Point(88, 99));   // left edge of the left bar
  EXPECT_EQ(m.p1, cv::Point(123, 99));  // right edge of the right bar
  EXPECT_EQ(m.p2, cv::Point(93, 99));
  EXPECT_EQ(m.p4, cv::Point(117, 99));
  EXPECT_EQ(m.p3, cv::Point(105, 99));
  // Either order of the hues passes; two grey bars do not.
  cv::Mat swapped = blank();
  bar(swapped, 88, 99, DARK_GREEN);
  bar(swapped, 112, 123, DARK_BLUE);
  EXPECT_TRUE(test(swapped, 1, 100).found);
  cv::Mat grey = blank();
  bar(grey, 88, 99, BLACK);
  bar(grey, 112, 123, BLACK);
  EXPECT_FALSE(test(grey, 1, 100).found);
}

TEST(ElevenPadBarPair, WidthsAndSpacingMustFitOneMarker) {
  // A bar of n pixels measures n - 1 between its outline's corners.
  cv::Mat unequal = blank();  // 11 and 20: 0.55 of each other
  bar(unequal, 88, 99, DARK_BLUE);
  bar(unequal, 112, 132, DARK_GREEN);
  EXPECT_FALSE(test(unequal, 1, 100).found);
  cv::Mat nearlyUnequal = blank();  // 11 and 19: 0.58
  bar(nearlyUnequal, 88, 99, DARK_BLUE);
  bar(nearlyUnequal, 112, 131, DARK_GREEN);
  EXPECT_TRUE(test(nearlyUnequal, 1, 100).found);
  cv::Mat apart = blank();  // centres 33 apart: 1.5 times the sum of the widths
  bar(apart, 88, 99, DARK_BLUE);
  bar(apart, 121, 132, DARK_GREEN);
  EXPECT_FALSE(test(apart, 1, 100).found);
  cv::Mat closer = blank();  // 32 apart
  bar(closer, 88, 99, DARK_BLUE);
  bar(closer, 120, 131, DARK_GREEN);
  EXPECT_TRUE(test(closer, 1, 100).found);
}

TEST(ElevenPadBarPair, TwoOrThreeBarsOnly) {
  cv::Mat one = blank();
  bar(one, 88, 99, DARK_BLUE);
  EXPECT_FALSE(test(one, 1, 100).found);
  cv::Mat four = blank();
  bar(four, 74, 81, BLACK);
  bar(four, 88, 99, DARK_BLUE);
  bar(four, 112, 123, DARK_GREEN);
  bar(four, 128, 135, BLACK);
  EXPECT_FALSE(test(four, 1, 100).found);

  // Three: colour 1 drops the leftmost bar, colour 3 the rightmost.
  cv::Mat leftExtra = blank();
  bar(leftExtra, 74, 81, BLACK);
  bar(leftExtra, 88, 99, DARK_BLUE);
  bar(leftExtra, 112, 123, DARK_GREEN);
  const Marker withLeft = test(leftExtra, 1, 100);
  ASSERT_TRUE(withLeft.found);
  EXPECT_EQ(withLeft.p2, cv::Point(93, 99));
  cv::Mat rightExtra = blank();
  bar(rightExtra, 88, 99, DARK_BLUE);
  bar(rightExtra, 112, 123, DARK_GREEN);
  bar(rightExtra, 128, 135, BLACK);
  const Marker withRight = test(rightExtra, 3, 124);  // same window, from the green bar
  ASSERT_TRUE(withRight.found);
  EXPECT_EQ(withRight.p4, cv::Point(117, 99));
}

TEST(ElevenPadBarPair, NarrowWindowSkipsTheCandidate) {
  ColorDetector detector;
  cv::Mat img = blank();
  cv::Point p0, p1, p2, p3, p4;
  // A 2 x 2 blob at the right edge: the window is clamped to 2 columns, too few for the bar
  // threshold's block.
  cv::RotatedRect tiny(cv::Point2f(299, 100), cv::Size2f(2, 2), -1);
  bool found = true;
  EXPECT_NO_THROW(found = detector.IsBlobIsTrue(tiny, img, 0, p0, p1, p2, p3, p4));
  EXPECT_FALSE(found);
  cv::RotatedRect thin(cv::Point2f(100, 100), cv::Size2f(1.5f, 30), -1);
  EXPECT_FALSE(detector.IsBlobIsTrue(thin, img, 1, p0, p1, p2, p3, p4));
}

TEST(ElevenPadBarPair, ColourCheckNeedsTwoOfThreeSamples) {
  ColorDetector detector;
  cv::Mat img = blank();
  cv::rectangle(img, cv::Rect(9, 9, 3, 3), DARK_BLUE, cv::FILLED);
  cv::rectangle(img, cv::Rect(29, 9, 3, 3), DARK_GREEN, cv::FILLED);
  cv::rectangle(img, cv::Rect(49, 9, 3, 3), cv::Scalar(200, 30, 150), cv::FILLED);  // hue 233 of 255
  EXPECT_TRUE(detector.CheckColor(img, {10, 10}, {50, 10}, {30, 10}));
  EXPECT_FALSE(detector.CheckColor(img, {30, 10}, {50, 10}, {10, 10}));     // only the middle one
  EXPECT_TRUE(detector.CheckColor(img, {10, 10}, {100, 100}, {100, 100}));  // blue and a white middle
  EXPECT_FALSE(detector.CheckColor(img, {100, 100}, {50, 10}, {100, 100}));
}

TEST(ElevenPadAdjust, PointsMoveOntoFlatPatchesAndTheRestFollow) {
  ColorDetector detector;
  cv::Mat img(300, 300, CV_8UC3, cv::Scalar(200, 200, 200));
  cv::rectangle(img, cv::Rect(100, 100, 40, 40), cv::Scalar(120, 120, 120), cv::FILLED);
  cv::rectangle(img, cv::Rect(200, 100, 40, 40), cv::Scalar(90, 90, 90), cv::FILLED);
  std::vector<cv::Point> points = {{110, 115}, {225, 125}, {250, 200}};
  detector.Adjustposition(img, points, 40);
  EXPECT_EQ(points[0], cv::Point(119, 119));
  EXPECT_EQ(points[1], cv::Point(219, 119));
  // The last point is never filled from; it follows its nearest moved neighbour one step away.
  EXPECT_EQ(points[2], cv::Point(244, 194));

  std::vector<cv::Point> outside = {{0, 5}, {20, 20}, {30, 30}};
  detector.Adjustposition(img, outside, 40);
  EXPECT_TRUE(outside.empty());
}

TEST(ElevenPadDetector, FindsTheMarkersOfARenderedCard) {
  BlobPhoto shot = renderBlobCard(0.5);
  ColorDetector detector;
  cv::Scalar result(7, 7, 7, 7);
  ASSERT_TRUE(detector.Process(shot.regionRgb, result));
  EXPECT_EQ(result, cv::Scalar(7, 7, 7, 7));
  ASSERT_EQ(detector.padPositions.size(), 13u);
  for (int i = 0; i < 12; ++i) EXPECT_LT(distance(detector.padPositions[i], shot.pads[i]), 5) << i;
  EXPECT_GT(detector.blobSize, 0.9 * ColourBlobLayout::BAR_HEIGHT * shot.unit / ColourBlobLayout::UNIT);

  BlobPhoto turned = renderBlobCard(180.5);
  result = cv::Scalar::all(0);
  ASSERT_TRUE(detector.Process(turned.regionRgb, result));
  EXPECT_EQ(result[0], -1.0);
  // Turned by 180 degrees, the card's pads lie 11/97, 18/97, ... of the way from the left end:
  // those of the card from its other end.
  const std::vector<cv::Point>& p = detector.padPositions;
  for (int i = 0; i < 12; ++i) EXPECT_LT(distance(p[i], turned.pads[11 - i]), 5) << i;
  // The reference moves two pitches left of the first pad.
  EXPECT_EQ(p[12], cv::Point(p[0].x - 2 * (p[1].x - p[0].x), p[0].y));
}

// Under perspective the pads crowd towards the far end: the detector places them as the pads
// themselves show it, so every sample square lies on its pad, either way round and turned
// either way. Where the pads show nothing (none printed) the markers' bar spacings place them;
// turned further than the pads' measure reaches, the pads' false match is refused.
TEST(ElevenPadDetector, PadsFollowTheCardsPerspective) {
  for (const double yaw : {-12.0, 12.0})
    for (const double tilt : {0.5, 180.5}) {
      BlobPhoto shot = renderBlobCard(tilt, false, yaw);
      ColorDetector detector;
      cv::Scalar result = cv::Scalar::all(0);
      ASSERT_TRUE(detector.Process(shot.regionRgb, result)) << yaw << " " << tilt;
      const bool reversed = result[0] == -1.0;
      EXPECT_EQ(reversed, tilt > 90);
      for (int i = 0; i < 12; ++i) {
        // Reversed, the detector lists the pads from the card's far end, in the unturned region.
        const int pad = reversed ? 11 - i : i;
        EXPECT_TRUE(SampleSquareInside(detector.padPositions[i], shot.photo.roi, false, shot.photo.padAreas[pad]))
            << "yaw " << yaw << " tilt " << tilt << " pad " << i;
      }
    }
  for (const double yaw : {0.0, 18.0, -18.0}) {
    BlobPhoto shot = renderBlobCard(0.5, false, yaw, 0);
    ColorDetector detector;
    cv::Scalar result = cv::Scalar::all(0);
    ASSERT_TRUE(detector.Process(shot.regionRgb, result)) << yaw;
    // Where the pads would be printed: within two units of their centres (a printed pad
    // reaches 2.9 units from its centre).
    for (int i = 0; i < 12; ++i) EXPECT_LT(distance(detector.padPositions[i], shot.pads[i]), 2 * shot.unit) << yaw;
  }
  for (const double yaw : {-25.0, 25.0}) {
    BlobPhoto shot = renderBlobCard(0.5, false, yaw);
    ColorDetector detector;
    cv::Scalar result = cv::Scalar::all(0);
    EXPECT_FALSE(detector.Process(shot.regionRgb, result)) << yaw;
  }
}

// Upside down, the reference lies two pad pitches beyond the photo's first pad, along the row:
// on the reference patch also for a card turned by 10 degrees.
TEST(ElevenPadDetector, AReversedCardsReferenceFollowsItsRow) {
  for (const double tilt : {170.0, 180.5, 190.0}) {
    BlobPhoto shot = renderBlobCard(tilt);
    ColorDetector detector;
    cv::Scalar result = cv::Scalar::all(0);
    ASSERT_TRUE(detector.Process(shot.regionRgb, result)) << tilt;
    ASSERT_EQ(result[0], -1.0) << tilt;
    EXPECT_TRUE(SampleSquareInside(detector.padPositions[12], shot.photo.roi, false, shot.photo.whiteArea)) << tilt;
  }
}

TEST(ElevenPadDetector, PortraitRegionsAreSearchedTurned) {
  BlobPhoto shot = renderBlobCard(0.5, true);
  ASSERT_GT(shot.regionRgb.rows, shot.regionRgb.cols);
  ColorDetector detector;
  cv::Scalar result = cv::Scalar::all(0);
  ASSERT_TRUE(detector.Process(shot.regionRgb, result));
  EXPECT_EQ(detector.workImg.size(), cv::Size(shot.regionRgb.rows, shot.regionRgb.cols));
  cv::Size canvas;
  const cv::Matx23d turn =
      RotImgMatrix(shot.regionRgb.size(), -270, cv::Point(shot.regionRgb.cols / 2, shot.regionRgb.rows / 2), canvas);
  for (int i = 0; i < 12; ++i) {
    const cv::Vec2d q = turn * cv::Vec3d(shot.pads[i].x, shot.pads[i].y, 1);
    EXPECT_LT(distance(detector.padPositions[i], cv::Point2d(q[0], q[1])), 5) << i;
  }
  detector.MapPositionsToInput(shot.regionRgb);
  for (int i = 0; i < 12; ++i) EXPECT_LT(distance(detector.padPositions[i], shot.pads[i]), 5) << i;
}

TEST(ElevenPadFallback, PortraitPositionsComeBackInRegionCoordinates) {
  BlobPhoto shot = renderBlobCard(0.5, true);
  ImageLocation11i loc;
  std::vector<cv::Rect> markerRects, stripRects;
  cv::Mat region = shot.regionBgra.clone();
  cv::Rect roi = shot.photo.roi;
  ASSERT_EQ(loc.CallClrDtctrMethord(shot.regionRgb, roi, markerRects, stripRects, region), 1);
  ASSERT_EQ(stripRects.size(), 15u);
  for (int i = 0; i < 12; ++i) EXPECT_LT(distance(centre(stripRects[i + 2]), shot.pads[i]), 5) << i;
  EXPECT_EQ(cv::norm(region, shot.regionBgra, cv::NORM_INF), 0);
}

TEST(ElevenPadFallback, ReversedStripTurnsTheRegionAndListsThePadsAcrossIt) {
  BlobPhoto shot = renderBlobCard(180.5);
  ImageLocation11i loc;
  std::vector<cv::Rect> markerRects, stripRects;
  cv::Mat region = shot.regionBgra.clone();
  cv::Rect roi = shot.photo.roi;
  ASSERT_EQ(loc.CallClrDtctrMethord(shot.regionRgb, roi, markerRects, stripRects, region), 1);
  cv::Mat turned;
  cv::flip(shot.regionBgra, turned, -1);
  EXPECT_EQ(cv::norm(region, turned, cv::NORM_INF), 0);

  const double d = loc.colorDetector.blobSize;
  const int half = static_cast<int>(d * 0.3);
  ASSERT_EQ(stripRects.size(), 15u);
  ASSERT_EQ(markerRects.size(), 15u);
  EXPECT_EQ(stripRects[0], cv::Rect(0, 0, static_cast<int>(d), static_cast<int>(d)));
  EXPECT_EQ(stripRects[1], stripRects[0]);
  const cv::Size size = shot.regionRgb.size();
  for (int i = 0; i < 12; ++i) {
    // Card pad i, seen in the turned region; upside down the detector's grid is two units off.
    const cv::Point2d want(size.width - shot.pads[i].x, size.height - shot.pads[i].y);
    EXPECT_LT(distance(centre(stripRects[i + 2]), want), 5 + 2 * shot.unit) << i;
    EXPECT_EQ(stripRects[i + 2].size(), cv::Size(2 * half, 2 * half));
  }
  EXPECT_LT(stripRects[2].x, stripRects[13].x);
  // The circles go on the pads of the unturned picture: the detector's first pad is the
  // mirror of the last listed one.
  const cv::Point found(size.width - (stripRects[13].x + half), size.height - (stripRects[13].y + half));
  ASSERT_EQ(loc.detectorCircles.size(), 12u);
  EXPECT_EQ(loc.detectorCircles.front(), found);
  EXPECT_EQ(loc.detectorCircleRadius, half);
}

TEST(ElevenPadFallback, ReferenceColourIsBlueGreenRedAtThePatch) {
  for (double tilt : {0.5, 180.5}) {
    BlobPhoto shot = renderBlobCard(tilt);
    ImageLocation11i loc;
    cv::Scalar scalar = cv::Scalar::all(0);
    std::vector<cv::Rect> markerRects, stripRects;
    cv::Mat region;
    cv::Rect roi = shot.photo.roi;
    // Translucent: the picture drawn on it in place comes back opaque.
    cv::Mat picture = shot.bgra.clone();
    cv::Mat alpha(picture.size(), CV_8UC1, cv::Scalar(7));
    cv::insertChannel(alpha, picture, 3);
    const cv::Mat& located = loc.LocationProc(picture, roi, true, scalar, markerRects, stripRects, region);
    ASSERT_EQ(scalar[3], 0) << tilt;
    EXPECT_EQ(&located, &picture);
    ASSERT_EQ(stripRects.size(), 15u);
    cv::Rect patch = stripRects.back();
    if (tilt > 90)
      patch =
          cv::Rect(roi.width - patch.x - patch.width, roi.height - patch.y - patch.height, patch.width, patch.height);
    const cv::Scalar want = cv::mean(shot.regionBgra(patch));
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(scalar[c], want[c], 1e-9) << tilt << " channel " << c;
    // The drawn reference is cream: more red than blue.
    EXPECT_GT(scalar[2], scalar[0] + 10) << tilt;
    // The picture comes back in four channels, opaque, the detector's pads circled in red.
    ASSERT_EQ(located.type(), CV_8UC4);
    cv::extractChannel(located, alpha, 3);
    EXPECT_EQ(cv::countNonZero(alpha != 255), 0) << tilt;
    const cv::Point onCircle = roi.tl() + loc.detectorCircles.front() + cv::Point(loc.detectorCircleRadius, 0);
    EXPECT_EQ(located.at<cv::Vec4b>(onCircle), cv::Vec4b(0, 0, 255, 255)) << tilt;
  }
}
