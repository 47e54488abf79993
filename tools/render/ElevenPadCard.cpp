/*
 * Paints the card flat and face-on into an 8-bit image and records where its pads and white area
 * lie, in card pixels. The large mark's box is computed first, since the card width, strip, white
 * patch and white reference all derive from it. The pads instead count from the small mark's
 * centre, so moving the large mark up leaves them in place. Later fills cover earlier ones, so the
 * strip goes down before the pads.
 */
#include "tools/render/ElevenPadCard.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>

const cv::Scalar ElevenPadColours::PAPER(235, 238, 240);
// Dry pads are pale.
const cv::Scalar ElevenPadColours::PADS[12] = {{180, 220, 235}, {200, 200, 235}, {170, 235, 235}, {205, 230, 200},
                                               {225, 215, 200}, {190, 210, 225}, {200, 225, 215}, {175, 205, 230},
                                               {215, 215, 215}, {185, 230, 225}, {210, 200, 225}, {195, 225, 235}};

namespace {

using Layout = ElevenPadLayout;

const cv::Scalar WHITE_REFERENCE(248, 249, 250);
const cv::Scalar STRIP(242, 244, 245);
// Hues in the middle of the locator's ranges: blue 224, green 112, yellow 57 degrees.
const cv::Scalar BLUE(200, 83, 40);
const cv::Scalar GREEN(36, 180, 55);
const cv::Scalar YELLOW(30, 225, 235);
const cv::Scalar RED(40, 40, 200);

int centreY(const ElevenPadOptions& options) { return options.cardHeight / 2; }

// With an odd width the right half takes the extra pixel, so the two halves always fill the mark
// without a gap.
void drawMark(cv::Mat& card, const cv::Rect& mark, const cv::Scalar& leftColour, const cv::Scalar& rightColour) {
  const int half = mark.width / 2;
  cv::rectangle(card, cv::Rect(mark.x, mark.y, half, mark.height), leftColour, cv::FILLED);
  cv::rectangle(card, cv::Rect(mark.x + half, mark.y, mark.width - half, mark.height), rightColour, cv::FILLED);
}

}  // namespace

// y points down, so a rise is subtracted: with the defaults the box starts at (2006, 167), and a
// rise of 20 gives y = 147.
cv::Rect ElevenPadLargeMark(const ElevenPadOptions& options) {
  return {Layout::LEFT_MARGIN + Layout::SMALL_MARK_WIDTH + Layout::MARK_GAP,
          centreY(options) - options.largeMarkRise - Layout::LARGE_MARK_HEIGHT / 2, Layout::LARGE_MARK_WIDTH,
          Layout::LARGE_MARK_HEIGHT};
}

CardDrawing ElevenPadCard(const ElevenPadOptions& options) {
  const cv::Rect large = ElevenPadLargeMark(options);
  // By default 2006 + 212 + 200 = 2418 pixels, also when the large mark itself is not printed.
  const int width = large.x + large.width + options.rightMargin;
  CardDrawing drawing;
  drawing.card = cv::Mat(options.cardHeight, width, CV_8UC3, ElevenPadColours::PAPER);
  const int row = centreY(options);
  drawing.family = "eleven-pad";
  drawing.expectedPaperType = PAPER_ELEVEN_PAD;

  const int smallX = Layout::LEFT_MARGIN;
  const int stripLeft = smallX + Layout::SMALL_MARK_WIDTH + 6;
  cv::rectangle(drawing.card, cv::Rect(stripLeft, row - 55, large.x - 6 - stripLeft, 110), STRIP, cv::FILLED);

  const cv::Rect small(smallX, row - Layout::SMALL_MARK_HEIGHT / 2, Layout::SMALL_MARK_WIDTH,
                       Layout::SMALL_MARK_HEIGHT);
  drawMark(drawing.card, small, options.smallMarkMisprinted ? RED : BLUE, GREEN);
  if (options.secondMark)
    drawMark(drawing.card, large, YELLOW * options.largeMarkShade, GREEN * options.largeMarkShade);

  const int patchRight = std::min(width - 12, large.x + large.width + 190);
  // A right margin of 16 or less leaves no room for the patch, and whiteArea stays empty. The
  // default 200 gives x from 2222 to 2406.
  if (patchRight > large.x + large.width + 4) {
    const cv::Rect white(large.x + large.width + 4, large.y - 15, patchRight - large.x - large.width - 4,
                         large.height + 30);
    cv::rectangle(drawing.card, white, WHITE_REFERENCE, cv::FILLED);
    drawing.whiteArea = FilledArea(white);
  }

  // The locator puts pad i at i pitches right of the small mark's centre, shifted by a
  // twentieth of its sample size.
  const double smallCentre = smallX + Layout::SMALL_MARK_WIDTH / 2.0;
  for (int i = 1; i <= 12; ++i) {
    // Pad 1 lies at 110 + 154 + 2.89 = 266.89. The centre stays fractional; only the painted
    // square is rounded to whole pixels.
    const cv::Point2d centre(smallCentre + i * Layout::PAD_PITCH + 0.05 * Layout::SAMPLE_SIZE, row);
    if (options.padsPrinted) {
      const cv::Point2d corner = centre - cv::Point2d(options.padSize / 2.0, options.padSize / 2.0);
      const cv::Rect pad(cv::Point(cvRound(corner.x), cvRound(corner.y)), cv::Size(options.padSize, options.padSize));
      const std::vector<cv::Scalar>& paint = options.padColours;
      // Given colours wrap round: with three of them, pad 4 takes the first again.
      const cv::Scalar colour = paint.empty() ? ElevenPadColours::PADS[i - 1] : paint[(i - 1) % paint.size()];
      cv::rectangle(drawing.card, pad, colour, cv::FILLED);
      drawing.padAreas.push_back(FilledArea(pad));
    }
    // Centres are recorded even for unprinted pads, so pads holds twelve entries while padAreas
    // may be empty.
    drawing.pads.push_back(centre);
  }
  drawing.whiteReference = cv::Point2d(large.x + large.width + 0.2 * large.width + 12, large.y + 0.55 * large.height);
  drawing.whiteColour = WHITE_REFERENCE;
  return drawing;
}
