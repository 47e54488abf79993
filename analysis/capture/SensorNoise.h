// Grain of the sensor, which a phone shows in dim light: the spread of a second-difference
// filter over a patch at full resolution, robust to the few edges in it (a median).
#pragma once

#include <opencv2/core.hpp>

class SensorNoise {
 public:
  // region: 8-bit RGBA at photo resolution; centre: a point of the card there. Standard
  // deviation of the grey level's noise, 0..255.
  static double Sigma(const cv::Mat& region, cv::Point centre);
};
