// The eleven-pad location procedure on small drawn regions: mark colours, orientation by
// area, border margins, the white patch, the slope limit and every result code.
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <functional>

#include "analysis/elevenpad/ImageLocation11i.h"
#include "analysis/elevenpad/PadGeometry.h"
#include "tools/render/ElevenPadCard.h"
#include "tools/render/SampleSquare.h"

namespace {

const cv::Scalar WHITE(255, 255, 255, 255);
const cv::Scalar BLUE(200, 83, 40, 255);
const cv::Scalar GREEN(36, 180, 55, 255);
const cv::Scalar YELLOW(30, 225, 235, 255);

// A mark of two halves; its mask box is the drawn rectangle grown by 2 pixels.
void drawMark(cv::Mat& img, const cv::Rect& r, const cv::Scalar& left, const cv::Scalar& right, double shade = 1) {
  const int half = r.width / 2;
  cv::rectangle(img, cv::Rect(r.x, r.y, half, r.height), left * shade, cv::FILLED);
  cv::rectangle(img, cv::Rect(r.x + half, r.y, r.width - half, r.height), right * shade, cv::FILLED);
}

void expectScalar(const cv::Scalar& got, const cv::Scalar& want) {
  for (int c = 0; c < 4; ++c) EXPECT_NEAR(got[c], want[c], 1e-9) << c;
}

cv::Rect grown(const cv::Rect& r) { return {r.x - 2, r.y - 2, r.width + 4, r.height + 4}; }

struct Located {
  cv::Scalar scalar = cv::Scalar::all(0);
  std::vector<cv::Rect> markerRects, stripRects;
  cv::Mat region, located;
  int code() const { return static_cast<int>(scalar[3]); }
};

// The locator draws on the image it is given: it gets a copy, so that the input stays as drawn.
Located locate(ImageLocation11i& loc, const cv::Mat& image, cv::Rect roi, bool draw = false) {
  Located run;
  cv::Mat picture = image.clone();
  run.located = loc.LocationProc(picture, roi, draw, run.scalar, run.markerRects, run.stripRects, run.region);
  return run;
}

// The card the right way round: small mark (blue, green) left, large mark (yellow, green) right.
const cv::Rect SMALL(60, 140, 60, 20), LARGE(600, 130, 120, 40);
const cv::Rect ROI(20, 20, 770, 260);

cv::Mat uprightCard() {
  cv::Mat img(300, 800, CV_8UC4, WHITE);
  drawMark(img, SMALL, BLUE, GREEN);
  drawMark(img, LARGE, YELLOW, GREEN);
  return img;
}

}  // namespace

TEST(ElevenPadMarkColour, CountsHuesInTheInclusiveRange) {
  ImageLocation11i loc;
  cv::Mat hue(10, 20, CV_8UC1, cv::Scalar(10));
  hue.colRange(0, 97 / 10).setTo(98);  // 9 columns = 90 pixels
  hue.at<uchar>(9, 9) = 126;
  hue.at<uchar>(8, 9) = 126;
  hue.at<uchar>(7, 9) = 127;
  // 92 of 200 pixels in [98, 126]: 0.46 < 0.485.
  EXPECT_FALSE(loc.IsMarkRgn(hue, 98, 126, ImageLocation11i::AREA_RATIO));
  for (int y = 0; y < 5; ++y) hue.at<uchar>(y, 9) = 98;
  // 97 of 200 = 0.485 exactly.
  EXPECT_TRUE(loc.IsMarkRgn(hue, 98, 126, ImageLocation11i::AREA_RATIO));
  // A slice of a larger plane honours its row step.
  cv::Mat slice = hue(cv::Rect(0, 0, 9, 10));
  EXPECT_TRUE(loc.IsMarkRgn(slice, 98, 126, 1.0));
  cv::Mat empty;
  EXPECT_FALSE(loc.IsMarkRgn(empty, 0, 255, 0.0));
}

TEST(ElevenPadContourFeatures, FirstContourOfAKeyStays) {
  ImageLocation11i loc;
  std::vector<std::vector<cv::Point>> contours = {
      {{10, 5}, {20, 5}, {20, 30}, {10, 30}}, {{10, 50}, {40, 50}, {40, 60}, {10, 60}}, {{3, 1}, {8, 1}, {8, 4}}};
  ImageLocation11i::ContourMap map;
  loc.GetContoursGf(contours, map, GF_LEFT);
  ASSERT_EQ(map.size(), 2u);
  EXPECT_EQ(map.at(10).first, &contours[0]);
  const ContourGf& gf = *map.at(10).second;
  EXPECT_EQ(gf.area, 250);
  EXPECT_EQ(gf.perimeter, 70);
  EXPECT_EQ(gf.centerX, 10 + 11 / 2);
  EXPECT_EQ(gf.centerY, 5 + 26 / 2);
  EXPECT_EQ(gf.right, 21);
  EXPECT_EQ(gf.bottom, 31);
  loc.ClearTreeMap(map);
  EXPECT_TRUE(map.empty());

  loc.GetContoursGf(contours, map, static_cast<GF_FLAG>(GF_SIDE_RATIO));  // no field of ContourGf: key 0
  ASSERT_EQ(map.size(), 1u);
  EXPECT_EQ(map.at(0).first, &contours[0]);
  loc.ReleaseObj(map);
  EXPECT_TRUE(map.empty());
}

TEST(ElevenPadLocationProc, UprightCardGivesMarksPadsAndWhitePatch) {
  ImageLocation11i loc;
  const cv::Mat image = uprightCard();
  Located run = locate(loc, image, cv::Rect(ROI));
  ASSERT_EQ(run.code(), ELEVEN_PAD_LOCATED);
  expectScalar(run.scalar, cv::Scalar(255, 255, 255, 0));
  EXPECT_DOUBLE_EQ(loc.padGapRatio, 0.3);
  ASSERT_EQ(run.markerRects.size(), 15u);
  EXPECT_EQ(run.markerRects[0], grown(SMALL));
  EXPECT_EQ(run.markerRects[1], grown(LARGE));
  // Between the marks as printed (the mask grew them by 2 pixels a side): gap 598 - 122 + 4 =
  // 480, gap before a pad (int)(0.3 * 60) = 18, pitch (480 - 234) / 12 = 20.5, pad size
  // (int)(20.5 * 0.425) = 8, level row through y 150; pad i at t = 38.5 i.
  EXPECT_EQ(run.markerRects[2], cv::Rect(124, 146, 8, 8));   // (int)(38.5 - 3.6 + 90)
  EXPECT_EQ(run.markerRects[13], cv::Rect(548, 146, 8, 8));  // (int)(462 - 3.6 + 90)
  // White patch: from 598 + 124 + 10, (int)(0.4 * 124) wide, rows 0.2 ... 0.9 of the box.
  EXPECT_EQ(run.markerRects[14], cv::Rect(732, 136, 49, 30));
  ASSERT_EQ(run.stripRects.size(), 15u);
  for (size_t i = 0; i < 15; ++i) EXPECT_EQ(run.stripRects[i], run.markerRects[i] - ROI.tl()) << i;
  EXPECT_EQ(cv::norm(run.region, image(ROI), cv::NORM_INF), 0);
  // Nothing drawn: the returned image is the input.
  EXPECT_EQ(cv::norm(run.located, image, cv::NORM_INF), 0);
  EXPECT_TRUE(loc.contourMap.empty());
}

TEST(ElevenPadLocationProc, DrawsTheRegionAndThePadCircles) {
  ImageLocation11i loc;
  Located run = locate(loc, uprightCard(), cv::Rect(ROI), true);
  ASSERT_EQ(run.code(), ELEVEN_PAD_LOCATED);
  EXPECT_EQ(run.located.at<cv::Vec4b>(ROI.y + 100, ROI.x), cv::Vec4b(0, 255, 0, 255));
  // Circle around pad 1's centre (128, 150), radius 20.5 / 4 rounded down = 5, 3 pixels thick.
  EXPECT_EQ(run.located.at<cv::Vec4b>(150, 128 + 4), cv::Vec4b(0, 0, 255, 255));
  // The region is cut from the input, without drawings inside.
  EXPECT_EQ(run.region.at<cv::Vec4b>(130, 108 + 4), cv::Vec4b(255, 255, 255, 255));
}

TEST(ElevenPadLocationProc, EqualMarksCountAsUpsideDown) {
  // Upside down the photo shows the large mark turned (green, yellow) on the left and the small
  // one (green, blue) on the right; here both are drawn the same size.
  cv::Mat image(300, 800, CV_8UC4, WHITE);
  const cv::Rect left(100, 140, 60, 20), right(700, 140, 60, 20);
  drawMark(image, left, GREEN, YELLOW);
  drawMark(image, right, GREEN, BLUE);
  ImageLocation11i loc;
  Located run = locate(loc, image, cv::Rect(ROI));
  ASSERT_EQ(run.code(), ELEVEN_PAD_LOCATED);
  EXPECT_DOUBLE_EQ(loc.padGapRatio, 0.085);
  cv::Mat turned;
  cv::flip(image(ROI), turned, -1);
  EXPECT_EQ(cv::norm(run.region, turned, cv::NORM_INF), 0);
  ASSERT_EQ(run.stripRects.size(), 15u);
  EXPECT_EQ(run.stripRects[0], MirrorIntoTurnedRegion(grown(right), ROI));
  EXPECT_EQ(run.stripRects[1], MirrorIntoTurnedRegion(grown(left), ROI));
  for (int i = 2; i <= 13; ++i) EXPECT_EQ(run.stripRects[i], MirrorIntoTurnedRegion(run.markerRects[15 - i], ROI)) << i;
  // White patch left of the left mark: (int)(64 * 0.5) wide, 98 - 10 - 32 - 20 = 36.
  EXPECT_EQ(run.markerRects[14], cv::Rect(ROI.x + 36, 142, 32, 16));
  EXPECT_EQ(run.stripRects[14], MirrorIntoTurnedRegion(run.markerRects[14], ROI));
  // Pads run left to right in the turned region.
  EXPECT_LT(run.stripRects[2].x, run.stripRects[13].x);
}

TEST(ElevenPadLocationProc, ResultCodesOfEachStage) {
  ImageLocation11i loc;
  {
    cv::Mat image(300, 800, CV_8UC4, WHITE);
    drawMark(image, SMALL, BLUE, GREEN);
    Located run = locate(loc, image, cv::Rect(ROI), true);
    EXPECT_EQ(run.code(), ELEVEN_PAD_TOO_FEW_MARKS);
    // The region's outline is drawn before anything is found.
    EXPECT_EQ(run.located.at<cv::Vec4b>(ROI.y + 100, ROI.x), cv::Vec4b(0, 255, 0, 255));
  }
  {
    cv::Mat image(300, 800, CV_8UC4, WHITE);
    drawMark(image, SMALL, BLUE, GREEN, 0.3);
    drawMark(image, LARGE, YELLOW, GREEN);
    EXPECT_EQ(locate(loc, image, cv::Rect(ROI)).code(), -4);
    // Blobs unlike each other in brightness that are not the card's marks either (the colour-blob
    // card's markers) are left to the colour-blob search, which finds none here.
    drawMark(image, SMALL, GREEN, BLUE, 0.3);
    EXPECT_EQ(locate(loc, image, cv::Rect(ROI)).code(), ELEVEN_PAD_WRONG_MARK_COLOUR);
  }
  for (int x : {26, 27}) {
    // The small mark's box starts 4, then 5 pixels inside the region.
    cv::Mat image(300, 800, CV_8UC4, WHITE);
    drawMark(image, cv::Rect(x, 140, 60, 20), BLUE, GREEN);
    drawMark(image, LARGE, YELLOW, GREEN);
    EXPECT_EQ(locate(loc, image, cv::Rect(ROI)).code(), x == 26 ? -5 : 0) << x;
  }
  for (int height : {10, 11}) {
    // The large mark's box is 14, then 15 pixels high: (int)(0.7 * 14) = 9 rows of white patch.
    // Both marks as the card prints them, the small one smaller than this large one.
    cv::Mat image(300, 800, CV_8UC4, WHITE);
    drawMark(image, cv::Rect(60, 145, 30, 9), BLUE, GREEN);
    drawMark(image, cv::Rect(600, 145, 35, height), YELLOW, GREEN);
    EXPECT_EQ(locate(loc, image, cv::Rect(ROI)).code(), height == 10 ? -5 : 0) << height;
  }
  {
    // The white patch would end beyond the region.
    Located run = locate(loc, uprightCard(), cv::Rect(20, 20, 760, 260));
    EXPECT_EQ(run.code(), ELEVEN_PAD_OUT_OF_REGION);
    EXPECT_TRUE(run.markerRects.empty());
    EXPECT_TRUE(run.region.empty());
  }
  {
    cv::Mat image(300, 800, CV_8UC4, WHITE);
    drawMark(image, SMALL, GREEN, BLUE);  // halves swapped
    drawMark(image, LARGE, YELLOW, GREEN);
    Located run = locate(loc, image, cv::Rect(ROI));
    EXPECT_EQ(run.code(), ELEVEN_PAD_WRONG_MARK_COLOUR);
    EXPECT_EQ(run.scalar, cv::Scalar(0, 0, 0, -6));
    EXPECT_TRUE(run.markerRects.empty());
    EXPECT_TRUE(run.stripRects.empty());
    // No colour-blob markers either: the region is the plain cut-out, the picture comes back
    // with four channels.
    EXPECT_EQ(cv::norm(run.region, image(ROI), cv::NORM_INF), 0);
    EXPECT_EQ(run.located.type(), CV_8UC4);
  }
}

TEST(ElevenPadLocationProc, SteepMarksFailAfterTheWhitePatchWasSampled) {
  cv::Mat image(400, 800, CV_8UC4, WHITE);
  drawMark(image, cv::Rect(60, 300, 60, 20), BLUE, GREEN);
  drawMark(image, LARGE, YELLOW, GREEN);  // centre 160 above the small mark's over 570
  ImageLocation11i loc;
  const cv::Rect roi(20, 20, 770, 360);
  Located run = locate(loc, image, cv::Rect(roi));
  EXPECT_EQ(run.code(), ELEVEN_PAD_NOT_LEVEL);
  expectScalar(run.scalar, cv::Scalar(255, 255, 255, -3));
  EXPECT_EQ(cv::norm(run.region, image(roi), cv::NORM_INF), 0);
  EXPECT_TRUE(run.markerRects.empty());
}

TEST(ElevenPadLocationProc, RegionOutsideTheImageRaises) {
  ImageLocation11i loc;
  Located run;
  cv::Rect roi(700, 200, 200, 200);
  cv::Mat card = uprightCard();
  EXPECT_THROW(loc.LocationProc(card, roi, false, run.scalar, run.markerRects, run.stripRects, run.region),
               cv::Exception);
  EXPECT_TRUE(loc.contourMap.empty());
}

// A highlight washing out the large mark's left end leaves a box shorter than the mark: the pads
// counted from it would move with the cut, so the pass refuses the photo.
TEST(ElevenPadLocationProc, AMarkCutShortByGlareIsRefused) {
  ImageLocation11i loc;
  cv::Mat image = uprightCard();
  cv::rectangle(image, cv::Rect(LARGE.x, LARGE.y, 40, LARGE.height), WHITE, cv::FILLED);
  EXPECT_EQ(locate(loc, image, cv::Rect(ROI)).code(), -4);
  EXPECT_EQ(locate(loc, uprightCard(), cv::Rect(ROI)).code(), 0);
}

// A card turned in the photo: its marks' colours read along their own turn, as on the card
// square, so a turn within the 10-degree limit is located with every sample square on its pad,
// one beyond it refused as too steep (not for the marks' colours); upright and upside down. On
// a card across 0.6 of the photo the small mark is 9 pixels high: the axis-aligned box of such
// a mark turned 7.5 degrees holds too little of its blue end.
TEST(ElevenPadLocationProc, ATurnedCardReadsAsTheSameCardSquare) {
  const struct {
    double degrees, fill;
    int code;
  } turns[] = {{-7.5, 0.6, ELEVEN_PAD_LOCATED},  {7.5, 0.6, ELEVEN_PAD_LOCATED},    {172.5, 0.6, ELEVEN_PAD_LOCATED},
               {187.5, 0.6, ELEVEN_PAD_LOCATED}, {-9, 0.85, ELEVEN_PAD_LOCATED},    {-12, 0.85, ELEVEN_PAD_NOT_LEVEL},
               {12, 0.85, ELEVEN_PAD_NOT_LEVEL}, {168, 0.85, ELEVEN_PAD_NOT_LEVEL}, {192, 0.85, ELEVEN_PAD_NOT_LEVEL}};
  const CardDrawing card = ElevenPadCard();
  for (const auto& t : turns) {
    CameraSettings camera;
    camera.cardScale = t.fill * camera.photoSize.width / card.card.cols;
    camera.tiltDegrees = t.degrees;
    camera.noiseSigma = 0;
    const RenderedPhoto photo = RenderPhoto(card, camera);
    cv::Mat image;
    cv::cvtColor(photo.bgr, image, cv::COLOR_BGR2BGRA);
    ImageLocation11i loc;
    Located run = locate(loc, image, cv::Rect(photo.roi));
    EXPECT_EQ(run.code(), t.code) << t.degrees;
    if (run.code() != ELEVEN_PAD_LOCATED) continue;
    ASSERT_EQ(run.stripRects.size(), 15u);
    const bool turned = t.degrees > 90;
    for (int i = 0; i < 12; ++i) {
      const cv::Rect& pad = run.stripRects[2 + i];
      const cv::Point centre(static_cast<int>(pad.x + pad.width * 0.5), static_cast<int>(pad.y + pad.height * 0.5));
      EXPECT_TRUE(SampleSquareInside(centre, photo.roi, turned, photo.padAreas[i])) << t.degrees << " pad " << i;
    }
  }
}

// Pad 12, printed 5 card pixels from the large mark, joins it in the grown mask when reacted as
// saturated as the marks: the mark's box then took in the pad and every pad was placed too
// short (a yellow pad, like the mark's own yellow end), or the mark's yellow end was read in the
// pad's colour (an olive pad). The mark's printed proportions tell it from the pad: the paper
// between the two parts them, in the mask or (blurred) in the photo's saturation, and the row
// is the card's with pad 12 dry; a pad that cannot be parted is refused, never read off its pads.
TEST(ElevenPadLocationProc, TheLastPadJoinedToTheLargeMarkIsPartedFromIt) {
  const cv::Scalar DRY = ElevenPadColours::PADS[11], YELLOW_PAD(60, 200, 215), OLIVE_PAD(50, 130, 100);
  const auto photoOf = [](const ElevenPadOptions& options, double blur, double tilt) {
    const CardDrawing card = ElevenPadCard(options);
    CameraSettings camera;
    camera.cardScale = 0.85 * camera.photoSize.width / card.card.cols;
    camera.tiltDegrees = tilt;
    camera.blurSigma = blur;
    return RenderPhoto(card, camera);
  };
  const auto withPad12 = [](const cv::Scalar& colour) {
    ElevenPadOptions options;
    options.padColours.assign(ElevenPadColours::PADS, ElevenPadColours::PADS + 11);
    options.padColours.push_back(colour);
    return options;
  };
  const auto located = [](const RenderedPhoto& photo) {
    cv::Mat image;
    cv::cvtColor(photo.bgr, image, cv::COLOR_BGR2BGRA);
    ImageLocation11i loc;
    return locate(loc, image, cv::Rect(photo.roi));
  };
  // Blurred 3 px, the paper between pad and mark no longer parts them in the mask.
  for (const double blur : {0.0, 3.0})
    for (const double tilt : {0.5, 180.5})
      for (const cv::Scalar& pad : {YELLOW_PAD, OLIVE_PAD}) {
        const std::string what = std::string(pad == YELLOW_PAD ? "yellow" : "olive") + " pad, blur " +
                                 std::to_string(blur) + ", tilt " + std::to_string(tilt);
        const RenderedPhoto photo = photoOf(withPad12(pad), blur, tilt);
        const Located run = located(photo), dry = located(photoOf(withPad12(DRY), blur, tilt));
        ASSERT_EQ(run.code(), ELEVEN_PAD_LOCATED) << what;
        ASSERT_EQ(dry.code(), ELEVEN_PAD_LOCATED) << what;
        // Sharp, the card reads exactly as with pad 12 dry; blurred, the saturated pad moves the
        // mask's threshold, and the marks' boxes by up to a pixel.
        const int large = tilt > 90 ? 0 : 1;
        if (blur == 0) {
          EXPECT_EQ(run.markerRects, dry.markerRects) << what;
        }
        for (const auto& [got, want] : {std::make_pair(run.markerRects[large].tl(), dry.markerRects[large].tl()),
                                        std::make_pair(run.markerRects[large].br(), dry.markerRects[large].br())})
          EXPECT_LE(cv::norm(got - want), std::sqrt(2.0)) << what;
        for (int i = 0; i < 12; ++i) {
          const cv::Rect& p = run.stripRects[2 + i];
          const cv::Point centre(static_cast<int>(p.x + p.width * 0.5), static_cast<int>(p.y + p.height * 0.5));
          EXPECT_TRUE(SampleSquareInside(centre, photo.roi, tilt > 90, photo.padAreas[i])) << what << " pad " << i;
        }
      }

  // A pad printed against the mark leaves no paper between them: refused, never read short.
  ElevenPadOptions touching;
  touching.padColours.assign(12, YELLOW_PAD);
  touching.padSize = ElevenPadLayout::PAD_SIZE + 10;
  EXPECT_EQ(located(photoOf(touching, 0, 0.5)).code(), ELEVEN_PAD_BRIGHTNESS_DIFFERS);
}

namespace {

// The image lit by gain(x) column by column, as light falling off across the card lights it.
template <typename Gain>
cv::Mat litBy(const cv::Mat& image, Gain gain) {
  cv::Mat lit = image.clone();
  for (int x = 0; x < lit.cols; ++x) {
    cv::Mat column = lit.col(x);
    column.convertTo(column, -1, gain(x));
  }
  cv::Mat alpha(lit.size(), CV_8UC1, cv::Scalar(255));
  cv::insertChannel(alpha, lit, 3);
  return lit;
}

}  // namespace

// Light falling off 3:1 across the card, or a phone's shadow taking 0.6 of it over one end, dims
// a mark and the card around it alike: the marks compare as under even light and the card reads
// as it does evenly lit. A mark printed darker than the other is refused however the light
// falls, also where the light makes up for it.
TEST(ElevenPadLocationProc, UnevenLightIsTakenOutOfTheMarksBrightness) {
  ImageLocation11i loc;
  const cv::Mat card = uprightCard();
  const Located even = locate(loc, card, cv::Rect(ROI));
  ASSERT_EQ(even.code(), ELEVEN_PAD_LOCATED);
  const double width = card.cols - 1;
  const struct {
    const char* what;
    std::function<double(int)> gain;
  } lights[] = {
      {"falling off 3:1 to the left", [=](int x) { return 1 - 2.0 / 3 * (1 - x / width); }},
      {"falling off 3:1 to the right", [=](int x) { return 1 - 2.0 / 3 * x / width; }},
      {"a shadow taking 0.6 on the left", [](int x) { return 0.4 + 0.6 * std::clamp((x - 300) / 60.0, 0.0, 1.0); }},
      {"a shadow taking 0.6 on the right", [](int x) { return 1 - 0.6 * std::clamp((x - 400) / 60.0, 0.0, 1.0); }},
  };
  for (const auto& light : lights) {
    const Located run = locate(loc, litBy(card, light.gain), cv::Rect(ROI));
    ASSERT_EQ(run.code(), ELEVEN_PAD_LOCATED) << light.what;
    EXPECT_EQ(run.markerRects, even.markerRects) << light.what;
  }

  // The small mark printed at 0.3 of its brightness, the large one in a shadow taking 0.6: they
  // look alike, the card around them does not.
  cv::Mat darkMark(300, 800, CV_8UC4, WHITE);
  drawMark(darkMark, SMALL, BLUE, GREEN, 0.3);
  drawMark(darkMark, LARGE, YELLOW, GREEN);
  EXPECT_EQ(locate(loc, darkMark, cv::Rect(ROI)).code(), ELEVEN_PAD_BRIGHTNESS_DIFFERS);
  EXPECT_EQ(locate(loc, litBy(darkMark, lights[3].gain), cv::Rect(ROI)).code(), ELEVEN_PAD_BRIGHTNESS_DIFFERS);
}
