#include "analysis/drychem/MarkSearchArea.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <vector>

#include "analysis/core/ImageLibCompat.h"
#include "analysis/core/MaskedHistogram.h"

namespace {

// The lit paper's darkest pixels that count: below this share of them, noise.
constexpr double DARKEST_SHARE = 0.05;
// Beyond the 2 pixels CardArea keeps inside the card's outline.
constexpr int OUTLINE_REACH = 3;

// The plane's pixels under the mask, in one row (a single 0 when none).
cv::Mat pixelsUnder(const cv::Mat& plane, const cv::Mat& mask) {
  cv::Mat pixels(1, std::max(1, cv::countNonZero(mask)), CV_8UC1, cv::Scalar(0));
  uchar* next = pixels.ptr<uchar>(0);
  for (int y = 0; y < plane.rows; ++y) {
    const uchar* p = plane.ptr<uchar>(y);
    const uchar* m = mask.ptr<uchar>(y);
    for (int x = 0; x < plane.cols; ++x)
      if (m[x]) *next++ = p[x];
  }
  return pixels;
}

// The value that share of the plane's pixels under the mask lie below, as the pixel at that
// rank of them sorted (0 when there are none).
int shareUnder(const cv::Mat& plane, const cv::Mat& mask, double share) {
  const MaskedHistogram histogram(plane, mask);
  if (histogram.Total() == 0) return 0;
  return histogram.ValueAbove(static_cast<int>(share * static_cast<double>(histogram.Total() - 1)));
}

}  // namespace

double OtsuLevelUnder(const cv::Mat& plane, const cv::Mat& mask) {
  cv::Mat unused;
  return cv::threshold(pixelsUnder(plane, mask), unused, 0, 255, cv::THRESH_BINARY | cv::THRESH_OTSU);
}

cv::Mat CardWithShade(const cv::Mat& card, const cv::Mat& bgr, const cv::Mat& saturation, double markLevel) {
  std::vector<cv::Mat> channels;
  cv::split(bgr, channels);
  const cv::Mat value = cv::max(channels[0], cv::max(channels[1], channels[2]));
  const cv::Mat litPaper = card & (saturation <= markLevel);
  const int paperSaturation = shareUnder(saturation, litPaper, 0.5);
  const int litDarkest = shareUnder(value, litPaper, DARKEST_SHARE);
  // CardArea keeps a little inside the card's outline, where the card's paper in a shadow may
  // begin: paper within that reach joins however it is lit.
  cv::Mat reach;
  cv::dilate(card, reach,
             cv::getStructuringElement(cv::MORPH_RECT, cv::Size(2 * OUTLINE_REACH + 1, 2 * OUTLINE_REACH + 1)));
  const cv::Mat pale = saturation <= (paperSaturation + markLevel) / 2;
  cv::Mat paper = card | (pale & ((value < litDarkest) | reach));

  // The parts joined to the card's bright paper.
  cv::Mat labels;
  const int count = cv::connectedComponents(paper, labels, 8, CV_32S);
  std::vector<uchar> joins(static_cast<size_t>(count), 0);
  for (int y = 0; y < card.rows; ++y) {
    const uchar* c = card.ptr<uchar>(y);
    const int* l = labels.ptr<int>(y);
    for (int x = 0; x < card.cols; ++x)
      if (c[x]) joins[static_cast<size_t>(l[x])] = 255;
  }
  joins[0] = 0;
  for (int y = 0; y < paper.rows; ++y) {
    uchar* p = paper.ptr<uchar>(y);
    const int* l = labels.ptr<int>(y);
    for (int x = 0; x < paper.cols; ++x) p[x] = joins[static_cast<size_t>(l[x])];
  }
  // With the marks and pads it surrounds: its outlines, filled.
  std::vector<std::vector<cv::Point>> outlines;
  std::vector<cv::Vec4i> hierarchy;
  compat::findContours(paper, outlines, hierarchy, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);
  cv::Mat area(card.size(), CV_8UC1, cv::Scalar(0));
  cv::drawContours(area, outlines, -1, cv::Scalar(255), cv::FILLED);
  return area;
}
