#include "LevelColours.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/reading/ColourFeatures.h"
#include "calc/ColourModels.h"
#include "calc/ExtendedGrading.h"
#include "calc/MainModel.h"
#include "calc/ModelArray.h"

namespace {

constexpr int STEP = 3, LOW = 12, COUNT = (255 - LOW) / STEP + 1;
constexpr int REACH = 6 / STEP;  // +-6 in each channel

int channel(int index) { return LOW + index * STEP; }

ColourFeatureVector featuresOf(int b, int g, int r) {
  const cv::Mat square(2, 2, CV_8UC3, cv::Scalar(r, g, b));
  return FeaturesOfSquare(square);
}

}  // namespace

std::vector<LevelColour> RobustLevelColours(int white) {
  const ColourFeatureVector w = featuresOf(white, white, white);
  std::vector<ColourFeatureVector> features(static_cast<size_t>(COUNT) * COUNT * COUNT);
  auto at = [](int b, int g, int r) { return (static_cast<size_t>(b) * COUNT + g) * COUNT + r; };
  for (int b = 0; b < COUNT; ++b)
    for (int g = 0; g < COUNT; ++g)
      for (int r = 0; r < COUNT; ++r) features[at(b, g, r)] = featuresOf(channel(b), channel(g), channel(r));
  std::vector<LevelColour> colours;
  std::vector<signed char> levels(features.size());
  for (int item = 0; item < zelmar::ITEM_COUNT; ++item) {
    for (size_t i = 0; i < features.size(); ++i) {
      double input[zelmar::NEWCAL_INPUT_SIZE];
      std::copy(features[i].begin(), features[i].end(), input);
      std::copy(w.begin(), w.end(), input + zelmar::FEATURE_COUNT);
      levels[i] = static_cast<signed char>(zelmar::gradePadExtended(input, item));
    }
    for (int level = 0; level < zelmar::mainModelLevels(item); ++level) {
      const zelmar::ModelArray model(getmodevalue8(item, level));
      double best = std::numeric_limits<double>::max();
      LevelColour found{item, level, {}};
      for (int b = REACH; b < COUNT - REACH; ++b)
        for (int g = REACH; g < COUNT - REACH; ++g)
          for (int r = REACH; r < COUNT - REACH; ++r) {
            if (levels[at(b, g, r)] != level) continue;
            bool robust = true;
            for (int db = -REACH; db <= REACH && robust; ++db)
              for (int dg = -REACH; dg <= REACH && robust; ++dg)
                for (int dr = -REACH; dr <= REACH && robust; ++dr) robust = levels[at(b + db, g + dg, r + dr)] == level;
            if (!robust) continue;
            const double d =
                std::hypot(channel(b) - model[0] * white, channel(g) - model[1] * white, channel(r) - model[2] * white);
            if (d < best) {
              best = d;
              found.bgr = cv::Vec3b(channel(b), channel(g), channel(r));
            }
          }
      if (best < std::numeric_limits<double>::max()) colours.push_back(found);
    }
  }
  return colours;
}
