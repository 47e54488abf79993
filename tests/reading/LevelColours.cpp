#include "LevelColours.h"

#include "calc/ModelArray.h"
#include "tools/render/LevelColours.h"

std::vector<LevelColour> RobustLevelColours(int white) {
  const LevelColours& found = LevelColours::For(cv::Scalar(white, white, white));
  std::vector<LevelColour> colours;
  for (int item = 0; item < zelmar::ITEM_COUNT; ++item)
    for (int level : found.LevelsOf(item)) {
      const cv::Scalar c = *found.Of(item, level);
      colours.push_back(
          {item, level,
           cv::Vec3b(cv::saturate_cast<uchar>(c[0]), cv::saturate_cast<uchar>(c[1]), cv::saturate_cast<uchar>(c[2]))});
    }
  return colours;
}
