// Whether a located pass's points lie where their colours are read: each pad's 10 x 10 sample
// square on its pad (uniform, inside the pad's edges, not the white card between pads) and the
// white reference's square on white. Measured on the located region itself, so it holds for
// photos no renderer predicted.
#pragma once

#include <opencv2/core.hpp>

#include <vector>

struct PadConfirmation {
  enum class Finding {
    Confirmed,
    Outside,      // a square does not lie inside the region
    AcrossEdge,   // a pad's square is not uniform: it reaches over the pad's edge
    OnWhite,      // a pad's square reads the white around the pads
    Glare,        // a pad's square is as bright as the white and clipped: a lamp's reflection lies on it
    Unbounded,    // a pad's square lies on an area that runs on past a pad's size: desk, mark, stripe
    WhiteUneven,  // the white reference's square is not even: it reaches over an edge
    WhiteDim,     // the white reference's square is darker than the white beside it
    WhiteClipped  // the white reference's square is clipped: no colour can be graded against it
  };

  Finding finding = Finding::Confirmed;
  int point = -1;    // the first point that failed, in the pass's order (the white reference last)
  double value = 0;  // what was measured there
  double limit = 0;  // the limit it crossed

  bool Confirmed() const { return finding == Finding::Confirmed; }

  // region: the located region as the pass returns it (8-bit, 4 channels); points: the pads,
  // then the white reference, in its coordinates. Nothing to confirm (fewer than two points, as
  // a colloidal-gold pass reports) is confirmed.
  static PadConfirmation Of(const cv::Mat& region, const std::vector<cv::Point>& points);
};
