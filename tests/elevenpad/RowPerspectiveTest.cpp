// The card's perspective read from where its pads lie along the row.
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include "analysis/elevenpad/RowPerspective.h"

namespace {

// A white strip 1200 wide with its marks' centres at 40 and 1120, and twelve pads placed along
// it as a card with the given far scale shows them; pads of any colour, darker than the strip.
struct Row {
  ContourGf first, last;
  PadRow row;
  cv::Mat region{200, 1200, CV_8UC3, cv::Scalar(242, 244, 245)};

  Row(double drawnFarScale, bool padsPrinted = true) {
    first.left = 10;
    first.right = 70;
    first.centerX = 40;
    first.centerY = 100;
    last.left = 1090;
    last.right = 1150;
    last.centerX = 1120;
    last.centerY = 100;
    row = MeasurePadRow(first, last, 60, 0.3, 12, 0);
    PadRow drawn = row;
    drawn.farScale = drawnFarScale;
    const cv::Scalar inks[] = {{180, 220, 235}, {60, 120, 200}, {200, 200, 235}, {120, 60, 90}};
    for (int i = 1; padsPrinted && i <= 12; ++i)
      cv::rectangle(region, PadRect(drawn, first, i), inks[i % 4], cv::FILLED);
  }
  double measure() const { return MeasureFarScale(region, cv::Point(0, 0), row, first, last, 12); }
};

}  // namespace

TEST(ElevenPadRowPerspective, FindsTheScaleThePadsWereDrawnWith) {
  for (double k : {1.05, 1.1, 1.2, 1 / 1.1, 1 / 1.2}) EXPECT_NEAR(Row(k).measure(), k, 0.01) << k;
}

TEST(ElevenPadRowPerspective, AnEvenRowOrNoPadsKeepTheEvenRow) {
  EXPECT_EQ(Row(1.0).measure(), 1.0);
  EXPECT_EQ(Row(1.2, false).measure(), 1.0);
  // Grain over an even row moves nothing.
  Row grainy(1.0);
  cv::Mat noise(grainy.region.size(), CV_8UC3);
  cv::randn(noise, cv::Scalar::all(0), cv::Scalar::all(6));
  cv::add(grainy.region, noise, grainy.region);
  EXPECT_EQ(grainy.measure(), 1.0);
}
