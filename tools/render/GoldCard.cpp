#include "tools/render/GoldCard.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cstdint>

namespace {

// Card pixels. The marks are bars of one height; the small one twice as long as high.
constexpr int kMarkHeight = 80;
constexpr int kSmallLength = 2 * kMarkHeight;
constexpr int kMargin = 110;
constexpr int kCardHeight = 360;
constexpr int kRowY = kCardHeight / 2;

const cv::Scalar kCardWhite(235, 238, 240);

void bar(cv::Mat& card, double centreX, double length, double height, const cv::Scalar& ink) {
  const cv::Point2d from(centreX - length / 2, kRowY - height / 2), to(centreX + length / 2, kRowY + height / 2);
  cv::rectangle(card, cv::Rect(cv::Point(cvRound(from.x), cvRound(from.y)), cv::Point(cvRound(to.x), cvRound(to.y))),
                ink, cv::FILLED);
}

// A fine grey checker, too low to pass for a line.
void stain(cv::Mat& card, double centreX, double width) {
  const int height = static_cast<int>(0.3 * kMarkHeight);
  const int x0 = cvRound(centreX - width / 2), y0 = kRowY - height / 2;
  for (int y = 0; y < height; y += 3)
    for (int x = 0; x < cvRound(width); x += 3)
      if (((x + y) / 3) % 2 == 0)
        cv::rectangle(card, cv::Rect(x0 + x, y0 + y, 3, 3), cv::Scalar(185, 190, 195), cv::FILLED);
}

}  // namespace

void DrawGoldLine(cv::Mat& image, const cv::Rect& area, const cv::Scalar& ink, const cv::Scalar& paper, uint64_t seed) {
  // Gold conjugate lines are soft at their edges and grainy, never a flat print: ink fades in
  // over the outer fifth on each side, and the strength varies from grain to grain.
  cv::RNG rng(seed);
  const double fade = 0.2 * area.width;
  for (int y = area.y; y < area.y + area.height; ++y) {
    cv::Vec3b* row = image.ptr<cv::Vec3b>(y);
    for (int x = area.x; x < area.x + area.width; ++x) {
      const double edge = std::min(x + 0.5 - area.x, area.x + area.width - x - 0.5);
      const double strength = std::min(1.0, edge / fade) * rng.uniform(0.8, 1.0);
      for (int c = 0; c < 3; ++c) row[x][c] = cv::saturate_cast<uchar>(paper[c] + (ink[c] - paper[c]) * strength);
    }
  }
}

cv::Scalar GoldMarkInk(GoldColour colour) {
  switch (colour) {
    case GoldColour::Green: return {70, 160, 40};
    case GoldColour::Blue: return {200, 110, 30};
    case GoldColour::Yellow: return {30, 173, 230};
  }
  return {};
}

// Red-purple gold conjugate: dark in green.
cv::Scalar GoldControlInk() { return {120, 60, 175}; }
cv::Scalar GoldTestInk() { return {140, 95, 190}; }

PaperType GoldRequestType(GoldColour colour) {
  switch (colour) {
    case GoldColour::Green: return PAPER_GOLD_GREEN;
    case GoldColour::Blue: return PAPER_GOLD_BLUE_REQUEST;
    case GoldColour::Yellow: return PAPER_GOLD_YELLOW;
  }
  return PAPER_ANY;
}

CardDrawing GoldCard(const GoldCardOptions& options) {
  // Drawn with the big mark on the right, then mirrored when it belongs on the left.
  const double bigLength = options.sizeRatio * kSmallLength;
  const double smallX = kMargin + kSmallLength / 2.0;
  const double bigX = smallX + 1.5 * bigLength;  // centre distance 1.5 big-mark lengths
  const int width = cvRound(bigX + bigLength / 2 + kMargin);

  CardDrawing drawing;
  drawing.card = cv::Mat(cv::Size(width, kCardHeight), CV_8UC3, kCardWhite);
  drawing.family = "gold";
  drawing.expectedPaperType = GoldRequestType(options.colour);
  drawing.whiteColour = kCardWhite;

  const cv::Scalar ink = options.markInk[0] >= 0 ? options.markInk : GoldMarkInk(options.colour);
  bar(drawing.card, smallX, kSmallLength, kMarkHeight, ink);
  bar(drawing.card, bigX, bigLength, kMarkHeight, ink);

  // The window the locator reads runs from 1.7 small half-lengths past the small mark's centre
  // to 1.25 big half-lengths before the big one's; the lines sit at 30 % and 70 % of its inner part.
  const double windowFrom = smallX + 1.7 * kSmallLength / 2, windowTo = bigX - 1.25 * bigLength / 2;
  const double inner = 0.9 * (windowTo - windowFrom), innerFrom = windowFrom + 0.05 * (windowTo - windowFrom);
  const double lineWidth = 0.1 * inner, lineHeight = 0.9 * kMarkHeight;
  const auto lineAt = [&](double fraction) {
    const double centreX = innerFrom + fraction * inner;
    return cv::Rect(cvRound(centreX - lineWidth / 2), cvRound(kRowY - lineHeight / 2), cvRound(lineWidth),
                    cvRound(lineHeight));
  };
  if (options.testLine)
    DrawGoldLine(drawing.card, lineAt(0.3), kCardWhite + options.testLineStrength * (GoldTestInk() - kCardWhite),
                 kCardWhite, 3);
  if (options.controlLine) DrawGoldLine(drawing.card, lineAt(0.7), GoldControlInk(), kCardWhite, 7);
  if (options.stainedWindow) stain(drawing.card, innerFrom + 0.5 * inner, 0.3 * inner);

  if (options.bigMarkLeft) cv::flip(drawing.card, drawing.card, 1);
  return drawing;
}
