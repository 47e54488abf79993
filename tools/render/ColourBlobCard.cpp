#include "tools/render/ColourBlobCard.h"

#include <opencv2/imgproc.hpp>

#include "tools/render/ElevenPadCard.h"

namespace {

using Layout = ColourBlobLayout;

// Pale enough to stay out of the locator's saturation mask, yet not grey: blue and red differ.
const cv::Scalar CREAM(228, 236, 244);
// The detector's marker colours (hues 240, 0 and 147 degrees), blue-green-red.
const cv::Scalar DARK_BLUE(100, 41, 41);
const cv::Scalar RED(50, 50, 160);
const cv::Scalar DARK_GREEN(72, 113, 39);

constexpr int SPAN = 97 * Layout::UNIT;
constexpr int MARKER_WIDTH = 2 * Layout::BAR_SPACING + Layout::BAR_WIDTH;

double centreY() { return Layout::CARD_HEIGHT / 2.0; }

// Bars left to right: blue, red, green.
void drawMarker(cv::Mat& card, int x) {
  const cv::Scalar colours[] = {DARK_BLUE, RED, DARK_GREEN};
  const int top = static_cast<int>(centreY()) - Layout::BAR_HEIGHT / 2;
  for (int i = 0; i < 3; ++i)
    cv::rectangle(card, cv::Rect(x + i * Layout::BAR_SPACING, top, Layout::BAR_WIDTH, Layout::BAR_HEIGHT), colours[i],
                  cv::FILLED);
}

}  // namespace

cv::Point2d ColourBlobReference() { return {Layout::LEFT_MARGIN + 100.0 * Layout::UNIT, centreY()}; }

CardDrawing ColourBlobCard(int padSize, const std::vector<cv::Scalar>& padColours) {
  const int width = Layout::LEFT_MARGIN + SPAN + Layout::RIGHT_MARGIN;
  CardDrawing drawing;
  drawing.card = cv::Mat(Layout::CARD_HEIGHT, width, CV_8UC3, ElevenPadColours::PAPER);
  drawing.family = "eleven-pad";
  drawing.expectedPaperType = PAPER_ELEVEN_PAD;

  const int left = Layout::LEFT_MARGIN, right = Layout::LEFT_MARGIN + SPAN;
  const cv::Rect reference(right + Layout::UNIT, static_cast<int>(centreY()) - 60, 6 * Layout::UNIT, 120);
  cv::rectangle(drawing.card, reference, CREAM, cv::FILLED);
  drawing.whiteArea = FilledArea(reference);
  // The same marker at both ends: upside down both show green on the left.
  drawMarker(drawing.card, left);
  drawMarker(drawing.card, right - MARKER_WIDTH);

  for (int i = 0; i < 12; ++i) {
    const cv::Point2d centre(left + (9 + 7 * i) * Layout::UNIT, centreY());
    const cv::Rect pad(static_cast<int>(centre.x) - padSize / 2, static_cast<int>(centre.y) - padSize / 2, padSize,
                       padSize);
    const cv::Scalar colour =
        padColours.empty() ? ElevenPadColours::PADS[i] : padColours[static_cast<size_t>(i) % padColours.size()];
    cv::rectangle(drawing.card, pad, colour, cv::FILLED);
    drawing.padAreas.push_back(FilledArea(pad));
    drawing.pads.push_back(centre);
  }
  drawing.whiteReference = ColourBlobReference();
  drawing.whiteColour = CREAM;
  return drawing;
}
