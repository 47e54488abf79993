#include "analysis/capture/CardOutline.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

#include "analysis/capture/PlaneTurn.h"

namespace {

// A card must cover this share of the region to be taken for one.
constexpr double MIN_CARD_SHARE = 0.05;

constexpr int SIDE_SAMPLES = 16;
constexpr double STEP_REACH = 2;  // pixels to either side of a side
constexpr int SIDE_SEARCH = 8;    // pixels the card's edge may lie off a side
constexpr int FRAME_REACH = 4;    // pixels from the image's edge a corner on the frame may lie: a sliver of desk
// The weakest side of a card steps at least this share of the strongest: light falling off to
// 3:1 across the card still leaves a third.
constexpr double MIN_STEP_SHARE = 0.25;

double length(cv::Point a, cv::Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// A side both of whose ends lie on one edge of the image is the frame's, not the card's.
bool alongFrame(cv::Point a, cv::Point b, cv::Size image) {
  const auto onLeft = [](cv::Point p) { return p.x <= FRAME_REACH; };
  const auto onTop = [](cv::Point p) { return p.y <= FRAME_REACH; };
  const auto onRight = [&](cv::Point p) { return p.x >= image.width - 1 - FRAME_REACH; };
  const auto onBottom = [&](cv::Point p) { return p.y >= image.height - 1 - FRAME_REACH; };
  return (onLeft(a) && onLeft(b)) || (onTop(a) && onTop(b)) || (onRight(a) && onRight(b)) ||
         (onBottom(a) && onBottom(b));
}

// Median over the middle half of the side a-b of the sharpest step in grey level across it,
// inside (towards centre) minus outside, within a few pixels of the side: the corners of the
// simplified outline may lie off the card's own.
double stepAcross(const cv::Mat& gray, cv::Point a, cv::Point b, cv::Point2d centre) {
  const double sideLength = length(a, b);
  if (sideLength <= 0) return 0;
  const cv::Point2d along(b.x - a.x, b.y - a.y);
  cv::Point2d normal(-along.y / sideLength, along.x / sideLength);
  const cv::Point2d middle = 0.5 * (cv::Point2d(a) + cv::Point2d(b));
  if (normal.dot(centre - middle) < 0) normal = -normal;
  const cv::Rect image(0, 0, gray.cols, gray.rows);
  std::vector<double> steps;
  for (int i = 0; i <= SIDE_SAMPLES; ++i) {
    const cv::Point2d p = cv::Point2d(a) + along * (0.25 + 0.5 * i / SIDE_SAMPLES);
    double sharpest = 0;
    bool measured = false;
    for (int offset = -SIDE_SEARCH; offset <= SIDE_SEARCH; ++offset) {
      const cv::Point2d q = p + offset * normal;
      const cv::Point inside(cvRound(q.x + STEP_REACH * normal.x), cvRound(q.y + STEP_REACH * normal.y));
      const cv::Point outside(cvRound(q.x - STEP_REACH * normal.x), cvRound(q.y - STEP_REACH * normal.y));
      if (!image.contains(inside) || !image.contains(outside)) continue;
      sharpest = std::max(sharpest, static_cast<double>(gray.at<uchar>(inside) - gray.at<uchar>(outside)));
      measured = true;
    }
    if (measured) steps.push_back(sharpest);
  }
  if (steps.empty()) return 0;
  std::nth_element(steps.begin(), steps.begin() + steps.size() / 2, steps.end());
  return steps[steps.size() / 2];
}

// The card's own sides step sharply from paper to desk; where uneven light cuts the bright shape
// short, its side only fades.
bool sidesAreCardEdges(const cv::Mat& gray, const std::vector<cv::Point>& corners) {
  cv::Point2d centre(0, 0);
  for (const cv::Point& c : corners) centre += cv::Point2d(c) / static_cast<double>(corners.size());
  std::vector<double> steps;
  for (size_t i = 0; i < corners.size(); ++i)
    steps.push_back(stepAcross(gray, corners[i], corners[(i + 1) % corners.size()], centre));
  const auto [weakest, strongest] = std::minmax_element(steps.begin(), steps.end());
  return *weakest >= MIN_STEP_SHARE * *strongest;
}

}  // namespace

CardOutline CardOutline::Find(const cv::Mat& gray, cv::Point near, const std::vector<cv::Rect>& marks,
                              double focalPixels) {
  CardOutline card;
  cv::Mat bright;
  cv::threshold(gray, bright, 0, 255, cv::THRESH_BINARY | cv::THRESH_OTSU);
  std::vector<std::vector<cv::Point>> contours;
  cv::findContours(bright, contours, cv::RETR_EXTERNAL, cv::CHAIN_APPROX_SIMPLE);
  int best = -1;
  double bestArea = MIN_CARD_SHARE * gray.total();
  for (size_t i = 0; i < contours.size(); ++i) {
    const double area = cv::contourArea(contours[i]);
    if (area > bestArea && cv::pointPolygonTest(contours[i], near, false) >= 0) {
      best = static_cast<int>(i);
      bestArea = area;
    }
  }
  if (best < 0) {
    card.mask = cv::Mat(gray.size(), CV_8U, cv::Scalar(255));
    return card;
  }
  card.mask = cv::Mat::zeros(gray.size(), CV_8U);
  cv::drawContours(card.mask, contours, best, cv::Scalar(255), cv::FILLED);
  // A shadow or a dim corner cuts the bright shape short of the card: its sides then tell
  // nothing of the camera's angle, and a mark lies outside it.
  for (const cv::Rect& mark : marks) {
    const cv::Point centre(mark.x + mark.width / 2, mark.y + mark.height / 2);
    if (cv::pointPolygonTest(contours[best], centre, false) < 0) return card;
  }

  std::vector<cv::Point> corners;
  cv::approxPolyDP(contours[best], corners, 0.02 * cv::arcLength(contours[best], true), true);
  if (corners.size() != 4) return card;
  // A card the region's frame cuts (a strip framed tightly) has parts of the frame for sides.
  const cv::Rect box = cv::boundingRect(contours[best]);
  const bool clearOfFrame = box.x > 0 && box.y > 0 && box.br().x < gray.cols && box.br().y < gray.rows;
  if (clearOfFrame && !sidesAreCardEdges(gray, corners)) return card;
  const double side[4] = {length(corners[0], corners[1]), length(corners[1], corners[2]),
                          length(corners[2], corners[3]), length(corners[3], corners[0])};
  // Sides that converge only because the frame cuts the card tell nothing of the camera: a turn
  // is read between two sides of the card's own.
  const auto framed = [&](int i) { return alongFrame(corners[i], corners[(i + 1) % 4], gray.size()); };
  const double pitch =
      framed(1) || framed(3) ? 0 : PlaneTurnDegrees(side[0], side[2], 0.5 * (side[1] + side[3]), focalPixels);
  const double yaw =
      framed(0) || framed(2) ? 0 : PlaneTurnDegrees(side[1], side[3], 0.5 * (side[0] + side[2]), focalPixels);
  card.perspectiveDegrees = std::max(pitch, yaw);
  return card;
}
