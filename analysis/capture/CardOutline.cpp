#include "analysis/capture/CardOutline.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A card must cover this share of the region to be taken for one.
constexpr double MIN_CARD_SHARE = 0.05;

double length(cv::Point a, cv::Point b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Opposite sides a and b at distance apart: a plane turned by angle t about the axis parallel
// to them sees them in the ratio 1 + (apart / focal) sin t.
double turnDegrees(double a, double b, double apart, double focalPixels) {
  if (std::min(a, b) <= 0 || apart <= 0) return 0;
  const double sine = (std::max(a, b) / std::min(a, b) - 1) * focalPixels / apart;
  return std::asin(std::min(1.0, sine)) * 180 / CV_PI;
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
  const double side[4] = {length(corners[0], corners[1]), length(corners[1], corners[2]),
                          length(corners[2], corners[3]), length(corners[3], corners[0])};
  const double pitch = turnDegrees(side[0], side[2], 0.5 * (side[1] + side[3]), focalPixels);
  const double yaw = turnDegrees(side[1], side[3], 0.5 * (side[0] + side[2]), focalPixels);
  card.perspectiveDegrees = std::max(pitch, yaw);
  return card;
}
