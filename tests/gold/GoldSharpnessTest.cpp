// The sharpness figure of the mark patches and the process-wide limits it is held to.
#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <cmath>
#include <vector>

#include "analysis/gold/GoldSharpnessThresholds.h"
#include "tests/gold/ColloidalGoldProbe.h"

namespace {

struct Profile {
  double ratio, maxJump;
  int rowsAboveMean, brightRows;
};

Profile profile(cv::Mat img) {
  ImageLocationColloidalGold g;
  ColloidalGoldProbe probe(g);
  Profile p;
  p.ratio = probe.calImgDefinition(img, p.maxJump, p.rowsAboveMean, p.brightRows);
  return p;
}

// Rows 0 ... 9 at 0, rows 10 ... 19 at 100: the Scharr rows 9 and 10 saturate at 255.
cv::Mat step() {
  cv::Mat img(20, 10, CV_8UC1, cv::Scalar(0));
  img.rowRange(10, 20).setTo(100);
  return img;
}

// A band of saturation between two sharp edges, as across a mark.
cv::Mat band() {
  cv::Mat img(30, 10, CV_8UC1, cv::Scalar(0));
  img.rowRange(10, 20).setTo(180);
  return img;
}

void resetThresholds() { GoldSharpnessThresholds::Shared() = GoldSharpnessThresholds(); }

}  // namespace

TEST(GoldSharpness, RowProfileCarriesEachRowIntoTheNext) {
  const Profile p = profile(step());
  // Row 9: 255 after a near-empty row (prev 0.00001): the largest jump. Row 10: 255 + 255/10.
  // Row 11 holds only the carried 28.05, still above the patch mean of 25.5.
  EXPECT_NEAR(p.maxJump, 255 - 0.00001, 1e-9);
  EXPECT_NEAR(p.ratio, 255 / (0.00001 + 0.0001), 1e-3);
  EXPECT_EQ(p.rowsAboveMean, 3);
  EXPECT_EQ(p.brightRows, 2);
}

TEST(GoldSharpness, FlatAndEmptyPatchesHaveNoEdge) {
  const Profile flat = profile(cv::Mat(12, 12, CV_8UC1, cv::Scalar(90)));
  EXPECT_EQ(flat.ratio, 0.0);
  EXPECT_EQ(flat.maxJump, 0.0);
  EXPECT_EQ(flat.rowsAboveMean, 0);
  EXPECT_EQ(flat.brightRows, 0);
  const Profile empty = profile(cv::Mat(0, 12, CV_8UC1));
  EXPECT_EQ(empty.ratio, 0.0);
  EXPECT_EQ(empty.maxJump, 0.0);
  EXPECT_EQ(empty.rowsAboveMean, 0);
  EXPECT_EQ(empty.brightRows, 0);
}

TEST(GoldSharpness, SoftEdgesJumpLess) {
  cv::Mat soft(30, 10, CV_8UC1, cv::Scalar(0));
  for (int y = 10; y < 30; ++y) soft.row(y).setTo(std::min(180, (y - 9) * 12));
  const Profile p = profile(soft);
  EXPECT_LT(p.maxJump, 150.0);
  EXPECT_EQ(p.brightRows, 0);
}

TEST(GoldSharpness, MarksNeedThreeBrightRowsSomewhere) {
  resetThresholds();
  ImageLocationColloidalGold g;
  ColloidalGoldProbe probe(g);
  // One edge per patch: two bright rows each, whatever the edge ratio.
  g.bigPatch = step();
  g.smallPatch = step();
  g.sidePatch = step();
  EXPECT_EQ(probe.filterByDefinition(), 4);
  EXPECT_NEAR(g.definition, 255 / (0.00001 + 0.0001), 1e-3);
  // A band in one patch has two edges: four bright rows.
  g.smallPatch = band();
  EXPECT_EQ(probe.filterByDefinition(), 0);
}

TEST(GoldSharpness, EachLimitAlone) {
  resetThresholds();
  ImageLocationColloidalGold g;
  ColloidalGoldProbe probe(g);
  g.bigPatch = band();
  g.smallPatch = band();
  g.sidePatch = band();
  ASSERT_EQ(probe.filterByDefinition(), 0);
  GoldSharpnessThresholds& limits = GoldSharpnessThresholds::Shared();
  limits.minEdgeJump = 300;
  EXPECT_EQ(probe.filterByDefinition(), 4);
  resetThresholds();
  limits.maxRowsAboveMean = 1;
  EXPECT_EQ(probe.filterByDefinition(), 4);
  resetThresholds();
  limits.minEdgeRatio = 1e9;
  EXPECT_EQ(probe.filterByDefinition(), 4);
  resetThresholds();
}

TEST(GoldSharpness, ThresholdsRelaxEverySeventhFailureThreeTimesAndSuccessSetsLenient) {
  resetThresholds();
  ImageLocationColloidalGold g;
  ColloidalGoldProbe probe(g);
  const GoldSharpnessThresholds& t = GoldSharpnessThresholds::Shared();
  const auto finish = [&](int code) {
    g.resultCode = code;
    probe.releaseResources();
  };
  struct Expect {
    int failures;  // code-4 results so far
    int rows;
    double ratio, jump;
  };
  const Expect steps[] = {{6, 10, 2.9, 150},  {7, 11, 2.8, 145},  {13, 11, 2.8, 145}, {14, 12, 2.7, 140},
                          {21, 13, 2.6, 135}, {28, 13, 2.6, 135}, {35, 13, 2.6, 135}};
  int done = 0;
  for (const Expect& e : steps) {
    for (; done < e.failures; ++done) {
      finish(4);
      finish(3);  // other failures neither count nor reset the count
    }
    EXPECT_EQ(t.maxRowsAboveMean, e.rows) << e.failures;
    EXPECT_NEAR(t.minEdgeRatio, e.ratio, 1e-9) << e.failures;
    EXPECT_NEAR(t.minEdgeJump, e.jump, 1e-9) << e.failures;
  }
  EXPECT_EQ(t.relaxations, 5u);

  finish(0);
  EXPECT_EQ(t.maxRowsAboveMean, 15);
  EXPECT_EQ(t.minEdgeRatio, 2.0);
  EXPECT_EQ(t.minEdgeJump, 100.0);
  EXPECT_EQ(t.sharpnessFailures, 0u);
  EXPECT_EQ(t.relaxations, 0u);
  // After a success the count starts again, from the lenient values.
  for (int i = 0; i < 7; ++i) finish(4);
  EXPECT_EQ(t.maxRowsAboveMean, 16);
  EXPECT_NEAR(t.minEdgeRatio, 1.9, 1e-9);
  EXPECT_NEAR(t.minEdgeJump, 95.0, 1e-9);
  resetThresholds();
}

TEST(GoldSharpness, ReleaseDeletesEveryCandidateRecord) {
  ImageLocationColloidalGold g;
  ColloidalGoldProbe probe(g);
  g.markCandidates.emplace_back(nullptr, new ContourGfExtend());
  g.lineCandidates.emplace_back(nullptr, new ContourGfExtend());
  g.resultCode = GOLD_MARKS_NOT_FOUND;
  probe.releaseResources();
  EXPECT_TRUE(g.markCandidates.empty());
  EXPECT_TRUE(g.lineCandidates.empty());
  // Records left by a run that an image-library error ended go with the next start.
  g.markCandidates.emplace_back(nullptr, new ContourGfExtend());
  probe.init();
  EXPECT_TRUE(g.markCandidates.empty());
  EXPECT_EQ(g.resultCode, GOLD_RUNNING);
}

namespace {

// A card's two marks in a saturation plane (180 on 0), the whole row turned by `degrees`, as
// the mark search would report them; blurSigma softens every edge.
struct TurnedMarks {
  ImageLocationColloidalGold g;
  ColloidalGoldProbe probe{g};
  ContourGfExtend small, big;
  cv::Mat sat{400, 900, CV_8UC1, cv::Scalar(0)};

  TurnedMarks(double degrees, double blurSigma) {
    const cv::Point2f middle(450, 200);
    const double t = degrees * CV_PI / 180;
    const auto along = [&](float x) { return middle + cv::Point2f(x * std::cos(t), x * std::sin(t)); };
    // Small 80 x 40 and big 240 x 40, long sides along the row, 360 apart (ratio 1.5).
    small.rotRect = cv::RotatedRect(along(-180), cv::Size2f(80, 40), static_cast<float>(degrees));
    big.rotRect = cv::RotatedRect(along(180), cv::Size2f(240, 40), static_cast<float>(degrees));
    for (const cv::RotatedRect& r : {small.rotRect, big.rotRect}) {
      cv::Point2f corners[4];
      r.points(corners);
      std::vector<cv::Point> polygon(corners, corners + 4);
      cv::fillConvexPoly(sat, polygon, cv::Scalar(180), cv::LINE_AA);
    }
    if (blurSigma > 0) cv::GaussianBlur(sat, sat, cv::Size(), blurSigma);
    // Rectangles in the form the mark search gives them: angles in [-90, 0).
    for (ContourGfExtend* m : {&small, &big}) {
      cv::RotatedRect& r = m->rotRect;
      if (r.angle >= 0) r = cv::RotatedRect(r.center, cv::Size2f(r.size.height, r.size.width), r.angle - 90);
    }
    g.cropImg = cv::Mat(sat.size(), CV_8UC3, cv::Scalar::all(255));
    g.flipped = false;
  }
  int sharpness() {
    resetThresholds();
    if (probe.filterAndSaveLocatorsInfo(sat, ContourGfList{{nullptr, &small}, {nullptr, &big}}) != 0) return -1;
    return probe.filterByDefinition();
  }
};

}  // namespace

TEST(GoldSharpness, TurnedMarksAreJudgedAcrossTheirOwnEdges) {
  const struct {
    double degrees, blurSigma;
    int code;
  } cases[] = {{0, 0, 0},  {3, 0, 0},   {6, 0, 0}, {-6, 0, 0}, {7.5, 0, 0}, {-7.5, 0, 0}, {9, 0, 0},
               {10, 0, 0}, {-10, 0, 0}, {0, 5, 4}, {6, 5, 4},  {7.5, 5, 4}, {-9, 5, 4},   {-10, 5, 4}};
  for (const auto& c : cases) {
    TurnedMarks marks(c.degrees, c.blurSigma);
    EXPECT_EQ(marks.sharpness(), c.code) << c.degrees << " degrees, blur " << c.blurSigma;
  }
  // Straightened, a turned mark's patch shows the edges the square one does: as sharp a jump
  // over as few rows, at full resolution.
  TurnedMarks square(0, 0), turned(6, 0);
  ASSERT_EQ(square.sharpness(), 0);
  ASSERT_EQ(turned.sharpness(), 0);
  ASSERT_EQ(turned.g.bigPatch.size(), square.g.bigPatch.size());
  const Profile s = profile(square.g.bigPatch), t = profile(turned.g.bigPatch);
  EXPECT_GT(t.maxJump, 0.8 * s.maxJump);
  EXPECT_LE(t.rowsAboveMean, s.rowsAboveMean + 3);
}

TEST(GoldSharpness, EdgesThatHoldAtHalfResolutionAreSharp) {
  // A phone JPEG keeps colour, and so the saturation, at half resolution: a mark's edges spread
  // over two pixels fail at full resolution and hold at the half; spread over four they fail
  // at both.
  const struct {
    double sigma;
    int code;
  } cases[] = {{2.0, 0}, {4.0, 4}};
  for (const auto& c : cases) {
    resetThresholds();
    ImageLocationColloidalGold g;
    ColloidalGoldProbe probe(g);
    cv::Mat band(72, 40, CV_8UC1, cv::Scalar(0)), spread;
    band.rowRange(16, 56).setTo(180);
    cv::GaussianBlur(band, spread, cv::Size(), c.sigma);
    double jump = 0;
    int above = 0, bright = 0;
    probe.calImgDefinition(spread, jump, above, bright);
    EXPECT_GT(above, GoldSharpnessThresholds::Shared().maxRowsAboveMean) << c.sigma;
    g.bigPatch = g.smallPatch = g.sidePatch = spread;
    EXPECT_EQ(probe.filterByDefinition(), c.code) << c.sigma;
  }
}
