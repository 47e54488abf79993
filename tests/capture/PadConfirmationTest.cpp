// The pad confirmation on a small drawn strip, where each fault is put in on purpose, and on
// the passes of the rendered samples, whose pads it confirms and whose shifted points it refuses.
#include <gtest/gtest.h>

#include <opencv2/imgproc.hpp>

#include <functional>
#include <vector>

#include "analysis/jni/PositionPass.h"
#include "analysis/padconfirm/PadConfirmation.h"
#include "tools/render/SampleCards.h"

namespace {

using Finding = PadConfirmation::Finding;

// Six pale pads, 30 px wide at a pitch of 60 along y = 60, on a white strip; a whiter patch
// for the white reference at its right end. Blue-green-red-alpha, as the pass returns a region.
struct Strip {
  cv::Mat region{120, 440, CV_8UC4, cv::Scalar(236, 238, 240, 255)};
  std::vector<cv::Point> points;

  static constexpr int PITCH = 60, PAD = 30;
  Strip() {
    const cv::Scalar pads[] = {{180, 220, 235}, {200, 200, 235}, {215, 215, 215},
                               {205, 230, 200}, {225, 215, 200}, {190, 210, 225}};
    for (int i = 0; i < 6; ++i) {
      const cv::Point centre(30 + PITCH * i, 60);
      cv::rectangle(region, cv::Rect(centre.x - PAD / 2, centre.y - PAD / 2, PAD, PAD), pads[i], cv::FILLED);
      points.push_back(centre);
    }
    cv::rectangle(region, cv::Rect(370, 35, 50, 50), cv::Scalar(248, 249, 250, 255), cv::FILLED);
    points.emplace_back(395, 60);
  }
};

PadConfirmation::Finding findingOf(const std::function<void(Strip&)>& fault) {
  Strip strip;
  fault(strip);
  return PadConfirmation::Of(strip.region, strip.points).finding;
}

}  // namespace

TEST(PadConfirmation, EachFaultOfASampleSquareIsNamed) {
  const struct {
    const char* what;
    std::function<void(Strip&)> fault;
    Finding finding;
    int point;
  } cases[] = {
      {"every square on its pad", [](Strip&) {}, Finding::Confirmed, -1},
      {"a pad read between two pads", [](Strip& s) { s.points[2].x += Strip::PITCH / 2; }, Finding::OnWhite, 2},
      {"a square over its pad's right edge", [](Strip& s) { s.points[3].x += 12; }, Finding::AcrossEdge, 3},
      {"a square a pixel over its pad's left edge", [](Strip& s) { s.points[1].x -= 11; }, Finding::AcrossEdge, 1},
      {"a square over its pad's lower edge", [](Strip& s) { s.points[0].y += 12; }, Finding::AcrossEdge, 0},
      {"a pad read on a coloured area larger than a pad",
       [](Strip& s) {
         cv::rectangle(s.region, cv::Rect(200, 0, 100, 120), cv::Scalar(150, 170, 190, 255), cv::FILLED);
       },
       Finding::Unbounded, 3},
      {"a pad under a lamp's reflection",
       [](Strip& s) { cv::circle(s.region, s.points[4], 16, cv::Scalar::all(255), cv::FILLED); }, Finding::Glare, 4},
      {"the white reference read on a pad", [](Strip& s) { s.points.back() = s.points[5]; }, Finding::WhiteDim, 6},
      {"the white reference read on the card beside its patch", [](Strip& s) { s.points.back().y = 20; },
       Finding::WhiteDim, 6},
      {"the white reference half over a pad", [](Strip& s) { s.points.back() = s.points[5] + cv::Point(15, 0); },
       Finding::WhiteUneven, 6},
      {"the white reference clipped",
       [](Strip& s) { cv::rectangle(s.region, cv::Rect(370, 35, 50, 50), cv::Scalar::all(255), cv::FILLED); },
       Finding::WhiteClipped, 6},
      {"a square reaching out of the region", [](Strip& s) { s.points.back() = cv::Point(436, 60); }, Finding::Outside,
       6},
  };
  for (const auto& c : cases) {
    Strip strip;
    c.fault(strip);
    const PadConfirmation confirmation = PadConfirmation::Of(strip.region, strip.points);
    EXPECT_EQ(c.finding, confirmation.finding) << c.what;
    EXPECT_EQ(c.point, confirmation.point) << c.what;
  }
}

TEST(PadConfirmation, PadsAsPaleAsTenLevelsUnderGrainAreConfirmedEvenInAShadow) {
  // The palest pads differ from the white by a little more than the least contrast; the grain
  // of a dim photo and a shadow's edge across the row change nothing.
  EXPECT_EQ(Finding::Confirmed, findingOf([](Strip& s) {
              for (const cv::Point& p : s.points)
                if (p != s.points.back())
                  cv::rectangle(s.region, cv::Rect(p.x - 15, p.y - 15, 30, 30), cv::Scalar(222, 224, 226, 255),
                                cv::FILLED);
              cv::Mat noise(s.region.size(), CV_16SC4);
              cv::randn(noise, 0, 3);
              cv::Mat grainy;
              s.region.convertTo(grainy, CV_16SC4);
              grainy += noise;
              grainy.convertTo(s.region, CV_8UC4);
            }));
  EXPECT_EQ(Finding::Confirmed, findingOf([](Strip& s) {
              cv::Mat left = s.region(cv::Rect(0, 0, 170, 120));
              left.convertTo(left, -1, 0.6);
            }));
}

TEST(PadConfirmation, NothingToConfirmIsConfirmed) {
  // A colloidal-gold pass reports no points; a lone point has no pad to read.
  const Strip strip;
  EXPECT_TRUE(PadConfirmation::Of(strip.region, {}).Confirmed());
  EXPECT_TRUE(PadConfirmation::Of(strip.region, {strip.points.back()}).Confirmed());
}

TEST(PadConfirmation, ThePassOfEverySampleIsConfirmedAndItsPointsMovedHalfAPadAreNot) {
  for (const SampleCard& sample : SampleCards(21)) {
    if (sample.drawing.pads.empty()) continue;
    const RenderedPhoto photo = RenderPhoto(sample.drawing, sample.camera);
    ImageLocation loc;
    const PositionPassResult pass =
        RunPositionPass(loc, ToRgba(photo.bgr), photo.roi, RequestTypeFromName(sample.requestType), false);
    ASSERT_NE(PAPER_ANY, loc.paperType) << sample.name;
    const PadConfirmation confirmed = PadConfirmation::Of(pass.region, pass.points);
    EXPECT_TRUE(confirmed.Confirmed()) << sample.name << ": finding " << static_cast<int>(confirmed.finding)
                                       << " at point " << confirmed.point;
    // Every pad a half pitch along the row: the pitch is the distance of the first two pads.
    std::vector<cv::Point> moved = pass.points;
    const cv::Point half = (moved[1] - moved[0]) / 2;
    for (size_t i = 0; i + 1 < moved.size(); ++i) moved[i] += half;
    EXPECT_FALSE(PadConfirmation::Of(pass.region, moved).Confirmed()) << sample.name;
  }
}
