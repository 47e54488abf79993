// The result window between the marks, the line analysis and the output images.
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <functional>

#include "tests/gold/ColloidalGoldProbe.h"
#include "tools/render/GoldCard.h"

namespace {

const cv::Scalar kWhite(235, 238, 240);

// The marks as the filters leave them: small on the left, big on the right, in a crop of
// 800 x 300 that is the whole picture.
struct MarksInCrop {
  ImageLocationColloidalGold g;
  ColloidalGoldProbe probe{g};

  MarksInCrop(cv::RotatedRect small, cv::RotatedRect big) {
    cv::Mat picture(300, 800, CV_8UC4, cv::Scalar(235, 238, 240, 255));
    g.srcImg = picture;
    cv::Rect all(0, 0, 800, 300);
    g.SetRoi(all);
    cv::cvtColor(picture, g.cropImg, cv::COLOR_BGRA2BGR);
    set(small, g.smallRect, g.smallWidth, g.smallHeight, g.smallHalfLong, g.smallHalfShort, g.smallCorners);
    set(big, g.bigRect, g.bigWidth, g.bigHeight, g.bigHalfLong, g.bigHalfShort, g.bigCorners);
    const cv::Point2f d = big.center - small.center;
    g.distanceRatio = std::sqrt(d.x * d.x + d.y * d.y) / (2.0 * g.bigHalfLong);
    g.flipped = big.center.x < small.center.x;
  }
  static void set(const cv::RotatedRect& r, cv::RotatedRect& rect, int& w, int& h, int& halfLong, int& halfShort,
                  cv::Point2f* corners) {
    rect = r;
    w = static_cast<int>(r.size.width);
    h = static_cast<int>(r.size.height);
    halfLong = static_cast<int>(std::max(w, h) * 0.5);
    halfShort = static_cast<int>(std::min(w, h) * 0.5);
    r.points(corners);
  }
};

// Distance of p from the line through a and b.
double offLine(cv::Point p, cv::Point2f a, cv::Point2f b) {
  const cv::Point2f d = b - a;
  return std::fabs(d.x * (p.y - a.y) - d.y * (p.x - a.x)) / std::sqrt(d.x * d.x + d.y * d.y);
}

}  // namespace

TEST(GoldWindow, EndPointsBetweenTheMarks) {
  // Small 80 x 40 at x 60, big 200 x 40 at x 360: distance ratio 1.5, reach 1.25.
  MarksInCrop m({{60, 100}, {80, 40}, -0.0f}, {{360, 100}, {200, 40}, -0.0f});
  ASSERT_EQ(m.probe.retrieveCtAreaInfo(), 0);
  EXPECT_EQ(m.g.windowLeftEnd, cv::Point(60 + 68, 100));     // 1.7 small half-lengths
  EXPECT_EQ(m.g.windowRightEnd, cv::Point(360 - 125, 100));  // 1.25 big half-lengths
  EXPECT_EQ(m.g.windowLongSide, 107);
  EXPECT_EQ(m.g.windowShortSide, 30);  // 1.5 big half-widths
  EXPECT_EQ(m.g.ctWindow.size(), cv::Size(96, 27));
  ASSERT_EQ(m.g.windowPolygon.size(), 1u);
  EXPECT_EQ(cv::boundingRect(m.g.windowPolygon[0]), cv::Rect(128, 85, 107, 31));
  // The masked crop is the window's box, the card inside it.
  ASSERT_EQ(m.g.maskedImg.size(), cv::Size(107, 31));
  EXPECT_EQ(m.g.maskedImg.at<cv::Vec3b>(100 - 85, 180 - 128), cv::Vec3b(235, 238, 240));
}

TEST(GoldWindow, ReachOfTheBigMarkGrowsWithTheDistance) {
  const struct {
    float bigX;  // big 200 long: ratio = (bigX - 60) / 200
    int rightEnd;
  } cases[] = {{300, 300 - 110}, {301, 301 - 115}, {321, 321 - 120}, {341, 341 - 125}};
  for (const auto& c : cases) {
    MarksInCrop m({{60, 100}, {80, 40}, -0.0f}, {{c.bigX, 100}, {200, 40}, -0.0f});
    ASSERT_EQ(m.probe.retrieveCtAreaInfo(), 0) << c.bigX;
    EXPECT_EQ(m.g.windowRightEnd.x, c.rightEnd) << c.bigX;
  }
}

TEST(GoldWindow, EndPointsFollowTiltedMarksOnEitherSide) {
  // Marks along a line rising 10 degrees to the right; the 3.0 angle of such a bar is -10.
  const double a = 10 * CV_PI / 180;
  const cv::Point2f dir(static_cast<float>(std::cos(a)), static_cast<float>(-std::sin(a)));
  for (bool bigLeft : {false, true}) {
    const cv::Point2f bigC = bigLeft ? cv::Point2f(200, 160) : cv::Point2f(500, 100);
    const cv::Point2f smallC = bigC + (bigLeft ? 300.f : -300.f) * dir;
    MarksInCrop m({smallC, {80, 40}, -10.0f}, {bigC, {200, 40}, -10.0f});
    ASSERT_EQ(m.probe.retrieveCtAreaInfo(), 0);
    EXPECT_LT(offLine(m.g.windowLeftEnd, smallC, bigC), 1.5) << bigLeft;
    EXPECT_LT(offLine(m.g.windowRightEnd, smallC, bigC), 1.5) << bigLeft;
    EXPECT_LT(m.g.windowLeftEnd.x, m.g.windowRightEnd.x);
    EXPECT_NEAR(cv::norm(m.g.windowRightEnd - m.g.windowLeftEnd), 300 - 68 - 125, 2);
  }
}

TEST(GoldWindow, EndPointOutsideTheCropEndsWithOne) {
  // Near the crop's right edge the window still fits; with the big mark past the left edge it
  // would start outside.
  MarksInCrop m({{790, 100}, {80, 40}, -0.0f}, {{490, 100}, {200, 40}, -0.0f});
  EXPECT_EQ(m.probe.retrieveCtAreaInfo(), 0);
  MarksInCrop off({{60, 100}, {160, 40}, -0.0f}, {{-230, 100}, {200, 40}, -0.0f});
  EXPECT_EQ(off.probe.retrieveCtAreaInfo(), 1);
}

namespace {

// A straightened window 200 x 40 and the rest of the state the line analysis reads.
struct LineWindow {
  MarksInCrop m{{{60, 100}, {80, 40}, -0.0f}, {{360, 100}, {200, 40}, -0.0f}};
  cv::Mat window{40, 200, CV_8UC3, kWhite};

  void line(int centreX, int width, const cv::Scalar& ink) {
    DrawGoldLine(window, cv::Rect(centreX - width / 2, 0, width, window.rows), ink, kWhite, centreX);
  }
  int analyse(bool flipped = false) {
    m.g.ctWindow = window;
    m.g.flipped = flipped;
    m.g.windowLeftEnd = cv::Point(128, 100);
    m.g.windowRightEnd = cv::Point(235, 100);
    m.g.windowShortSide = 30;
    return m.probe.analyseLines();
  }
};

const cv::Scalar kControl = GoldControlInk(), kTest = GoldTestInk();

}  // namespace

TEST(GoldLines, TwoLinesGiveBothPatchesAndTheSquareBetween) {
  LineWindow w;
  w.line(60, 20, kTest);
  w.line(140, 20, kControl);
  ASSERT_EQ(w.analyse(), 0);
  EXPECT_FALSE(w.m.g.negative);
  // The white square's side is 2 * truncated 0.2 * (sum of the two line patches' widths).
  const int side = 2 * static_cast<int>(0.2 * (w.m.g.leftImg.cols + w.m.g.rightImg.cols));
  EXPECT_EQ(w.m.g.wbImg.size(), cv::Size(side, side));
  EXPECT_GE(side, 10);
  EXPECT_EQ(w.m.g.wbImg.channels(), 3);
  EXPECT_LT(cv::mean(w.m.g.leftImg)[1], 200);
  EXPECT_LT(cv::mean(w.m.g.rightImg)[1], cv::mean(w.m.g.leftImg)[1]);  // the control line is the darker one
  EXPECT_FALSE(w.m.g.paperImg.empty());
}

TEST(GoldLines, FlippedCardsSwapThePatches) {
  LineWindow w;
  w.line(60, 20, kControl);
  w.line(140, 20, kTest);
  ASSERT_EQ(w.analyse(true), 0);
  EXPECT_LT(cv::mean(w.m.g.rightImg)[1], cv::mean(w.m.g.leftImg)[1]);
}

TEST(GoldLines, ExtraLinesAreDroppedFromTheOutsideIn) {
  // Three lines, two in the left half: the leftmost (a control-dark one) goes, and the test
  // patch is the lighter line at 70.
  LineWindow three;
  three.line(20, 16, kControl);
  three.line(70, 16, kTest);
  three.line(150, 16, kControl);
  ASSERT_EQ(three.analyse(), 0);
  EXPECT_GT(cv::mean(three.m.g.leftImg)[1], cv::mean(three.m.g.rightImg)[1] + 10);
  // Four lines, two in each half: the leftmost and the rightmost go.
  LineWindow four;
  four.line(20, 16, kControl);
  four.line(70, 16, kTest);
  four.line(130, 16, kControl);
  four.line(180, 16, kControl);
  ASSERT_EQ(four.analyse(), 0);
  EXPECT_GT(cv::mean(four.m.g.leftImg)[1], cv::mean(four.m.g.rightImg)[1] + 10);
  // Five lines: three remain after one is dropped from each half.
  LineWindow five;
  for (int x : {35, 60, 85, 130, 175}) five.line(x, 12, kControl);
  EXPECT_EQ(five.analyse(), 100);
}

TEST(GoldLines, ControlLineAloneIsANegativeTest) {
  LineWindow w;
  w.line(150, 20, kControl);  // 75 % of the width
  ASSERT_EQ(w.analyse(), 0);
  EXPECT_TRUE(w.m.g.negative);
  EXPECT_LT(cv::mean(w.m.g.rightImg)[1], 200);
  EXPECT_EQ(w.m.g.leftImg.size(), w.m.g.rightImg.size());
  EXPECT_GT(cv::mean(w.m.g.leftImg)[1], 236);  // blank: where the test line would be
  // The white reference comes from the picture: four channels, 2 * 0.15 * 30 = 8 wide.
  EXPECT_EQ(w.m.g.wbImg.size(), cv::Size(8, 8));
  EXPECT_EQ(w.m.g.wbImg.channels(), 4);
}

TEST(GoldLines, FaintTestLineBesideTheControlLineIsPositive) {
  LineWindow w;
  w.line(150, 20, kControl);
  w.line(100, 4, kTest);  // too thin to be taken for a line, but where the test line belongs
  ASSERT_EQ(w.analyse(), 0);
  EXPECT_FALSE(w.m.g.negative);
}

namespace {

// Light over the window, as a gain per column.
void light(cv::Mat& window, const std::function<double(int)>& gain) {
  for (int x = 0; x < window.cols; ++x) window.col(x).convertTo(window.col(x), -1, gain(x));
}

double largestDeviation(const cv::Mat& patch) {
  cv::Mat blurred;
  cv::medianBlur(patch, blurred, 3);
  cv::Scalar mean, deviation;
  cv::meanStdDev(blurred, mean, deviation);
  return std::max({deviation[0], deviation[1], deviation[2]});
}

}  // namespace

TEST(GoldLines, UnevenLightIsNoTestLine) {
  // The control line 30 wide at 160 puts the test patch at columns 76-100.
  const auto falling = [](double ratio, bool leftBright) {
    return [=](int x) {
      const double along = (leftBright ? x : 199 - x) / 199.0;
      return 1 - (1 - 1 / ratio) * along;
    };
  };
  const auto shadowEdgeAt = [](double edge, double darkness, bool darkRight, double softness = 20) {
    return [=](int x) { return 1 - darkness / (1 + std::exp((darkRight ? edge - x : x - edge) / softness)); };
  };
  const auto even = [](int) { return 1.0; };
  struct Case {
    const char* light;
    std::function<double(int)> gain;
    bool faintLine;    // a thin test line in the middle of the patch
    bool yellowStain;  // the patch yellowed from its middle to the control line
    bool negative;
  } cases[] = {
      {"falling off 3:1 towards the control line", falling(3, true), false, false, true},
      {"falling off 3:1 away from it", falling(3, false), false, false, true},
      {"a shadow taking 0.4, its edge in the patch", shadowEdgeAt(90, 0.4, true), false, false, true},
      {"a shadow taking 0.4 on the other side", shadowEdgeAt(90, 0.4, false), false, false, true},
      // A sharper edge passes the lines' threshold on its dark side.
      {"a shadow taking 0.6, a sharp edge", shadowEdgeAt(90, 0.6, true, 4), false, false, true},
      {"falling off 3:1, a faint line", falling(3, true), true, false, false},
      {"a shadow's edge, a faint line", shadowEdgeAt(95, 0.4, true), true, false, false},
      {"even light, a faint line", even, true, false, false},
      {"even light, a yellow stain", even, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.light);
    LineWindow w;
    w.line(160, 30, kControl);
    if (c.faintLine) w.line(90, 4, kTest);
    if (c.yellowStain) w.window(cv::Rect(90, 0, 55, 40)) -= cv::Scalar(40, 0, 0);
    light(w.window, c.gain);
    ASSERT_EQ(w.analyse(), 0);
    // The patch alone varies as a line would: only what is judged beyond it tells them apart.
    EXPECT_GE(largestDeviation(w.m.g.leftImg), 5.0);
    EXPECT_EQ(w.m.g.negative, c.negative);
  }
}

TEST(GoldLines, TestLineWhereTheCardPrintsItIsReadUnderAnyLight) {
  // On the card the test line lies four line widths from the control line: here at 40, beside
  // the control line 30 wide at 160. A tenth of the ink is the faintest a user sees.
  const auto rampTo = [](double ratio) { return [=](int x) { return 1 - (1 - 1 / ratio) * (199 - x) / 199.0; }; };
  const auto shadowTo = [](double edge, double darkness) {
    return [=](int x) { return 1 - darkness / (1 + std::exp((x - edge) / 8.0)); };
  };
  const struct {
    const char* light;
    std::function<double(int)> gain;
  } lights[] = {{"even", [](int) { return 1.0; }},
                {"falling off 3:1 away from the control line", rampTo(3)},
                {"a shadow taking 0.6, its edge on the test line", shadowTo(40, 0.6)},
                {"a shadow taking 0.4, its edge on the test line's far side", shadowTo(30, 0.4)},
                // The lines' threshold finds the shadow's dark side, which reaches the window's end.
                {"a shadow taking 0.6 over the window's end", shadowTo(45, 0.6)},
                {"a shadow taking 0.6 up to the middle", shadowTo(95, 0.6)}};
  for (const auto& l : lights)
    for (bool positive : {false, true}) {
      SCOPED_TRACE(std::string(l.light) + (positive ? ", a test line" : ", no test line"));
      LineWindow w;
      w.line(160, 30, kControl);
      if (positive) w.line(40, 30, kWhite + 0.1 * (kTest - kWhite));
      light(w.window, l.gain);
      ASSERT_EQ(w.analyse(), 0);
      EXPECT_EQ(w.m.g.negative, !positive);
    }
}

TEST(GoldLines, OnlyTheControlLineMustShowGrain) {
  // A faint test line is as even as the membrane in the red it hardly absorbs.
  const auto evenLine = [](LineWindow& w, int centreX, const cv::Vec3b& ink) {
    w.window(cv::Rect(centreX - 10, 0, 20, w.window.rows)).setTo(cv::Scalar(ink[0], ink[1], ink[2]));
  };
  LineWindow faintTest;
  faintTest.line(150, 20, kControl);
  evenLine(faintTest, 50, cv::Vec3b(226, 224, 235));
  EXPECT_EQ(faintTest.analyse(), 0);
  EXPECT_FALSE(faintTest.m.g.negative);
  LineWindow evenControl;
  evenControl.line(50, 20, kTest);
  evenLine(evenControl, 150, cv::Vec3b(120, 60, 175));
  EXPECT_EQ(evenControl.analyse(), 100);
  // Flipped, the control line is the left one.
  LineWindow flipped;
  flipped.line(50, 20, kControl);
  evenLine(flipped, 150, cv::Vec3b(226, 224, 235));
  EXPECT_EQ(flipped.analyse(true), 0);
}

TEST(GoldLines, LoneLineOnTheWrongSideOrNoLine) {
  LineWindow wrong;
  wrong.line(50, 20, kControl);  // 25 %: the control line belongs near the big mark
  EXPECT_EQ(wrong.analyse(), 100);
  LineWindow flipped;
  flipped.line(50, 20, kControl);
  EXPECT_EQ(flipped.analyse(true), 0);
  LineWindow none;
  EXPECT_EQ(none.analyse(), 3);
}

TEST(GoldLines, FlatLinesAreHeldToThreeAloneAndToOneInPairs) {
  // Hard-edged lines with a grain of deviation 2 in every channel.
  const auto flatLine = [](LineWindow& w, int centreX) {
    for (int x = centreX - 10; x < centreX + 10; ++x)
      for (int y = 0; y < w.window.rows; ++y) {
        const int d = (x + y) % 2 ? 2 : -2;
        w.window.at<cv::Vec3b>(y, x) = cv::Vec3b(135 + d, 80 + d, 180 + d);
      }
  };
  LineWindow alone;
  flatLine(alone, 150);
  EXPECT_EQ(alone.analyse(), 100);
  LineWindow pair;
  flatLine(pair, 50);
  flatLine(pair, 150);
  EXPECT_EQ(pair.analyse(), 0);
}

TEST(GoldLines, SpeckledWhiteReferenceEndsWithNinety) {
  LineWindow w;
  w.line(60, 20, kTest);
  w.line(140, 20, kControl);
  for (int y = 0; y < 40; ++y)
    for (int x = 90; x < 110; ++x)
      w.window.at<cv::Vec3b>(y, x)[0] = (x + y) % 2 ? 225 : 245;  // blue only: no line in green
  EXPECT_EQ(w.analyse(), 90);
  EXPECT_FALSE(w.m.g.wbImg.empty());  // written before the tests
}

TEST(GoldOutput, PaperImageIsTheCardAroundTheMarksInRgb) {
  for (bool bigLeft : {false, true}) {
    const cv::Point2f smallC = bigLeft ? cv::Point2f(600, 150) : cv::Point2f(300, 150);
    const cv::Point2f bigC = bigLeft ? cv::Point2f(300, 150) : cv::Point2f(600, 150);
    MarksInCrop m({smallC, {80, 40}, -0.0f}, {bigC, {200, 40}, -0.0f});
    cv::rectangle(m.g.cropImg, cv::Rect(250, 131, 30, 10), cv::Scalar(255, 0, 0), cv::FILLED);  // a blue bar
    ASSERT_EQ(m.probe.savePaperImg(), 0);
    // From half the mark distance beyond the small mark to the far end of the big mark, the
    // marks' height: x 150 ... 700 or 200 ... 750, y 130 ... 170.
    const cv::Mat& paper = m.g.paperImg;
    EXPECT_NEAR(paper.cols, 551, 1) << bigLeft;
    EXPECT_NEAR(paper.rows, 41, 1) << bigLeft;
    // In red-green-blue order the blue bar reads (0, 0, 255); turned by 180 degrees when flipped.
    cv::Mat bar;
    cv::inRange(paper, cv::Scalar(0, 0, 255), cv::Scalar(0, 0, 255), bar);
    const cv::Rect found = cv::boundingRect(bar);
    const cv::Rect expected = bigLeft ? cv::Rect(paper.cols - 80, paper.rows - 11, 30, 10) : cv::Rect(100, 1, 30, 10);
    EXPECT_EQ(found.size(), expected.size()) << bigLeft;
    EXPECT_NEAR(found.x, expected.x, 1) << bigLeft;
    EXPECT_NEAR(found.y, expected.y, 1) << bigLeft;
  }
}

TEST(GoldOutput, DrawRectDrawsTheWindowOnThePictureOnlyWhenAsked) {
  MarksInCrop m({{60, 100}, {80, 40}, -0.0f}, {{360, 100}, {200, 40}, -0.0f});
  ASSERT_EQ(m.probe.retrieveCtAreaInfo(), 0);
  cv::Mat picture(400, 900, CV_8UC4, cv::Scalar(235, 238, 240, 255));
  m.g.srcImg = picture;
  m.g.roi = cv::Rect(50, 30, 800, 300);
  const cv::Mat before = picture.clone();
  m.g.DrawRect(false);
  EXPECT_EQ(cv::norm(before, picture, cv::NORM_INF), 0);
  m.g.DrawRect(true);
  // The outline's top-left corner (128, 85) in crop pixels, moved by the region's offset.
  EXPECT_EQ(picture.at<cv::Vec4b>(85 + 30, 128 + 50), cv::Vec4b(0, 0, 255, 255));
  EXPECT_EQ(picture.at<cv::Vec4b>(100 + 30, 180 + 50), cv::Vec4b(235, 238, 240, 255));  // inside: untouched
}

TEST(GoldOutput, WarpTurnsByTheBigMarksAngle) {
  ImageLocationColloidalGold g;
  ColloidalGoldProbe probe(g);
  cv::Mat img(41, 41, CV_8UC1, cv::Scalar(0));
  img.row(20).setTo(255);
  g.bigRect = cv::RotatedRect({0, 0}, {10, 10}, -90.0f);  // -90 counts as 0
  cv::Mat same = img.clone();
  probe.warpAffineImg(same);
  EXPECT_EQ(cv::norm(img, same, cv::NORM_INF), 0);
  g.bigRect = cv::RotatedRect({0, 0}, {10, 10}, -30.0f);  // -30: 30 degrees clockwise
  cv::Mat turned = img.clone();
  probe.warpAffineImg(turned);
  EXPECT_EQ(turned.at<uchar>(20, 20), 255);
  EXPECT_GT(turned.at<uchar>(20 + 8, 20 + 14), 100);  // (14, 8): 30 degrees below the axis
  EXPECT_EQ(turned.at<uchar>(20, 34), 0);
}
