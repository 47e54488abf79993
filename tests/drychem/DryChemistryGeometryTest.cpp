// Rotation, shape, size and sharpness checks, the strip line with its pads and white sample,
// and the crop of the dry-chemistry locator, on small drawn fixtures.
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

#include "analysis/core/ImageLibCompat.h"
#include "analysis/drychem/ImgLocateDryChemistry.h"
#include "tools/render/DryChemistryStrip.h"

namespace {

using Loc = ImgLocateDryChemistry;

// Marks as whole pixels, and their rotated rectangles as the contour search measures them.
cv::RotatedRect measured(const cv::Rect& pixels) {
  return {cv::Point2f(pixels.x + (pixels.width - 1) / 2.0f, pixels.y + (pixels.height - 1) / 2.0f),
          cv::Size2f(static_cast<float>(pixels.width), static_cast<float>(pixels.height)), -90};
}

// Gives the locator two marks with these rectangles and areas.
struct MarkPair {
  ContourGfExtend left, right;
  MarkPair(Loc& loc, const cv::RotatedRect& l, const cv::RotatedRect& r, int leftArea, int rightArea) {
    left.area = leftArea;
    right.area = rightArea;
    loc.leftMark = {nullptr, &left};
    loc.rightMark = {nullptr, &right};
    loc.leftRot = l;
    loc.rightRot = r;
  }
};

cv::Mat saturationWith(const std::vector<cv::Rect>& marks, cv::Size size = {900, 200}) {
  cv::Mat sat(size, CV_8UC1, cv::Scalar(6));
  for (const cv::Rect& m : marks) sat(m).setTo(220);
  return sat;
}

}  // namespace

TEST(DryChemistryRotation, TurnsByTheBigMarksAngle) {
  const struct {
    int leftArea, rightArea;
    float leftAngle, rightAngle;
    double turn;
  } cases[] = {
      {2000, 600, -60, -10, 30},   // -60 counts as +30
      {2000, 600, -45, -10, -45},  // -45 itself stays
      {2000, 600, -3, -80, -3},   {600, 2000, -3, -80, 10},
      {900, 900, -3, -80, 10},  // equal areas: the right mark is the big one
  };
  for (const auto& c : cases) {
    Loc loc;
    MarkPair marks(loc, {{20, 20}, {40, 20}, c.leftAngle}, {{80, 20}, {20, 30}, c.rightAngle}, c.leftArea, c.rightArea);
    cv::Mat img(61, 101, CV_8UC1, cv::Scalar(0));
    cv::rectangle(img, {30, 20}, {70, 40}, 255, cv::FILLED);
    cv::Mat expected;
    cv::warpAffine(img, expected, cv::getRotationMatrix2D({50, 30}, c.turn, 1.0), img.size(), cv::INTER_LINEAR,
                   cv::BORDER_CONSTANT, 0);
    const uchar* before = img.data;
    cv::Mat& turned = loc.warpAffineImg(img);
    EXPECT_EQ(&turned, &img);
    EXPECT_EQ(img.data, before);  // in place
    EXPECT_EQ(cv::norm(img, expected, cv::NORM_INF), 0) << c.leftAngle << " " << c.rightAngle;
  }
}

TEST(DryChemistryShapes, MarkShapesSizesAndSharpness) {
  const cv::Rect bigLeft(70, 85, 60, 30), smallRight(712, 85, 18, 30);
  const struct {
    const char* name;
    cv::Rect left, right;
    int colour;
    double blur;
    bool ok;
  } cases[] = {
      {"green marks", bigLeft, smallRight, 1, 0, true},
      {"big mark on the right", {82, 85, 18, 30}, {700, 85, 60, 30}, 1, 0, true},
      {"blue marks", {70, 85, 72, 30}, {400, 85, 36, 30}, 3, 0, true},
      {"big mark too short", {70, 85, 45, 30}, smallRight, 1, 0, false},
      {"small mark too wide", bigLeft, {706, 85, 30, 30}, 1, 0, false},
      {"blue small mark too narrow", {70, 85, 72, 30}, {400, 85, 20, 30}, 3, 0, false},
      // 14 pixels across fail however sharp.
      {"marks 14 high", {70, 85, 28, 14}, {712, 85, 8, 14}, 1, 0, false},
      // Printed equally wide, the marks may differ across as much as a strip turned toward the
      // camera shows, 1.3 either way, and no more.
      {"left 27 right 20", {70, 85, 54, 27}, {712, 85, 12, 20}, 1, 0, false},
      {"left 24 right 20", {70, 85, 48, 24}, {712, 85, 12, 20}, 1, 0, true},
      {"left 20 right 24", {70, 85, 40, 20}, {712, 85, 14, 24}, 1, 0, true},
      {"left 20 right 27", {70, 85, 40, 20}, {712, 85, 16, 27}, 1, 0, false},
      {"blurred", bigLeft, smallRight, 1, 4, false},
      // The big mark's outer-end patch would start left of the region.
      {"big mark at the edge", {10, 85, 60, 30}, smallRight, 1, 0, false},
  };
  for (const auto& c : cases) {
    Loc loc;
    loc.curConfig = loc.paperConfigs.at(static_cast<Loc::LocatorColor>(c.colour));
    MarkPair marks(loc, measured(c.left), measured(c.right), c.left.area(), c.right.area());
    cv::Mat sat = saturationWith({c.left, c.right});
    if (c.blur > 0) cv::GaussianBlur(sat, sat, cv::Size(0, 0), c.blur);
    cv::Rect roi(0, 0, sat.cols, sat.rows);
    EXPECT_EQ(loc.analyseDefinition(sat, roi), c.ok) << c.name << ", definition " << loc.definition;
  }
}

TEST(DryChemistryShapes, ExtentsFollowTheBigMark) {
  Loc loc;
  loc.curConfig = loc.paperConfigs.at(Loc::LOCATOR_GREEN);
  MarkPair marks(loc, measured({70, 85, 60, 30}), measured({712, 85, 18, 30}), 1800, 540);
  cv::Mat sat = saturationWith({{70, 85, 60, 30}, {712, 85, 18, 30}});
  cv::Rect roi(0, 0, sat.cols, sat.rows);
  ASSERT_TRUE(loc.analyseDefinition(sat, roi));
  EXPECT_TRUE(loc.leftIsBig);
  EXPECT_EQ(loc.leftAlong, 60);
  EXPECT_EQ(loc.leftAcross, 30);
  // A small mark narrower than tall: its short side runs along the strip.
  EXPECT_EQ(loc.rightAlong, 18);
  EXPECT_EQ(loc.rightAcross, 30);
  EXPECT_GE(loc.definition, 1.85);

  // Equal areas: the right mark is taken as the big one.
  Loc tie;
  tie.curConfig = tie.paperConfigs.at(Loc::LOCATOR_BLUE);
  MarkPair same(tie, measured({70, 85, 36, 30}), measured({400, 85, 72, 30}), 1000, 1000);
  sat = saturationWith({{70, 85, 36, 30}, {400, 85, 72, 30}});
  ASSERT_TRUE(tie.analyseDefinition(sat, roi));
  EXPECT_FALSE(tie.leftIsBig);
  EXPECT_EQ(tie.rightAlong, 72);
  EXPECT_EQ(tie.leftAlong, 36);  // blue small marks are longer than tall
  EXPECT_EQ(tie.leftAcross, 30);
}

namespace {

// The marks of a saturation plane as the mark search measures them: their boxes and areas.
struct Measured {
  cv::RotatedRect box;
  int area;
};

std::vector<Measured> marksOf(const cv::Mat& sat) {
  cv::Mat bin;
  cv::threshold(sat, bin, 128, 255, cv::THRESH_BINARY);
  std::vector<std::vector<cv::Point>> contours;
  compat::findContours(bin, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);
  std::vector<Measured> marks;
  marks.reserve(contours.size());
  for (const auto& c : contours) marks.push_back({compat::minAreaRect(c), static_cast<int>(cv::contourArea(c))});
  std::sort(marks.begin(), marks.end(),
            [](const Measured& a, const Measured& b) { return a.box.center.x < b.box.center.x; });
  return marks;
}

}  // namespace

TEST(DryChemistrySharpness, ATurnedMarkIsJudgedWhereTheLevellingTurnTakesIt) {
  // The green fixture's marks, 350 and 271 pixels from the plane's centre, turned either way
  // within the locator's angle limit: levelled about the centre they move up to 55 pixels
  // across the strip. Sharp they pass; blurred as a photo that reads pads off their pads, not.
  for (double degrees : {-9.0, -5.0, 5.0, 9.0})
    for (double blur : {0.0, 4.0}) {
      cv::Mat sat = saturationWith({{70, 85, 60, 30}, {712, 85, 18, 30}});
      if (blur > 0) cv::GaussianBlur(sat, sat, cv::Size(0, 0), blur);
      cv::warpAffine(sat, sat, cv::getRotationMatrix2D({450, 100}, degrees, 1.0), sat.size(), cv::INTER_LINEAR,
                     cv::BORDER_CONSTANT, cv::Scalar(6));
      const std::vector<Measured> marks = marksOf(sat);
      ASSERT_EQ(marks.size(), 2u);
      Loc loc;
      loc.curConfig = loc.paperConfigs.at(Loc::LOCATOR_GREEN);
      MarkPair pair(loc, marks[0].box, marks[1].box, marks[0].area, marks[1].area);
      loc.definition = -1;
      loc.warpAffineImg(sat);
      cv::Rect roi(0, 0, sat.cols, sat.rows);
      const bool sharp = loc.analyseDefinition(sat, roi);
      EXPECT_EQ(sharp, blur == 0) << degrees << " degrees, blur " << blur << ", definition " << loc.definition;
      // Shapes and sizes held: the sharpness was judged.
      EXPECT_GE(loc.definition, 0) << degrees << " degrees, blur " << blur;
      EXPECT_NEAR(loc.leftAlong, 60, 2);
      EXPECT_NEAR(loc.leftAcross, 30, 2);
    }
}

TEST(DryChemistrySharpness, FlatPatchHasNoEdge) {
  cv::Mat flat(12, 10, CV_8UC1, cv::Scalar(90));
  double jump = -1, meanGrad = -1;
  int above = -1, bright = -1;
  EXPECT_EQ(Loc::calImgDefinition(flat, jump, meanGrad, above, bright), 0);
  EXPECT_EQ(jump, 0);
  EXPECT_EQ(meanGrad, 0);
  EXPECT_EQ(above, 0);
  EXPECT_EQ(bright, 0);
}

TEST(DryChemistrySharpness, StepAcrossTheRows) {
  // Rows 0-2 at 0, rows 3-5 at 100: the gradient is 255 (saturated) on rows 2 and 3 only.
  cv::Mat step(6, 8, CV_8UC1, cv::Scalar(0));
  step.rowRange(3, 6).setTo(100);
  double jump = 0, meanGrad = 0;
  int above = 0, bright = 0;
  const double result = Loc::calImgDefinition(step, jump, meanGrad, above, bright);
  EXPECT_NEAR(meanGrad, 255.0 * 16 / 48.001, 1e-9);
  // Row 2 jumps from the floor (0 + 1e-5) to 255; row 3 carries 255/8 on top of its 255.
  EXPECT_NEAR(jump, 255 - 1e-5, 1e-9);
  EXPECT_NEAR(result, 255 / (1e-5 + 0.0001), 1e-3);
  EXPECT_EQ(above, 2);
  EXPECT_EQ(bright, 2);
}

TEST(DryChemistrySharpness, RunningValueCarriesFromRowToRow) {
  // A vertical edge: every row has the same gradient (510 over 8 columns), so only the
  // carried value makes the rows differ.
  cv::Mat edge(6, 8, CV_8UC1, cv::Scalar(0));
  edge.colRange(4, 8).setTo(100);
  double jump = 0, meanGrad = 0;
  int above = 0, bright = 0;
  const double result = Loc::calImgDefinition(edge, jump, meanGrad, above, bright);
  const double v0 = 510.0 / 8, v1 = (v0 + 510) / 8;
  EXPECT_NEAR(jump, v1 - (v0 + 1e-5), 1e-9);
  EXPECT_NEAR(result, v1 / (v0 + 1e-5 + 0.0001), 1e-9);
  EXPECT_EQ(above, 5);
  EXPECT_EQ(bright, 0);
}

namespace {

const cv::Scalar kCard(240, 241, 242, 255), kGreen(50, 170, 40, 255), kBlue(205, 100, 30, 255);

// A sharp photo of two marks (blue-green-red-alpha).
cv::Mat photoWith(cv::Size size, const std::vector<cv::Rect>& marks, const cv::Scalar& colour) {
  cv::Mat image(size, CV_8UC4, kCard);
  for (const cv::Rect& m : marks) image(m).setTo(colour);
  return image;
}

struct Line {
  cv::Point2d start, direction;
  double pitch;
};

// The strip line as geometry: from the left mark's inner edge to the right mark's, along the
// line through the centres; the half extents are those of the measured (pixel-centre) marks.
Line stripLine(const cv::Rect& left, const cv::Rect& right, int units) {
  const cv::Point2d l(left.x + (left.width - 1) / 2.0, left.y + (left.height - 1) / 2.0);
  const cv::Point2d r(right.x + (right.width - 1) / 2.0, right.y + (right.height - 1) / 2.0);
  const cv::Point2d d = (r - l) / cv::norm(r - l);
  const cv::Point2d start = l + d * std::floor((left.width - 1) / 2.0);
  const cv::Point2d end = r - d * std::floor((right.width - 1) / 2.0);
  return {start, d, (end.x - start.x) / units};
}

cv::Point2d along(const Line& line, double units) {
  const double dx = line.pitch * units;
  return line.start + cv::Point2d(dx, dx * line.direction.y / line.direction.x);
}

}  // namespace

TEST(DryChemistryStripLine, PadsAndSampleAlongLevelRisingAndFallingMarks) {
  const struct {
    const char* name;
    int rise;  // pixels the right mark sits above the left one
    bool bigOnLeft;
  } cases[] = {{"level", 0, true},    {"level", 0, false},    {"rising", 60, true},
               {"rising", 60, false}, {"falling", -60, true}, {"falling", -60, false}};
  for (const auto& c : cases) {
    // 80 x 40 and 24 x 40 pixels, centres 828 apart (20.7 mark sizes).
    const cv::Rect big(0, 0, 80, 40), small(0, 0, 24, 40);
    cv::Rect left = c.bigOnLeft ? big : small, right = c.bigOnLeft ? small : big;
    left += cv::Point(100, 130);
    const double leftCentre = left.x + (left.width - 1) / 2.0;
    right += cv::Point(static_cast<int>(leftCentre + 828 - (right.width - 1) / 2.0), 130 - c.rise);
    cv::Mat image = photoWith({1100, 300}, {left, right}, kGreen);
    cv::Rect roi(0, 0, image.cols, image.rows);
    cv::Scalar colour;
    std::vector<cv::Point> points;
    cv::Mat region;
    Loc loc;
    loc.GetPosition(image, roi, false, colour, points, region);
    ASSERT_EQ(loc.errorCode, DRY_CHEMISTRY_LOCATED) << c.name;
    ASSERT_EQ(points.size(), 16u) << c.name;
    EXPECT_EQ(loc.leftIsBig, c.bigOnLeft);
    EXPECT_EQ(loc.paperHeight, 39);  // 40 pixels, measured between pixel centres

    const Line line = stripLine(left, right, 46);
    EXPECT_NEAR(loc.pitch, line.pitch, 0.05) << c.name;
    for (int i = 0; i < 15; ++i) {
      // Listed from the small mark's end.
      const int pad = c.bigOnLeft ? 14 - i : i;
      const cv::Point2d want = along(line, 2.0 + 3.0 * pad);
      // Start, first pad and each pad are truncated: up to 2.5 pixels short.
      EXPECT_NEAR(points[i].x, want.x, 2.5) << c.name << " pad " << pad;
      EXPECT_NEAR(points[i].y, want.y, 2.5) << c.name << " pad " << pad;
    }
    if (c.rise == 0) {
      for (const cv::Point& p : points) EXPECT_EQ(p.y, points[0].y) << c.name;
    }
    // The white sample lies 3.1 first-pad distances beyond the big mark's inner edge.
    const cv::Point2d sample = c.bigOnLeft ? along(line, -6.2) : along(line, 46 + 6.2);
    EXPECT_NEAR(points[15].x, sample.x, 1.5) << c.name;
    EXPECT_NEAR(points[15].y, sample.y, 1.5) << c.name;
    for (int ch = 0; ch < 3; ++ch) EXPECT_NEAR(colour[ch], kCard[ch], 0.5) << c.name;
    EXPECT_EQ(colour[3], 0);
  }
}

TEST(DryChemistryStripLine, SampleOutsideTheRegionFailsWithThePadsKept) {
  // Blue marks, the big one right; the card ends 4 pixels past where the white sample falls.
  const cv::Rect small(24, 80, 48, 40), big(336, 80, 96, 40);
  cv::Mat image = photoWith({468, 200}, {small, big}, kBlue);
  cv::Rect roi(0, 0, image.cols, image.rows);
  cv::Scalar colour(1, 2, 3, 4);
  std::vector<cv::Point> points;
  cv::Mat region;
  Loc loc;
  loc.GetPosition(image, roi, true, colour, points, region);
  EXPECT_EQ(loc.errorCode, DRY_CHEMISTRY_NOT_SHARP);
  EXPECT_EQ(loc.paperColor, Loc::LOCATOR_BLUE);
  // The four pads, left to right, and no sample point.
  ASSERT_EQ(points.size(), 4u);
  for (size_t i = 1; i < points.size(); ++i) EXPECT_GT(points[i].x, points[i - 1].x);
  EXPECT_EQ(colour, cv::Scalar(1, 2, 3, 4));

  // The same card 3 pixels wider holds the sample.
  cv::Mat wider = photoWith({471, 200}, {small, big}, kBlue);
  roi = cv::Rect(0, 0, wider.cols, wider.rows);
  points.clear();
  loc.GetPosition(wider, roi, true, colour, points, region);
  EXPECT_EQ(loc.errorCode, DRY_CHEMISTRY_LOCATED);
  EXPECT_EQ(points.size(), 5u);
}

TEST(DryChemistryStripLine, PadsTooNarrowForTheSampleSquareAreRefusedWithThePadsKept) {
  // Pads are printed 0.8 of the marks' size across: 15.2 pixels at 19 cannot hold the 10-pixel
  // square read around a point up to 2 pixels off their centre with a pixel to spare; 16.8 at
  // 21 can.
  const struct {
    int colour, markSize;
    bool located;
  } cases[] = {{Loc::LOCATOR_BLUE, 19, false}, {Loc::LOCATOR_BLUE, 21, true}, {Loc::LOCATOR_GREEN, 19, false},
               {Loc::LOCATOR_GREEN, 21, true}, {Loc::LOCATOR_RED, 19, false}, {Loc::LOCATOR_RED, 21, true}};
  for (const auto& c : cases) {
    DryChemistryOptions o;
    o.colour = c.colour;
    o.markSize = c.markSize;
    const CardDrawing strip = DryChemistryStrip(o);
    cv::Mat image;
    cv::cvtColor(strip.card, image, cv::COLOR_BGR2BGRA);
    cv::Rect roi(0, 0, image.cols, image.rows);
    cv::Scalar colour(1, 2, 3, 4);
    std::vector<cv::Point> points;
    cv::Mat region;
    Loc loc;
    loc.GetPosition(image, roi, false, colour, points, region);
    const PaperConfig& config = *loc.paperConfigs.at(static_cast<Loc::LocatorColor>(c.colour));
    const int pads = config.padCount;
    // The pitch as measured, near the printed one.
    EXPECT_NEAR(loc.pitch * config.padStepUnits, std::abs(strip.pads[1].x - strip.pads[0].x), 0.5)
        << c.colour << " " << c.markSize;
    if (c.located) {
      EXPECT_EQ(loc.errorCode, DRY_CHEMISTRY_LOCATED) << c.colour << " " << c.markSize;
      EXPECT_EQ(points.size(), static_cast<size_t>(pads + 1));
    } else {
      EXPECT_EQ(loc.errorCode, DRY_CHEMISTRY_NOT_SHARP) << c.colour << " " << c.markSize;
      // The pads, and neither the sample point nor its colour.
      EXPECT_EQ(points.size(), static_cast<size_t>(pads));
      EXPECT_EQ(colour, cv::Scalar(1, 2, 3, 4));
    }
  }
}

TEST(DryChemistryPosition, DrawsTheRegionAlwaysAndThePadsOnRequest) {
  const cv::Rect left(100, 130, 80, 40), right(956, 130, 24, 40);
  const cv::Mat photo = photoWith({1100, 300}, {left, right}, kGreen);
  cv::Rect roi(20, 10, 1060, 280);
  for (bool draw : {false, true}) {
    cv::Mat image = photo.clone();
    cv::Scalar colour;
    std::vector<cv::Point> points;
    cv::Mat region;
    Loc loc;
    const cv::Mat& located = loc.GetPosition(image, roi, draw, colour, points, region);
    ASSERT_EQ(loc.errorCode, DRY_CHEMISTRY_LOCATED);
    // The picture is the image, drawn on in place.
    EXPECT_EQ(&located, &image);
    EXPECT_EQ(located.at<cv::Vec4b>(roi.y, roi.x + 500), cv::Vec4b(0, 255, 0, 255));
    // A pad circle of radius pitch / 2 passes straight above the first pad's centre.
    const cv::Point pad = points[0] + roi.tl();
    const cv::Vec4b above = located.at<cv::Vec4b>(pad.y - static_cast<int>(loc.pitch * 0.5), pad.x);
    EXPECT_EQ(above == cv::Vec4b(0, 0, 255, 255), draw);
    // The region was taken before the drawing, and the records are gone.
    EXPECT_EQ(cv::norm(region, photo(roi), cv::NORM_INF), 0);
    EXPECT_TRUE(loc.contoursGf.empty());
  }
}

TEST(DryChemistryPosition, AnAutomaticRunThatFailsLeavesTheImageUntouched) {
  // One mark only: nothing is located, and without pictureOnFailure nothing is drawn.
  const cv::Mat photo = photoWith({1100, 300}, {cv::Rect(100, 130, 80, 40)}, kGreen);
  cv::Mat image = photo.clone();
  cv::Rect roi(20, 10, 1060, 280);
  cv::Scalar colour;
  std::vector<cv::Point> points;
  cv::Mat region;
  Loc loc;
  loc.GetPosition(image, roi, true, colour, points, region, false);
  ASSERT_NE(loc.errorCode, DRY_CHEMISTRY_LOCATED);
  EXPECT_EQ(cv::norm(image, photo, cv::NORM_INF), 0);
  EXPECT_TRUE(region.empty());
  // Asked for a picture on failure, the region's frame is drawn.
  loc.GetPosition(image, roi, true, colour, points, region, true);
  EXPECT_EQ(image.at<cv::Vec4b>(roi.y, roi.x + 500), cv::Vec4b(0, 255, 0, 255));
}

TEST(DryChemistryPosition, MarksTooLargeForTheLimitsAreFoundInTheRegionReduced) {
  // The same strip as a 12-megapixel camera sees it close up, six times as large: its marks
  // exceed the largest mark area, and the search reduced to the length the limits were made
  // for finds them, its points and pitch six times those of the small photo.
  const cv::Rect left(100, 130, 80, 40), right(956, 130, 24, 40);
  const auto locate = [](const cv::Mat& photo, cv::Rect roi, Loc& loc) {
    cv::Mat image = photo.clone(), region;
    cv::Scalar colour;
    std::vector<cv::Point> points;
    loc.GetPosition(image, roi, false, colour, points, region);
    return points;
  };
  const int k = 6;
  Loc small, large;
  const std::vector<cv::Point> expected =
      locate(photoWith({1100, 300}, {left, right}, kGreen), {20, 10, 1060, 280}, small);
  ASSERT_EQ(small.errorCode, DRY_CHEMISTRY_LOCATED);
  const auto times = [k](const cv::Rect& r) { return cv::Rect(r.x * k, r.y * k, r.width * k, r.height * k); };
  ASSERT_GT(times(left).area(), Loc::MAX_MARK_AREA);
  const std::vector<cv::Point> points =
      locate(photoWith({1100 * k, 300 * k}, {times(left), times(right)}, kGreen), times({20, 10, 1060, 280}), large);
  ASSERT_EQ(large.errorCode, DRY_CHEMISTRY_LOCATED);
  ASSERT_EQ(points.size(), expected.size());
  // Within three pixels of the small photo: the reduced search truncates at its own scale.
  for (size_t i = 0; i < points.size(); ++i) {
    EXPECT_NEAR(points[i].x, k * expected[i].x, 3 * k) << i;
    EXPECT_NEAR(points[i].y, k * expected[i].y, 3 * k) << i;
  }
  EXPECT_NEAR(large.pitch, k * small.pitch, 0.05 * k * small.pitch);
  EXPECT_NEAR(large.paperHeight, k * small.paperHeight, k);
}

TEST(DryChemistryPosition, RegionOutsideTheImageThrows) {
  cv::Mat image(100, 100, CV_8UC4, kCard);
  cv::Rect roi(50, 50, 60, 20);
  cv::Scalar colour;
  std::vector<cv::Point> points;
  cv::Mat region;
  Loc loc;
  EXPECT_THROW(loc.GetPosition(image, roi, false, colour, points, region), cv::Exception);
}

TEST(DryChemistryCrop, BoundingBoxOfBothMarksInRedGreenBlue) {
  // Every pixel says where it is: blue = column, green = row, red = 7.
  cv::Mat bgr(120, 250, CV_8UC3);
  for (int y = 0; y < bgr.rows; ++y)
    for (int x = 0; x < bgr.cols; ++x) bgr.at<cv::Vec3b>(y, x) = cv::Vec3b(x, y, 7);
  const struct {
    const char* name;
    cv::RotatedRect left, right;
    cv::Rect crop;
  } cases[] = {
      // Axis-aligned marks (angle -0 in the 3.0 convention): corners exactly on pixels.
      {"inside", {{40, 60}, {40, 20}, -0.0f}, {{200, 60}, {12, 20}, -0.0f}, {20, 50, 187, 21}},
      // Marks reaching above the top edge start at row 1, not 0 (the height is kept).
      {"top edge", {{40, 8}, {40, 20}, -0.0f}, {{200, 8}, {12, 20}, -0.0f}, {20, 1, 187, 21}},
      // Past the right edge: cut at the last column.
      {"right edge", {{40, 60}, {40, 20}, -0.0f}, {{245, 60}, {12, 20}, -0.0f}, {20, 50, 230, 21}},
  };
  for (const auto& c : cases) {
    Loc loc;
    loc.bgrImg = bgr;
    loc.leftRot = c.left;
    loc.rightRot = c.right;
    loc.savePaperImg();
    ASSERT_EQ(loc.paperImg.type(), CV_8UC3) << c.name;
    EXPECT_EQ(loc.paperImg.size(), c.crop.size()) << c.name;
    cv::Mat expected;
    cv::cvtColor(bgr(c.crop & cv::Rect(0, 0, bgr.cols, bgr.rows)), expected, cv::COLOR_BGR2RGB);
    if (loc.paperImg.size() == expected.size()) {
      EXPECT_EQ(cv::norm(loc.paperImg, expected, cv::NORM_INF), 0) << c.name;
    }
    EXPECT_EQ(loc.paperImg.at<cv::Vec3b>(0, 0), cv::Vec3b(7, c.crop.y, c.crop.x)) << c.name;
  }
}
