// The chain end to end on a rendered photo: an eleven-pad card whose pads are painted known
// colours is located, read and graded; each pad must read its colour balanced against the
// card's white reference, worked out by hand, and grade as those hand-worked vectors grade.
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include <vector>

#include "analysis/dispatch/ImageLocation.h"
#include "analysis/jni/PositionPass.h"
#include "analysis/reading/ColourFeatures.h"
#include "calc/ExtendedGrading.h"
#include "tools/qorvex/ItemTable.h"
#include "tools/qorvex/StripGrading.h"
#include "tools/render/SampleCards.h"

namespace {

// Two pale colours (strongly saturated pads would pass for marks), alternating along the strip.
const cv::Scalar PAINT[2] = {{170, 215, 235}, {150, 205, 200}};
// Balanced against the white reference (blue 248, green 249, red 250: grey 249), rounded to
// 8 bits as the balance stores them, then worked out by hand as in ColourFeaturesTest.
const ColourFeatureVector EXPECTED[2] = {{171, 215, 234, 29.80, 68.65, 234, 220.63, 127.93, 152.13, 106.70, 169.35},
                                         {151, 205, 199, 47.40, 67.17, 205, 205.94, 117.15, 154.28, 95.81, 173.47}};
const ColourFeatureVector EXPECTED_WHITE = {249, 249, 249, 0, 0, 249, 249.71, 128, 128, 96.43, 136.30};

LocatedPhoto paintedCardLocated(ImageLocation& dispatcher) {
  SampleCard sample = FindSampleCard("eleven-pad");
  sample.camera.noiseSigma = 0;
  CardDrawing& card = sample.drawing;
  for (size_t i = 0; i < card.padAreas.size(); ++i) {
    std::vector<cv::Point> area;
    for (const cv::Point2d& p : card.padAreas[i]) area.emplace_back(cvRound(p.x), cvRound(p.y));
    cv::fillConvexPoly(card.card, area, PAINT[i % 2]);
  }
  const RenderedPhoto photo = RenderPhoto(card, sample.camera);
  LocatedPhoto located;
  located.pass = RunPositionPass(dispatcher, ToRgba(photo.bgr), photo.roi, 1, false);
  located.paperType = dispatcher.paperType;
  return located;
}

void expectNear(const ColourFeatureVector& actual, const ColourFeatureVector& expected, double tolerance) {
  const char* names[] = {"B", "G", "R", "H", "S", "V", "L", "a", "b", "u", "v"};
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << names[i];
}

TEST(RenderedPads, PaintedPadsReadTheirBalancedColourAndGradeAsTheHandWorkedVectors) {
  ImageLocation dispatcher;
  const LocatedPhoto photo = paintedCardLocated(dispatcher);
  ASSERT_EQ(photo.paperType, PAPER_ELEVEN_PAD);
  ASSERT_EQ(photo.pass.points.size(), 13u);
  const ItemTable items = ItemTable::DefaultFor(1, 0);
  const StripGrading grading = StripGrading::OfPhoto(photo, items);
  ASSERT_EQ(grading.pads.size(), 12u);
  // The photo's resampling and the filters leave the painted squares within a step or two.
  expectNear(grading.whiteReference, EXPECTED_WHITE, 1.5);
  for (size_t i = 0; i < grading.pads.size(); ++i) {
    SCOPED_TRACE("pad " + std::to_string(i + 1));
    const PadGrade& pad = grading.pads[i];
    expectNear(pad.features, EXPECTED[i % 2], 1.5);
    ASSERT_TRUE(pad.level.has_value()) << pad.error;
    std::vector<double> input(EXPECTED[i % 2].begin(), EXPECTED[i % 2].end());
    input.insert(input.end(), EXPECTED_WHITE.begin(), EXPECTED_WHITE.end());
    EXPECT_EQ(*pad.level, zelmar::gradePadExtended(input.data(), *items.ItemOf(i)));
  }
}

}  // namespace
