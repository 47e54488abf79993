// The mark searches, the colour classes and the geometry filters of the colloidal-gold locator.
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include <cmath>

#include "tests/gold/ColloidalGoldProbe.h"

namespace {

const cv::Scalar kWhite(235, 238, 240);
const cv::Scalar kGreen(70, 160, 40), kBlue(200, 110, 30), kYellow(30, 173, 230);

// A crop with marks drawn on white card, prepared as GetPositions prepares it.
struct MarkScene {
  ImageLocationColloidalGold g;
  ColloidalGoldProbe probe{g};
  cv::Mat picture{300, 800, CV_8UC3, kWhite};
  cv::Mat sat, bin;

  void mark(const cv::RotatedRect& r, const cv::Scalar& ink) {
    cv::Point2f c[4];
    r.points(c);
    std::vector<cv::Point> poly;
    for (const cv::Point2f& p : c) poly.emplace_back(cvRound(p.x), cvRound(p.y));
    cv::fillConvexPoly(picture, poly, ink);
  }
  void box(int x, int y, int w, int h, const cv::Scalar& ink) {
    cv::rectangle(picture, cv::Rect(x, y, w, h), ink, cv::FILLED);
  }
  void prepare(int expectedColor) {
    cv::cvtColor(picture, g.srcImg, cv::COLOR_BGR2BGRA);
    cv::Rect all(0, 0, picture.cols, picture.rows);
    g.SetRoi(all);
    g.expectedColor = expectedColor;
    probe.prepareCrop(false, sat, bin);
  }
  int judge(ContourGfList& marks, bool& vertical) {
    return probe.filterAndJudgeVertical(g.cropImg, bin, marks, vertical);
  }
};

}  // namespace

TEST(GoldMarkSearch, RowOfMarksFindsBothEndsInOrder) {
  for (bool bigLeft : {false, true}) {
    MarkScene s;
    // Areas (w-1)(h-1): 120 x 40 and 40 x 40, a factor of 3.
    s.box(bigLeft ? 520 : 100, 130, 41, 41, kGreen);
    s.box(bigLeft ? 100 : 400, 130, 121, 41, kGreen);
    s.prepare(1);
    ContourGfList marks;
    bool vertical = true;
    EXPECT_EQ(s.judge(marks, vertical), 0);
    EXPECT_FALSE(vertical);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_LT(marks[0].second->centerX, marks[1].second->centerX);
    EXPECT_EQ(s.g.flipped, bigLeft);
    EXPECT_EQ(s.g.markCandidates.size(), 2u);
  }
}

TEST(GoldMarkSearch, ColumnOfMarksAsksForTheTurnAndLeavesFlipped) {
  MarkScene s;
  s.picture = cv::Mat(800, 300, CV_8UC3, kWhite);
  s.box(130, 100, 41, 41, kBlue);
  s.box(130, 400, 41, 121, kBlue);
  s.prepare(2);
  s.g.flipped = true;
  ContourGfList marks;
  bool vertical = false;
  EXPECT_EQ(s.judge(marks, vertical), 0);
  EXPECT_TRUE(vertical);
  EXPECT_TRUE(s.g.flipped);
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_LT(marks[0].second->centerY, marks[1].second->centerY);  // top to bottom
}

TEST(GoldMarkSearch, EndMarksMustDifferByTwoToFourTimesOrNotAtAll) {
  // Areas (w - 1)(h - 1). A mark wider across than the other is nearer the camera: the square of
  // the widths' ratio is taken out of the areas' before they are judged.
  const struct {
    int bigLength, bigSide, smallSide;
    int code;
  } cases[] = {{41, 41, 41, 0},  {61, 41, 41, 1},  {81, 41, 41, 0}, {161, 41, 41, 0}, {201, 41, 41, 1},
               {181, 47, 41, 0}, {221, 47, 41, 1}, {91, 41, 47, 0}, {71, 41, 47, 1}};
  for (const auto& c : cases) {
    MarkScene s;
    s.box(60, 130, c.smallSide, c.smallSide, kYellow);
    s.box(500, 130, c.bigLength, c.bigSide, kYellow);
    s.prepare(3);
    ContourGfList marks;
    bool vertical = false;
    EXPECT_EQ(s.judge(marks, vertical), c.code) << c.bigLength << " x " << c.bigSide;
    if (c.code == GOLD_LOCATED && c.bigLength == c.smallSide) {
      EXPECT_FALSE(s.g.flipped);  // equal marks: the right one counts as big
    }
  }
}

TEST(GoldMarkSearch, DiagonalRowsWrongColoursAndSingleMarksFail) {
  MarkScene diagonal;
  diagonal.mark(cv::RotatedRect({200, 80}, {60, 30}, 0), kGreen);
  diagonal.mark(cv::RotatedRect({400, 280 - 20}, {120, 30}, 0), kGreen);  // slope 0.9
  diagonal.prepare(1);
  ContourGfList marks;
  bool vertical = false;
  EXPECT_EQ(diagonal.judge(marks, vertical), 1);

  MarkScene wrongColour;
  wrongColour.box(100, 130, 41, 41, kGreen);
  wrongColour.box(400, 130, 121, 41, kGreen);
  wrongColour.prepare(2);
  marks.clear();
  EXPECT_EQ(wrongColour.judge(marks, vertical), 1);

  MarkScene single;
  single.box(100, 130, 41, 41, kGreen);
  single.prepare(1);
  marks.clear();
  EXPECT_EQ(single.judge(marks, vertical), 1);
}

TEST(GoldMarkSearch, MarksOfAnotherHeightAreNotEndMarks) {
  // A short bar in the row (below 0.725 of the tallest) is dropped; the ends are the tall ones.
  MarkScene s;
  s.box(60, 130, 41, 41, kGreen);
  s.box(300, 140, 41, 25, kGreen);
  s.box(500, 130, 121, 41, kGreen);
  s.prepare(1);
  ContourGfList marks;
  bool vertical = false;
  EXPECT_EQ(s.judge(marks, vertical), 0);
  EXPECT_EQ(marks.size(), 2u);
}

TEST(GoldMarkSearch, TurnedRowsAndColumnsAreMeasuredAcrossTheirLine) {
  // A card's bars, 120 x 40 and 360 x 40, turned within the row's slope limit: upright, a bar's
  // box grows with its length (at 7.5 degrees the short bar's 55 rows fall below 0.725 of the
  // long one's 87); across the row both are 40. A short bar between them (25 across) is still
  // no end mark.
  for (double degrees : {7.5, -7.5, 10.0, -10.0})
    for (bool column : {false, true}) {
      MarkScene s;
      s.picture = column ? cv::Mat(900, 400, CV_8UC3, kWhite) : cv::Mat(400, 900, CV_8UC3, kWhite);
      const double t = (degrees + (column ? 90 : 0)) * CV_PI / 180;
      const cv::Point2f middle(s.picture.cols / 2.f, s.picture.rows / 2.f);
      const auto along = [&](float x) { return middle + x * cv::Point2f(std::cos(t), std::sin(t)); };
      const float angle = static_cast<float>(t * 180 / CV_PI);
      s.mark(cv::RotatedRect(along(-260), {120, 40}, angle), kGreen);
      s.mark(cv::RotatedRect(along(-110), {40, 25}, angle), kGreen);
      s.mark(cv::RotatedRect(along(120), {360, 40}, angle), kGreen);
      s.prepare(1);
      ContourGfList marks;
      bool vertical = !column;
      ASSERT_EQ(s.judge(marks, vertical), 0) << degrees << (column ? " column" : " row");
      EXPECT_EQ(vertical, column);
      ASSERT_EQ(marks.size(), 2u);
      EXPECT_GT(marks.back().second->area, 2 * marks.front().second->area) << degrees;
    }
}

TEST(GoldMarkSearch, TurnedSearchTreatsEveryRowAsARow) {
  MarkScene s;
  s.box(520, 130, 41, 41, kGreen);
  s.box(100, 130, 121, 41, kGreen);
  s.prepare(1);
  ContourGfList marks;
  EXPECT_EQ(s.probe.filterHorizonPaperByContours(s.g.cropImg, s.bin, marks), 0);
  EXPECT_TRUE(s.g.flipped);
  EXPECT_EQ(marks.size(), 2u);
}

TEST(GoldMarkColour, RecordClassFromTheCentrePatch) {
  const struct {
    cv::Scalar ink;
    int colour;
  } inks[] = {{kGreen, 1}, {kBlue, 2}, {kYellow, 3}, {cv::Scalar(150, 60, 200), 0}, {cv::Scalar(128, 128, 128), 0}};
  for (const auto& ink : inks) {
    MarkScene s;
    s.box(0, 0, 60, 60, ink.ink);
    s.prepare(0);
    ContourGfExtend record;
    record.centerX = 30;
    record.centerY = 30;
    EXPECT_EQ(s.probe.readPaperColor(&record), ink.colour) << ink.ink;
    record.centerX = 9;  // too near the edge to sample
    EXPECT_EQ(s.probe.readPaperColor(&record), GOLD_MARK_NONE);
  }
}

TEST(GoldMarkColour, PatchClassAfterBlurAndTheHueSpread) {
  const struct {
    cv::Scalar ink;
    int colour;
  } inks[] = {{kGreen, 1}, {kBlue, 2}, {kYellow, 3}, {cv::Scalar(60, 60, 200), 0}};
  for (const auto& ink : inks) {
    ImageLocationColloidalGold g;
    ColloidalGoldProbe probe(g);
    cv::Mat image(20, 20, CV_8UC3, ink.ink);
    cv::Mat patch = image(cv::Rect(5, 5, 10, 10));
    EXPECT_EQ(probe.readPaperColor(patch), ink.colour) << ink.ink;
    // The patch is turned into hue-saturation-value in the caller's image.
    cv::Mat hsv;
    cv::cvtColor(cv::Mat(1, 1, CV_8UC3, ink.ink), hsv, cv::COLOR_BGR2HSV);
    EXPECT_EQ(image.at<cv::Vec3b>(10, 10), hsv.at<cv::Vec3b>(0, 0));
    EXPECT_EQ(image.at<cv::Vec3b>(0, 0), cv::Vec3b(ink.ink[0], ink.ink[1], ink.ink[2]));
  }
  // Green on average (hue about 52), but stripes of black (hue 0) and cyan-green (hue 83.5)
  // spread the hue by about 40.
  ImageLocationColloidalGold g;
  ColloidalGoldProbe probe(g);
  cv::Mat striped(32, 32, CV_8UC3, cv::Scalar(0, 0, 0));
  for (int x = 8; x < 32; x += 16) striped.colRange(x, x + 8).setTo(cv::Scalar(200, 255, 0));
  EXPECT_EQ(probe.readPaperColor(striped), GOLD_MARK_NONE);
  cv::Mat solid(32, 32, CV_8UC3, cv::Scalar(100, 143, 0));
  EXPECT_EQ(probe.readPaperColor(solid), GOLD_MARK_GREEN);
}

namespace {

// Two marks as records, on a crop of the given size, with the big one on the right.
struct MarkPair {
  ImageLocationColloidalGold g;
  ColloidalGoldProbe probe{g};
  ContourGfExtend small, big;
  cv::Mat sat{300, 800, CV_8UC1, cv::Scalar(0)};

  MarkPair(cv::RotatedRect smallRect, cv::RotatedRect bigRect) {
    small.rotRect = smallRect;
    big.rotRect = bigRect;
    g.cropImg = cv::Mat(sat.size(), CV_8UC3, kWhite);
  }
  int save() { return probe.filterAndSaveLocatorsInfo(sat, ContourGfList{{nullptr, &small}, {nullptr, &big}}); }
};

}  // namespace

TEST(GoldMarkGeometry, StoresBothMarksAndThreePatches) {
  // Small 80 x 40 at x 200, big 240 x 40 at x 560: distance 360 over 240 = 1.5.
  MarkPair p({{200, 150}, {80, 40}, -90.0f}, {{560, 150}, {240, 40}, -0.0f});
  p.g.flipped = false;
  p.sat.at<uchar>(142, 240) = 77;
  ASSERT_EQ(p.save(), 0);
  EXPECT_EQ(p.g.bigWidth, 240);
  EXPECT_EQ(p.g.bigHalfLong, 120);
  EXPECT_EQ(p.g.bigHalfShort, 20);
  EXPECT_EQ(p.g.smallHalfLong, 40);
  EXPECT_EQ(p.g.smallHalfShort, 20);
  EXPECT_DOUBLE_EQ(p.g.distanceRatio, 1.5);
  EXPECT_EQ(p.g.bigPatch.size(), cv::Size(40, 72));
  EXPECT_EQ(p.g.smallPatch.size(), cv::Size(40, 72));
  EXPECT_EQ(p.g.sidePatch.size(), cv::Size(20, 40));  // 40 x 20 beside the small mark, transposed
  // The big patch is a view of the saturation image at (540, 114).
  EXPECT_EQ(p.g.bigPatch.data, p.sat.ptr(114, 540));
  // Side patch: from (230, 140), 0.75 half-lengths past the small mark's centre towards the
  // big mark; its column 10, row 2 is row 10, column 2 once transposed.
  EXPECT_EQ(p.g.sidePatch.at<uchar>(10, 2), 77);
}

TEST(GoldMarkGeometry, FlippedTakesTheFirstMarkAsBig) {
  MarkPair p({{560, 150}, {80, 40}, -90.0f}, {{200, 150}, {240, 40}, -0.0f});
  p.g.flipped = true;
  // Records in row order: the big one first.
  ASSERT_EQ(p.probe.filterAndSaveLocatorsInfo(p.sat, ContourGfList{{nullptr, &p.big}, {nullptr, &p.small}}), 0);
  EXPECT_EQ(p.g.bigRect.center, cv::Point2f(200, 150));
  EXPECT_EQ(p.g.smallRect.center, cv::Point2f(560, 150));
  EXPECT_DOUBLE_EQ(p.g.distanceRatio, 1.5);
}

TEST(GoldMarkGeometry, DistanceShapeAndWidthRules) {
  const struct {
    const char* what;
    cv::RotatedRect small, big;
    int code;
  } cases[] = {
      {"centres 0.9 big lengths apart", {{344, 150}, {80, 40}, 0}, {{560, 150}, {240, 40}, 0}, 1},
      {"centres 1.0 apart", {{320, 150}, {80, 40}, 0}, {{560, 150}, {240, 40}, 0}, 0},
      {"centres 1.7 apart", {{152, 150}, {80, 40}, 0}, {{560, 150}, {240, 40}, 0}, 0},
      {"centres 1.75 apart", {{140, 150}, {80, 40}, 0}, {{560, 150}, {240, 40}, 0}, 1},
      {"small mark square", {{200, 150}, {40, 40}, 0}, {{560, 150}, {240, 40}, 0}, 1},
      {"small mark 1.4 long", {{200, 150}, {56, 40}, 0}, {{560, 150}, {240, 40}, 0}, 1},
      {"small mark 1.5 long", {{200, 150}, {60, 40}, 0}, {{560, 150}, {240, 40}, 0}, 0},
      {"small mark 5.1 long", {{200, 150}, {92, 18}, 0}, {{560, 150}, {240, 18}, 0}, 1},
      {"big mark 12 % wider", {{200, 150}, {80, 50}, 0}, {{560, 150}, {240, 56}, 0}, 0},
      {"big mark 14 % wider", {{200, 150}, {160, 100}, 0}, {{560, 150}, {240, 114}, 0}, 0},
      {"big mark 16 % wider", {{200, 150}, {80, 50}, 0}, {{560, 150}, {240, 58}, 0}, 1},
  };
  for (const auto& c : cases) {
    MarkPair p(c.small, c.big);
    EXPECT_EQ(p.save(), c.code) << c.what;
  }
}

TEST(GoldMarkGeometry, WidthsPastTheLimitPassWhereTheBigMarkNarrowsAsMuch) {
  // The small mark 40 across, the big one 48 (20 % wider, past the 15 % a nearly square card
  // shows) and 360 long. Held off square, the big mark narrows toward the small one just as much:
  // 44 at its near end, 52 at its far one, 39.6 carried on to the small mark's place. A straight
  // big mark, one widening toward the small mark, or one narrowing past what a card 30 degrees off
  // square shows (to 0.65 there, though the small mark matches it), is refused.
  const struct {
    const char* what;
    int smallAcross, bigNearEnd, bigFarEnd;
    int code;
  } cases[] = {{"narrowing as much", 40, 44, 52, 0},
               {"straight", 40, 48, 48, 1},
               {"widening toward the small mark", 40, 52, 44, 1},
               {"narrowing to 0.65", 32, 40, 56, 1}};
  for (const auto& c : cases) {
    MarkPair p({{180, 150}, {80, static_cast<float>(c.smallAcross)}, 0}, {{560, 150}, {360, 48}, 0});
    p.g.binImg = cv::Mat(p.sat.size(), CV_8UC1, cv::Scalar(0));
    const std::vector<cv::Point> big = {{380, 150 - c.bigNearEnd / 2},
                                        {740, 150 - c.bigFarEnd / 2},
                                        {740, 150 + c.bigFarEnd / 2},
                                        {380, 150 + c.bigNearEnd / 2}};
    cv::fillConvexPoly(p.g.binImg, big, cv::Scalar(255));
    EXPECT_EQ(p.save(), c.code) << c.what;
  }
}

TEST(GoldMarkGeometry, PatchesMustLieInsideTheCrop) {
  const struct {
    const char* what;
    cv::RotatedRect small, big;
    int code;
  } cases[] = {
      {"big patch past the right edge", {{420, 150}, {80, 40}, 0}, {{780, 150}, {240, 40}, 0}, 1},
      {"small patch at the left edge", {{20, 150}, {80, 40}, 0}, {{380, 150}, {240, 40}, 0}, 1},
      {"patches past the top", {{200, 30}, {80, 40}, 0}, {{560, 30}, {240, 40}, 0}, 1},
      {"patches past the bottom", {{200, 270}, {80, 40}, 0}, {{560, 270}, {240, 40}, 0}, 1},
      {"patches just inside", {{200, 37}, {80, 40}, 0}, {{560, 37}, {240, 40}, 0}, 0},
  };
  for (const auto& c : cases) {
    MarkPair p(c.small, c.big);
    EXPECT_EQ(p.save(), c.code) << c.what;
  }
}

TEST(GoldMarkColour, WhiteBalancedClassesGiveTheColourCodes) {
  const struct {
    cv::Scalar bigInk, smallInk;
    int expected, code, colour;
  } cases[] = {
      {kBlue, kBlue, 2, 0, 2},
      {kGreen, kGreen, 2, 97, 1},
      {kYellow, kYellow, 1, 98, 3},
      {kBlue, kBlue, 3, 95, 2},
      {cv::Scalar(150, 60, 200), kBlue, 2, 2, 0},
      {kBlue, kGreen, 2, 97, 1},  // the small mark decides last: its class is kept
  };
  for (const auto& c : cases) {
    ImageLocationColloidalGold g;
    ColloidalGoldProbe probe(g);
    g.cropImg = cv::Mat(300, 800, CV_8UC3, kWhite);
    cv::rectangle(g.cropImg, cv::Rect(440, 130, 240, 40), c.bigInk, cv::FILLED);
    cv::rectangle(g.cropImg, cv::Rect(160, 130, 80, 40), c.smallInk, cv::FILLED);
    g.bigRect = cv::RotatedRect({560, 150}, {240, 40}, 0);
    g.smallRect = cv::RotatedRect({200, 150}, {80, 40}, 0);
    g.bigHalfShort = g.smallHalfShort = 20;
    g.expectedColor = c.expected;
    const cv::Mat before = g.cropImg.clone();
    EXPECT_EQ(probe.filterByLocatorColor(), c.code);
    EXPECT_EQ(g.locatorColor, c.colour);
    EXPECT_EQ(cv::norm(before, g.cropImg, cv::NORM_INF), 0) << "the crop is not balanced in place";
  }
}

TEST(GoldMarkColour, GreyWorldBalance) {
  ImageLocationColloidalGold g;
  ColloidalGoldProbe probe(g);
  cv::Mat src(4, 4, CV_8UC3, cv::Scalar(100, 150, 200)), dst;
  src.at<cv::Vec3b>(0, 0) = cv::Vec3b(50, 75, 100);
  probe.autoWhitebalance(src, cv::Rect(0, 0, 4, 4), dst);
  const cv::Scalar m = cv::mean(src);
  const double k = (m[0] + m[1] + m[2]) / 3;
  EXPECT_EQ(dst.at<cv::Vec3b>(1, 1),
            cv::Vec3b(cv::saturate_cast<uchar>(100 * k / m[0]), cv::saturate_cast<uchar>(150 * k / m[1]),
                      cv::saturate_cast<uchar>(200 * k / m[2])));
  EXPECT_NEAR(dst.at<cv::Vec3b>(1, 1)[0], dst.at<cv::Vec3b>(1, 1)[2], 1);  // neutral after balance
  // A box of the image is balanced with the gains of the whole: its pixels as in the whole.
  cv::Mat part;
  probe.autoWhitebalance(src, cv::Rect(0, 0, 2, 3), part);
  ASSERT_EQ(part.size(), cv::Size(2, 3));
  EXPECT_EQ(cv::norm(part, dst(cv::Rect(0, 0, 2, 3)), cv::NORM_INF), 0);
}
