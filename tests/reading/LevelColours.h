// The renderer's level colours (tools/render/LevelColours.h) for a grey white, as a list: what
// the agreement sweep paints.
#pragma once

#include <opencv2/core.hpp>

#include <vector>

struct LevelColour {
  int item = 0;
  int level = 0;
  cv::Vec3b bgr;  // as read once balanced against a white of grey `white`
};

// For every item and level that has such colours, the one nearest the level's model colour,
// graded against a uniform grey white reference of value `white`.
std::vector<LevelColour> RobustLevelColours(int white);
