// The light on the card around a mark: the ring around its box, without saturated blobs.
#include <gtest/gtest.h>

#include "analysis/elevenpad/MarkLight.h"

TEST(ElevenPadMarkLight, TheCardAroundTheBoxWithoutTheMask) {
  // Paper of brightness 200 (its largest channel), a dark mark inside the box.
  cv::Mat card(60, 100, CV_8UC3, cv::Scalar(150, 200, 120));
  const cv::Rect box(40, 20, 20, 10);
  card(box).setTo(cv::Scalar(10, 30, 20));
  cv::Mat mask = cv::Mat::zeros(card.size(), CV_8UC1);
  EXPECT_DOUBLE_EQ(LightAround(card, mask, box, 4), 200);

  // A saturated pad in the ring, set in the mask, counts nothing.
  card(cv::Rect(30, 20, 8, 10)).setTo(cv::Scalar(0, 0, 90));
  mask(cv::Rect(30, 20, 8, 10)).setTo(255);
  EXPECT_DOUBLE_EQ(LightAround(card, mask, box, 4), 200);

  // Light falling off across the ring: its mean. Left of x = 50 the card is half as bright.
  mask.setTo(0);
  card.colRange(0, 50).setTo(cv::Scalar(75, 100, 60));
  card(box).setTo(cv::Scalar(10, 30, 20));
  EXPECT_DOUBLE_EQ(LightAround(card, mask, box, 4), 150);

  // At the image's edge only the ring's pixels on the image count; none at all gives 0.
  const cv::Rect corner(0, 0, 10, 10);
  EXPECT_DOUBLE_EQ(LightAround(card, mask, corner, 2), 100);
  EXPECT_DOUBLE_EQ(LightAround(card, mask, cv::Rect(0, 0, 100, 60), 3), 0);
}
