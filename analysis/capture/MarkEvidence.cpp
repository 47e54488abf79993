#include "analysis/capture/MarkEvidence.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/core/CardArea.h"

namespace {

// Printed mark inks are far more saturated than pads, paper or a desk under any light.
constexpr int MIN_SATURATION = 80;
constexpr int MIN_VALUE = 25;  // a mark under a shadow that takes 0.8 of the light keeps about 30
// A blob smaller than this share of the region is print noise or a pad edge.
constexpr double MIN_BLOB_SHARE = 0.00005;
constexpr int MIN_BLOB_PIXELS = 6;
constexpr double MIN_SHARE_OF_LARGEST = 0.005;
// Grain and compression over a dark desk leave saturated threads along the region's edge; a mark
// the edge cuts off keeps more of its size.
constexpr double MIN_SHARE_OF_LARGEST_AT_EDGE = 0.05;
constexpr int EDGE_BAND = 4;  // working pixels
// A mark turned by 45 degrees and cut by the edge spans at most its diagonal along it.
constexpr double MAX_CUT_MARK_LENGTH = 1.5;
constexpr int MIN_THREAD_ELONGATION = 4;  // a thread runs at least this many times its thickness

enum Hue { RED = 1, YELLOW = 2, GREEN = 4, BLUE = 8, ANY = RED | YELLOW | GREEN | BLUE };

// Every hue belongs to a class: light, compression and the mixing of a thin mark with the paper
// move a mark's mean hue by several degrees.
int hueClass(int hue) {
  if (hue <= 14 || hue >= 160) return RED;
  if (hue <= 35) return YELLOW;
  if (hue <= 90) return GREEN;
  return BLUE;
}

MarkEvidence::HueClass classIndex(int hue) {
  switch (hueClass(hue)) {
    case RED: return MarkEvidence::RED_HUES;
    case YELLOW: return MarkEvidence::YELLOW_HUES;
    case GREEN: return MarkEvidence::GREEN_HUES;
    default: return MarkEvidence::BLUE_HUES;
  }
}

// The mark hues of each request type.
int familyHues(PaperType paperType) {
  switch (paperType) {
    case PAPER_DRY_CHEMISTRY: return GREEN | RED | BLUE;
    case PAPER_GOLD_GREEN: return GREEN;
    case PAPER_GOLD_YELLOW: return YELLOW;
    case PAPER_GOLD_BLUE_REQUEST: return BLUE;
    default: return ANY;
  }
}

}  // namespace

MarkEvidence MarkEvidence::Find(const cv::Mat& hsv, PaperType paperType, const cv::Mat& bgr) {
  cv::Mat saturated;
  cv::inRange(hsv, cv::Scalar(0, MIN_SATURATION, MIN_VALUE), cv::Scalar(180, 256, 256), saturated);
  cv::Mat card;
  if (!bgr.empty()) {
    cv::Mat saturation;
    cv::extractChannel(hsv, saturation, 1);
    card = CardAreaBesideTable(bgr, saturation, saturated);
  }
  if (!card.empty()) {
    MarkEvidence onCard = inMask(hsv, paperType, saturated & card, false);
    if (onCard.boxes.size() >= 2) return onCard;
  }
  // A shadow can make part of the card look like the table: a mark there is not lost.
  return inMask(hsv, paperType, saturated, !card.empty());
}

MarkEvidence MarkEvidence::inMask(const cv::Mat& hsv, PaperType paperType, const cv::Mat& saturated, bool tableShows) {
  MarkEvidence evidence;
  cv::Mat labels, stats, centroids;
  const int count = cv::connectedComponentsWithStats(saturated, labels, stats, centroids, 8, CV_32S);
  const int minArea = std::max(MIN_BLOB_PIXELS, static_cast<int>(MIN_BLOB_SHARE * hsv.total()));
  const int wanted = familyHues(paperType);

  const auto boxOf = [&](int label) {
    return cv::Rect(stats.at<int>(label, cv::CC_STAT_LEFT), stats.at<int>(label, cv::CC_STAT_TOP),
                    stats.at<int>(label, cv::CC_STAT_WIDTH), stats.at<int>(label, cv::CC_STAT_HEIGHT));
  };

  std::vector<int> kept;
  std::vector<int> classOf(count, 0);  // hue class of each blob large enough to be a mark
  for (int label = 1; label < count; ++label) {
    if (stats.at<int>(label, cv::CC_STAT_AREA) < minArea) continue;
    const cv::Rect box = boxOf(label);
    const cv::Mat blob = labels(box) == label;
    const int hue = static_cast<int>(cv::mean(hsv(box), blob)[0]);
    // Any hue for a request of any family or the eleven-pad card, whose colour-blob marks
    // merge at the working size into blobs of mixed hue.
    classOf[label] = hueClass(hue);
    if (wanted == ANY || (classOf[label] & wanted)) kept.push_back(label);
  }
  std::sort(kept.begin(), kept.end(),
            [&](int a, int b) { return stats.at<int>(a, cv::CC_STAT_AREA) > stats.at<int>(b, cv::CC_STAT_AREA); });

  // Specks of noise or compression on a coloured desk are far smaller than any mark. Along the
  // region's edge they also run as thin threads longer than any mark, which a mark the edge cuts
  // off never is; marks are measured by the largest blob clear of the edge.
  const auto edgeDistance = [&](const cv::Rect& box) {
    return std::min({box.x, box.y, hsv.cols - box.br().x, hsv.rows - box.br().y});
  };
  const auto atEdge = [&](const cv::Rect& box) { return edgeDistance(box) <= EDGE_BAND; };
  if (!kept.empty()) {
    const auto inside = std::find_if(kept.begin(), kept.end(), [&](int label) { return !atEdge(boxOf(label)); });
    const bool anyInside = inside != kept.end();
    // Where the table shows as saturated as the marks and the card's area was lost to a shadow,
    // two blobs clear of the region's edge are the marks and the table's at the edge are none.
    const bool twoInside =
        tableShows && std::count_if(kept.begin(), kept.end(), [&](int label) { return !atEdge(boxOf(label)); }) >= 2;
    const int reference = anyInside ? *inside : kept.front();
    const int largest = stats.at<int>(reference, cv::CC_STAT_AREA);
    const int longestMark = std::max(boxOf(reference).width, boxOf(reference).height);
    const auto speck = [&](int label) {
      const int area = stats.at<int>(label, cv::CC_STAT_AREA);
      const cv::Rect box = boxOf(label);
      if (!atEdge(box)) return area < MIN_SHARE_OF_LARGEST * largest;
      if (twoInside) return true;
      const int longSide = std::max(box.width, box.height), shortSide = std::min(box.width, box.height);
      const bool elongated = shortSide * MIN_THREAD_ELONGATION < longSide;
      // A blob near the edge that does not touch it is no mark the edge cuts: whole, a mark is
      // never that thin.
      const bool thread =
          elongated && (edgeDistance(box) > 0 || (anyInside && longSide > MAX_CUT_MARK_LENGTH * longestMark));
      // A family of known inks prints both marks of a strip in one of them.
      const bool otherInk = anyInside && wanted != ANY && classOf[label] != classOf[reference];
      return thread || otherInk || area < MIN_SHARE_OF_LARGEST_AT_EDGE * largest;
    };
    kept.erase(std::remove_if(kept.begin(), kept.end(), speck), kept.end());
  }

  evidence.mask = cv::Mat::zeros(hsv.size(), CV_8U);
  std::array<int, HUE_CLASSES> perClass{};
  for (int label : kept) {
    const cv::Rect box = boxOf(label);
    evidence.boxes.push_back(box);
    evidence.mask(box).setTo(255, labels(box) == label);
    // Per pixel: a blob of bars of several inks averages to a hue none of them has.
    for (int y = box.y; y < box.br().y; ++y)
      for (int x = box.x; x < box.br().x; ++x)
        if (labels.at<int>(y, x) == label) ++perClass[classIndex(hsv.at<cv::Vec3b>(y, x)[0])];
  }
  if (kept.empty()) return evidence;
  const double markPixels = perClass[0] + perClass[1] + perClass[2] + perClass[3];
  for (int i = 0; i < HUE_CLASSES; ++i) evidence.hueShares[i] = perClass[i] / markPixels;

  // The marks lie along the strip, so their pixels spread most along its axis.
  const cv::Moments m = cv::moments(evidence.mask, true);
  const double axis = 0.5 * std::atan2(2 * m.mu11, m.mu20 - m.mu02);
  evidence.axisDegrees = -axis * 180 / CV_PI;
  evidence.centre = cv::Point2d(m.m10 / m.m00, m.m01 / m.m00);
  evidence.direction = cv::Point2d(std::cos(axis), std::sin(axis));
  const double c = std::cos(axis), s = std::sin(axis);
  double lo = std::numeric_limits<double>::max(), hi = std::numeric_limits<double>::lowest();
  double margin = std::numeric_limits<double>::max();
  for (const cv::Rect& box : evidence.boxes) {
    for (const cv::Point corner :
         {box.tl(), box.br(), cv::Point(box.x, box.y + box.height), cv::Point(box.x + box.width, box.y)}) {
      const double along = corner.x * c + corner.y * s;
      lo = std::min(lo, along);
      hi = std::max(hi, along);
    }
    margin = std::min(margin, static_cast<double>(edgeDistance(box)));
  }
  evidence.span = hi - lo;
  const double centreAlong = evidence.centre.x * c + evidence.centre.y * s;
  evidence.from = lo - centreAlong;
  evidence.to = hi - centreAlong;
  evidence.largest = std::max(evidence.boxes[0].width, evidence.boxes[0].height);
  evidence.edgeMargin = margin;
  return evidence;
}
