// Pad colours with known results: for a card whose white reference is printed in a given colour,
// the colour of each item's level that NewCal grades as that level when the pad is read flat
// under neutral light, as the reading chain reads it (filtered, balanced against the white).
#pragma once

#include <opencv2/core.hpp>

#include <cstdint>
#include <optional>
#include <vector>

class LevelColours {
 public:
  // Every colour within this of a level's colour in B, G and R grades as the same level: room
  // for a camera's noise and the printer's spread.
  static constexpr int MARGIN = 6;

  // Searches every item's levels against a white printed in `white` (blue, green, red).
  explicit LevelColours(const cv::Scalar& white);

  // The colours of a white, searched once per process.
  static const LevelColours& For(const cv::Scalar& white);

  // Blue, green, red of the level: of the colours whose whole margin grades as the level, the
  // one nearest the level's model colour (the main model's B, G and R ratios times the white);
  // nothing when no colour of the level is graded so robustly (a level NewCal never gives, or
  // one squeezed between its neighbours).
  std::optional<cv::Scalar> Of(int item, int level) const;

  // The levels of the item that have a colour, lowest first.
  std::vector<int> LevelsOf(int item) const;

  // The levels NewCal grades flat pads of these colours (blue, green, red) as, for the item.
  std::vector<int> Grade(int item, const std::vector<cv::Vec3b>& colours) const;

  const cv::Scalar& White() const { return white_; }

 private:
  // Of the robust lattice points (`centres`) and the target itself, the nearest to the target
  // whose margin grades as the level.
  std::optional<cv::Scalar> nearestRobust(int item, int level, const cv::Vec3d& target,
                                          const std::vector<uint8_t>& centres) const;

  cv::Scalar white_;
  std::vector<std::vector<std::optional<cv::Scalar>>> colours_;  // by item, then level
};
