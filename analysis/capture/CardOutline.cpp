#include "analysis/capture/CardOutline.h"

#include <opencv2/imgproc.hpp>

#include <vector>

namespace {

// A card must cover this share of the region to be taken for one.
constexpr double MIN_CARD_SHARE = 0.05;

}  // namespace

CardOutline CardOutline::Find(const cv::Mat& gray, cv::Point near) {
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
  return card;
}
