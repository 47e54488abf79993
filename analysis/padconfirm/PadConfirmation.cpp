#include "analysis/padconfirm/PadConfirmation.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace {

// The square the pad reading samples: x - 5 ... x + 4.
constexpr int HALF = 5;
constexpr int SIDE = 2 * HALF;
// Around a pad, a window reaching this share of the pitch: past the pad's own edges, short of
// its neighbours (a pad is at most about half a pitch wide).
constexpr double WINDOW_SHARE_OF_PITCH = 0.6;
constexpr int MIN_WINDOW_HALF = HALF + 4;
// The paper around a pad: its brightest 30 %; a pad covers a fifth of the window.
constexpr double PAPER_SHARE = 0.7;
// A pad differs from the white around it by at least this, in some channel: the palest printed
// pads by 25 and more at a standard exposure. Less, and the square reads the white card.
constexpr double MIN_PAD_CONTRAST = 10;
// Of the square's pixels, this share lies nearer the pad's colour than the white's: a pixel or
// two of grain may not.
constexpr double MIN_SHARE_ON_PAD = 0.98;
// The white reference's square is as bright as the brightest white beside it (the card paper is
// 3 to 5 % darker than the white areas) and even: an edge across it spreads it further.
constexpr double MIN_WHITE_SHARE = 0.965;
constexpr double MAX_WHITE_SPREAD = 6;
constexpr int WHITE_WINDOW_HALF = 4 * HALF;
constexpr int CLIPPED = 254;
// Half the white reference's square clipped: the white is lost; a pad's square a quarter
// clipped and as bright as the white beside it lies under a lamp's reflection.
constexpr double MAX_CLIPPED_SHARE = 0.5;

cv::Rect squareAround(cv::Point p) { return {p.x - HALF, p.y - HALF, SIDE, SIDE}; }

// The window as the pad reading filters the photo (a median of 3, then a 3 x 3 box), in the
// region's own channel order, alpha dropped. Filtered two pixels beyond the window so that its
// pixels are those of the whole filtered region.
cv::Mat filtered(const cv::Mat& region, const cv::Rect& window) {
  const cv::Rect inside(0, 0, region.cols, region.rows);
  const cv::Rect wider = cv::Rect(window.x - 2, window.y - 2, window.width + 4, window.height + 4) & inside;
  cv::Mat bgr, median, blurred;
  cv::cvtColor(region(wider), bgr, cv::COLOR_BGRA2BGR);
  cv::medianBlur(bgr, median, 3);
  cv::blur(median, blurred, cv::Size(3, 3));
  return blurred(window - wider.tl()).clone();
}

// Largest channel difference of every pixel from a colour.
cv::Mat distanceFrom(const cv::Mat& bgr, const cv::Scalar& colour) {
  cv::Mat difference;
  cv::absdiff(bgr, colour, difference);
  std::vector<cv::Mat> channels;
  cv::split(difference, channels);
  cv::Mat largest = cv::max(channels[0], channels[1]);
  return cv::max(largest, channels[2]);
}

// The colour of the brightest share of the window's pixels, by grey level.
cv::Scalar paperOf(const cv::Mat& bgr, double share) {
  cv::Mat grey;
  cv::cvtColor(bgr, grey, cv::COLOR_BGR2GRAY);
  int histogram[256] = {};
  for (int y = 0; y < grey.rows; ++y)
    for (int x = 0; x < grey.cols; ++x) ++histogram[grey.at<uchar>(y, x)];
  const double wanted = share * static_cast<double>(grey.total());
  int level = 0;
  for (double below = 0; level < 255 && below + histogram[level] < wanted; ++level) below += histogram[level];
  return cv::mean(bgr, grey >= level);
}

// The share of a square's pixels with a channel at the top of the scale.
double clippedShare(const cv::Mat& square) {
  return cv::countNonZero(distanceFrom(square, cv::Scalar::all(0)) >= CLIPPED) / static_cast<double>(square.total());
}

double greyOf(const cv::Scalar& bgr) { return 0.114 * bgr[0] + 0.587 * bgr[1] + 0.299 * bgr[2]; }

double largestChannel(const cv::Scalar& s) { return std::max({s[0], s[1], s[2]}); }

PadConfirmation failed(PadConfirmation::Finding finding, int point, double value, double limit) {
  PadConfirmation c;
  c.finding = finding;
  c.point = point;
  c.value = value;
  c.limit = limit;
  return c;
}

// Distance to the nearest other pad: the pitch of the row there.
double pitchAt(const std::vector<cv::Point>& pads, size_t i) {
  double nearest = 0;
  for (size_t j = 0; j < pads.size(); ++j) {
    if (j == i) continue;
    const double d = std::hypot(pads[j].x - pads[i].x, pads[j].y - pads[i].y);
    if (d > 0 && (nearest == 0 || d < nearest)) nearest = d;
  }
  return nearest;
}

int windowHalf(double pitch) { return std::max(MIN_WINDOW_HALF, static_cast<int>(WINDOW_SHARE_OF_PITCH * pitch)); }

PadConfirmation confirmPad(const cv::Mat& region, cv::Point centre, cv::Point2d along, int half, int index) {
  const cv::Rect inside(0, 0, region.cols, region.rows);
  const cv::Rect window = cv::Rect(centre.x - half, centre.y - half, 2 * half + 1, 2 * half + 1) & inside;
  const cv::Mat square = filtered(region, squareAround(centre));
  // A pad is darker than the white: a square of it clipped lies under a lamp's reflection.
  const double clipped = clippedShare(square);
  if (clipped > MAX_CLIPPED_SHARE / 2)
    return failed(PadConfirmation::Finding::Glare, index, clipped, MAX_CLIPPED_SHARE / 2);
  const cv::Scalar pad = cv::mean(square);
  // The paper's colour is a mean over many pixels: every other one of the window, unfiltered.
  cv::Mat sampled, sampledBgr;
  cv::resize(region(window), sampled, cv::Size(), 0.5, 0.5, cv::INTER_NEAREST);
  cv::cvtColor(sampled, sampledBgr, cv::COLOR_BGRA2BGR);
  const cv::Scalar paper = paperOf(sampledBgr, PAPER_SHARE);
  double contrast = 0;
  for (int c = 0; c < 3; ++c) contrast = std::max(contrast, std::fabs(paper[c] - pad[c]));
  if (contrast < MIN_PAD_CONTRAST) return failed(PadConfirmation::Finding::OnWhite, index, contrast, MIN_PAD_CONTRAST);

  // The square's pixels lie nearer the pad's colour than the white's.
  const double share = cv::countNonZero(distanceFrom(square, pad) < contrast / 2) / static_cast<double>(SIDE * SIDE);
  if (share < MIN_SHARE_ON_PAD) return failed(PadConfirmation::Finding::AcrossEdge, index, share, MIN_SHARE_ON_PAD);
  // A pad ends beyond the square: its edge is where the colour first goes halfway to the white
  // around the pads, or to the most different colour within the window that way where that is
  // nearer (the white beside it in a shadow). Across the row it ends inside the window on both
  // sides, where the desk, a mark or a stripe runs on; along it, a neighbour of a like colour may
  // meet it across a gap that blur has closed. Each way is read on the band of pixels it crosses.
  const cv::Point2d across(-along.y, along.x);
  for (const cv::Point2d& way : {across, -across, along, -along}) {
    const cv::Point end(cvRound(centre.x + half * way.x), cvRound(centre.y + half * way.y));
    const cv::Rect ray = cv::boundingRect(std::vector<cv::Point>{centre, end}) & window;
    const cv::Mat distance = distanceFrom(filtered(region, ray), pad);
    std::vector<double> profile;
    for (int reach = 1; reach <= half; ++reach) {
      const cv::Point p(cvRound(centre.x + reach * way.x) - ray.x, cvRound(centre.y + reach * way.y) - ray.y);
      if (p.x < 0 || p.y < 0 || p.x >= distance.cols || p.y >= distance.rows) break;
      profile.push_back(distance.at<uchar>(p));
    }
    const double most = profile.empty() ? 0 : *std::max_element(profile.begin(), profile.end());
    if (most < MIN_PAD_CONTRAST) {
      if (way == across || way == -across)
        return failed(PadConfirmation::Finding::Unbounded, index, most, MIN_PAD_CONTRAST);
      continue;
    }
    // Halfway to the white beside the pad, or to whatever differs less where a shadow falls.
    const double halfway = std::min(most, contrast) / 2;
    const auto crossing = std::find_if(profile.begin(), profile.end(), [&](double d) { return d >= halfway; });
    const int edge = static_cast<int>(crossing - profile.begin()) + 1;
    // The square reaches 4 pixels right of and below its centre, 5 left of and above it; the
    // edge's halfway pixel may lie half a pixel inside the pad.
    const int need = way.x + way.y > 0 ? HALF + 1 : HALF + 2;
    if (edge < need) return failed(PadConfirmation::Finding::AcrossEdge, index, edge, need);
  }
  return {};
}

PadConfirmation confirmWhite(const cv::Mat& region, cv::Point centre, int half, int index) {
  const cv::Rect inside(0, 0, region.cols, region.rows);
  const cv::Rect window = cv::Rect(centre.x - half, centre.y - half, 2 * half + 1, 2 * half + 1) & inside;
  const cv::Mat bgr = filtered(region, window);
  const cv::Mat square = bgr(squareAround(centre) - window.tl());
  const double clipped = clippedShare(square);
  if (clipped > MAX_CLIPPED_SHARE)
    return failed(PadConfirmation::Finding::WhiteClipped, index, clipped, MAX_CLIPPED_SHARE);
  cv::Scalar mean, spread;
  cv::meanStdDev(square, mean, spread);
  if (largestChannel(spread) > MAX_WHITE_SPREAD)
    return failed(PadConfirmation::Finding::WhiteUneven, index, largestChannel(spread), MAX_WHITE_SPREAD);
  const double brightest = greyOf(paperOf(bgr, 1 - (1 - PAPER_SHARE) / 2));
  const double share = brightest > 0 ? greyOf(mean) / brightest : 0;
  if (share < MIN_WHITE_SHARE) return failed(PadConfirmation::Finding::WhiteDim, index, share, MIN_WHITE_SHARE);
  return {};
}

}  // namespace

PadConfirmation PadConfirmation::Of(const cv::Mat& region, const std::vector<cv::Point>& points) {
  if (points.size() < 2) return {};
  const cv::Rect inside(0, 0, region.cols, region.rows);
  for (size_t i = 0; i < points.size(); ++i)
    if ((squareAround(points[i]) & inside) != squareAround(points[i]))
      return failed(Finding::Outside, static_cast<int>(i), 0, 0);
  const std::vector<cv::Point> pads(points.begin(), points.end() - 1);
  // The row's direction, from its first pad to its last; a single pad's row runs along x.
  cv::Point2d along(1, 0);
  const cv::Point2d span = cv::Point2d(pads.back() - pads.front());
  if (std::hypot(span.x, span.y) > 0) along = span / std::hypot(span.x, span.y);
  double pitchSum = 0;
  for (size_t i = 0; i < pads.size(); ++i) {
    const double pitch = pitchAt(pads, i);
    pitchSum += pitch;
    const PadConfirmation c = confirmPad(region, pads[i], along, windowHalf(pitch), static_cast<int>(i));
    if (!c.Confirmed()) return c;
  }
  // The white beside the reference: near enough that light falling off across the card changes
  // it little, far enough to reach past an edge the square lies on.
  const int whiteHalf = std::min(windowHalf(pitchSum / pads.size()), WHITE_WINDOW_HALF);
  return confirmWhite(region, points.back(), whiteHalf, static_cast<int>(pads.size()));
}
