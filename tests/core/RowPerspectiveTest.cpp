// The card's perspective read from where its pads lie along the row.
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include <vector>

#include "analysis/core/RowPerspective.h"

namespace {

// A white strip with its marks' centres at x 40 and 1120 (marks 60 wide) and twelve pads 30
// wide, 80 apart on the even row, drawn as a card of the given far scale shows them: pads of
// any colour, darker than the strip.
struct Row {
  MarkedRow row;
  std::vector<double> even;
  cv::Mat strip{200, 1200, CV_8UC3, cv::Scalar(242, 244, 245)};

  explicit Row(double drawnFarScale, bool padsPrinted = true) {
    row.firstCentre = {40, 100};
    row.span = 1080;
    row.clearFrom = 30;
    row.clearTo = 1050;
    row.padSize = 30;
    row.padPitch = 80;
    const cv::Scalar inks[] = {{180, 220, 235}, {60, 120, 200}, {200, 200, 235}, {120, 60, 90}};
    for (int i = 1; i <= 12; ++i) {
      even.push_back(80.0 * i);
      const int x = 40 + static_cast<int>(PerspectiveAlong(80.0 * i, row.span, drawnFarScale));
      if (padsPrinted) cv::rectangle(strip, cv::Rect(x - 15, 85, 30, 30), inks[i % 4], cv::FILLED);
    }
    // The marks themselves are dark, and no pad.
    cv::rectangle(strip, cv::Rect(10, 80, 60, 40), cv::Scalar(40, 180, 40), cv::FILLED);
    cv::rectangle(strip, cv::Rect(1090, 80, 60, 40), cv::Scalar(40, 180, 40), cv::FILLED);
  }
  double measure() const { return MeasureFarScale(strip, row, even); }
};

}  // namespace

TEST(RowPerspective, FindsTheScaleThePadsWereDrawnWith) {
  for (double k : {1.05, 1.1, 1.2, 1 / 1.1, 1 / 1.2}) EXPECT_NEAR(Row(k).measure(), k, 0.01) << k;
}

TEST(RowPerspective, AnEvenRowOrNoPadsKeepTheEvenRow) {
  EXPECT_EQ(Row(1.0).measure(), 1.0);
  EXPECT_EQ(Row(1.2, false).measure(), 1.0);
  // Grain over an even row moves nothing.
  Row grainy(1.0);
  cv::Mat noise(grainy.strip.size(), CV_8UC3);
  cv::randn(noise, cv::Scalar::all(0), cv::Scalar::all(6));
  cv::add(grainy.strip, noise, grainy.strip);
  EXPECT_EQ(grainy.measure(), 1.0);
}

TEST(RowPerspective, TheMapKeepsTheEndsAndCrowdsTowardsTheSmallerEnd) {
  EXPECT_DOUBLE_EQ(PerspectiveAlong(0, 1000, 1.2), 0);
  EXPECT_DOUBLE_EQ(PerspectiveAlong(1000, 1000, 1.2), 1000);
  EXPECT_DOUBLE_EQ(PerspectiveAlong(500, 1000, 1.2), 1000 / 2.2);  // nearer the first, smaller end
  EXPECT_DOUBLE_EQ(PerspectiveAlong(500, 1000, 1 / 1.2), 1000 / (1 + 1 / 1.2));
  EXPECT_EQ(PerspectiveAlong(493.7, 1000, 1.0), 493.7);  // the even row exactly
}
