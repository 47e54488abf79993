#include "analysis/reading/WhiteBeside.h"

#include <cmath>
#include <stdexcept>

namespace {

// Midway between two pads, or between an end pad and the mark beyond it.
constexpr double ALONG = 0.5;
// Eleven-pad card: paper 0.6 pitches from the row lies beyond the strip (0.36 pitches) and the
// white patch (0.31) and well inside the card (1.3), on the mark card and the colour-blob card.
constexpr double ELEVEN_PAD_ACROSS = 0.6;

cv::Point offset(cv::Point from, const cv::Point2d& by) {
  return {static_cast<int>(std::lround(from.x + by.x)), static_cast<int>(std::lround(from.y + by.y))};
}

BesideSquares around(cv::Point centre, const cv::Point2d& along, const cv::Point2d& across) {
  if (across == cv::Point2d()) return {{offset(centre, -along)}, {offset(centre, along)}};
  return {{offset(centre, -along - across), offset(centre, -along + across)},
          {offset(centre, along - across), offset(centre, along + across)}};
}

}  // namespace

WhiteBeside WhiteBesideOf(PaperType paperType, const std::vector<cv::Point>& pads, cv::Point whiteReference) {
  if (paperType != PAPER_ELEVEN_PAD && paperType != PAPER_DRY_CHEMISTRY)
    throw std::invalid_argument("only eleven-pad and dry-chemistry strips have white card beside their pads");
  if (pads.size() < 2)
    throw std::invalid_argument("the white beside each pad is found along the row of pads: it needs two pads or more");
  const cv::Point2d row = cv::Point2d(pads.back() - pads.front());
  const double length = std::hypot(row.x, row.y);
  if (length == 0) throw std::invalid_argument("the first and the last pad lie at the same point");
  const double pitch = length / static_cast<double>(pads.size() - 1);
  const cv::Point2d direction = row * (1 / length), normal(-direction.y, direction.x);
  const bool elevenPad = paperType == PAPER_ELEVEN_PAD;
  const cv::Point2d along = direction * (ALONG * pitch);
  const cv::Point2d across = elevenPad ? normal * (ELEVEN_PAD_ACROSS * pitch) : cv::Point2d();
  WhiteBeside beside;
  for (const cv::Point& pad : pads) beside.pads.push_back(around(pad, along, across));
  if (elevenPad) {
    // At the reference's end of the row, as far apart as its last two pads: a card turned from
    // the lens is smaller at one end than the row's mean pitch says.
    const cv::Point2d last = cv::Point2d(pads.back() - pads[pads.size() - 2]);
    const double endPitch = std::hypot(last.x, last.y);
    beside.reference = around(whiteReference, direction * (ALONG * endPitch), normal * (ELEVEN_PAD_ACROSS * endPitch));
  }
  return beside;
}
