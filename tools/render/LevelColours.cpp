#include "tools/render/LevelColours.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "analysis/reading/ColourFeatures.h"
#include "analysis/reading/PadSquare.h"
#include "calc/ColourModels.h"
#include "calc/ExtendedGrading.h"
#include "calc/MainModel.h"

namespace {

// The search grades a lattice of colours first: its spacing divides the margin, so that a
// lattice point's margin ends on lattice points.
constexpr int STEP = 3;
constexpr int SIDE = 255 / STEP + 1;
constexpr size_t LATTICE_POINTS = size_t{SIDE} * SIDE * SIDE;
constexpr int REACH = LevelColours::MARGIN / STEP;

// Features of flat pads as the reading chain reads them: the squares of a flat pad are uniform,
// so their means and hue mode are the one colour's own conversions, and a column of colours is
// converted at once. The white comes last, balanced like the pads.
std::vector<ColourFeatureVector> flatFeatures(const std::vector<cv::Vec3b>& colours, const cv::Scalar& white) {
  cv::Mat rgb(static_cast<int>(colours.size()) + 1, 1, CV_8UC3);
  for (size_t i = 0; i < colours.size(); ++i)
    rgb.at<cv::Vec3b>(static_cast<int>(i)) = {colours[i][2], colours[i][1], colours[i][0]};
  rgb.at<cv::Vec3b>(rgb.rows - 1) = {cv::saturate_cast<uchar>(white[2]), cv::saturate_cast<uchar>(white[1]),
                                     cv::saturate_cast<uchar>(white[0])};
  BalanceTowardsGrey(rgb, cv::Scalar(white[2], white[1], white[0]));
  cv::Mat hsv, lab, luv;
  cv::cvtColor(rgb, hsv, cv::COLOR_RGB2HSV_FULL);
  cv::cvtColor(rgb, lab, cv::COLOR_RGB2Lab);
  cv::cvtColor(rgb, luv, cv::COLOR_RGB2Luv);
  std::vector<ColourFeatureVector> features(static_cast<size_t>(rgb.rows));
  for (int i = 0; i < rgb.rows; ++i) {
    const cv::Vec3b c = rgb.at<cv::Vec3b>(i), h = hsv.at<cv::Vec3b>(i), l = lab.at<cv::Vec3b>(i),
                    u = luv.at<cv::Vec3b>(i);
    features[static_cast<size_t>(i)] = {double(c[2]), double(c[1]), double(c[0]), double(h[0]),
                                        double(h[1]), double(h[2]), double(l[0]), double(l[1]),
                                        double(l[2]), double(u[1]), double(u[2])};
  }
  return features;
}

int gradeAgainst(const ColourFeatureVector& pad, const ColourFeatureVector& white, int item) {
  double input[zelmar::NEWCAL_INPUT_SIZE];
  std::copy(pad.begin(), pad.end(), input);
  std::copy(white.begin(), white.end(), input + zelmar::FEATURE_COUNT);
  return zelmar::gradePadExtended(input, item);
}

// Lattice points whose whole margin, inside the colour range, is marked: the mark eroded along
// each axis in turn.
std::vector<uint8_t> robust(std::vector<uint8_t> marked) {
  for (const size_t stride : {size_t{SIDE} * SIDE, size_t{SIDE}, size_t{1}}) {
    std::vector<uint8_t> eroded(marked.size(), 0);
    for (size_t outer = 0; outer < LATTICE_POINTS / (SIDE * stride); ++outer)
      for (size_t inner = 0; inner < stride; ++inner) {
        const size_t base = outer * SIDE * stride + inner;
        int run = 0;  // marked points in a row up to here
        for (size_t along = 0; along < SIDE; ++along) {
          run = marked[base + along * stride] ? run + 1 : 0;
          // A run as long as the margin both ways ends its middle's reach here.
          if (run > 2 * REACH) eroded[base + (along - REACH) * stride] = 1;
        }
      }
    marked.swap(eroded);
  }
  return marked;
}

// The lattice graded for every item.
std::vector<std::vector<uint8_t>> gradeLattice(const cv::Scalar& white) {
  std::vector<std::vector<uint8_t>> levels(zelmar::ITEM_COUNT, std::vector<uint8_t>(LATTICE_POINTS));
  std::vector<cv::Vec3b> slab;
  for (int b = 0; b < SIDE; ++b) {
    slab.clear();
    slab.reserve(size_t{SIDE} * SIDE);
    for (int g = 0; g < SIDE; ++g)
      for (int r = 0; r < SIDE; ++r) slab.emplace_back(b * STEP, g * STEP, r * STEP);
    const std::vector<ColourFeatureVector> features = flatFeatures(slab, white);
    for (int item = 0; item < zelmar::ITEM_COUNT; ++item)
      for (size_t i = 0; i < slab.size(); ++i)
        levels[static_cast<size_t>(item)][static_cast<size_t>(b) * slab.size() + i] =
            static_cast<uint8_t>(gradeAgainst(features[i], features.back(), item));
  }
  return levels;
}

std::vector<cv::Vec3b> marginOf(const cv::Vec3i& centre) {
  std::vector<cv::Vec3b> colours;
  colours.reserve(size_t{2 * LevelColours::MARGIN + 1} * (2 * LevelColours::MARGIN + 1) *
                  (2 * LevelColours::MARGIN + 1));
  for (int db = -LevelColours::MARGIN; db <= LevelColours::MARGIN; ++db)
    for (int dg = -LevelColours::MARGIN; dg <= LevelColours::MARGIN; ++dg)
      for (int dr = -LevelColours::MARGIN; dr <= LevelColours::MARGIN; ++dr)
        colours.emplace_back(cv::saturate_cast<uchar>(centre[0] + db), cv::saturate_cast<uchar>(centre[1] + dg),
                             cv::saturate_cast<uchar>(centre[2] + dr));
  return colours;
}

bool insideRange(const cv::Vec3i& c) {
  for (int k = 0; k < 3; ++k)
    if (c[k] < LevelColours::MARGIN || c[k] > 255 - LevelColours::MARGIN) return false;
  return true;
}

}  // namespace

LevelColours::LevelColours(const cv::Scalar& white) : white_(white) {
  const std::vector<std::vector<uint8_t>> lattice = gradeLattice(white);
  for (int item = 0; item < zelmar::ITEM_COUNT; ++item) {
    colours_.emplace_back();
    const std::vector<uint8_t>& graded = lattice[static_cast<size_t>(item)];
    for (int level = 0; level < zelmar::mainModelLevels(item); ++level) {
      const zelmar::ModelArray model(getmodevalue8(item, level));
      const cv::Vec3d target(model[0] * white[0], model[1] * white[1], model[2] * white[2]);
      std::vector<uint8_t> marked(graded.size());
      for (size_t i = 0; i < marked.size(); ++i) marked[i] = graded[i] == level;
      colours_.back().push_back(nearestRobust(item, level, target, robust(marked)));
    }
  }
}

std::optional<cv::Scalar> LevelColours::nearestRobust(int item, int level, const cv::Vec3d& target,
                                                      const std::vector<uint8_t>& centres) const {
  const auto holds = [&](const cv::Vec3i& c) {
    if (!insideRange(c)) return false;
    const std::vector<int> graded = Grade(item, marginOf(c));
    return std::all_of(graded.begin(), graded.end(), [level](int l) { return l == level; });
  };
  const cv::Vec3i rounded(cvRound(target[0]), cvRound(target[1]), cvRound(target[2]));
  if (holds(rounded)) return cv::Scalar(rounded[0], rounded[1], rounded[2]);
  // Then the lattice's robust points from the nearest; the lattice misses the colours between
  // its points, so each is confirmed over its whole margin.
  using Candidate = std::pair<double, cv::Vec3i>;
  std::vector<Candidate> candidates;
  for (size_t i = 0; i < centres.size(); ++i) {
    if (!centres[i]) continue;
    const int at = static_cast<int>(i);
    const cv::Vec3i c(at / (SIDE * SIDE) * STEP, at / SIDE % SIDE * STEP, at % SIDE * STEP);
    candidates.emplace_back(cv::norm(cv::Vec3d(c) - target), c);
  }
  const auto farther = [](const Candidate& a, const Candidate& b) { return a.first > b.first; };
  std::make_heap(candidates.begin(), candidates.end(), farther);
  for (; !candidates.empty(); candidates.pop_back()) {
    std::pop_heap(candidates.begin(), candidates.end(), farther);
    const cv::Vec3i& c = candidates.back().second;
    if (holds(c)) return cv::Scalar(c[0], c[1], c[2]);
  }
  return std::nullopt;
}

const LevelColours& LevelColours::For(const cv::Scalar& white) {
  static std::mutex guard;
  static std::map<std::array<double, 3>, std::unique_ptr<LevelColours>> searched;
  const std::lock_guard<std::mutex> lock(guard);
  std::unique_ptr<LevelColours>& colours = searched[{white[0], white[1], white[2]}];
  if (!colours) colours = std::make_unique<LevelColours>(white);
  return *colours;
}

std::optional<cv::Scalar> LevelColours::Of(int item, int level) const {
  if (item < 0 || item >= static_cast<int>(colours_.size())) return std::nullopt;
  const auto& levels = colours_[static_cast<size_t>(item)];
  if (level < 0 || level >= static_cast<int>(levels.size())) return std::nullopt;
  return levels[static_cast<size_t>(level)];
}

std::vector<int> LevelColours::LevelsOf(int item) const {
  std::vector<int> levels;
  for (int level = 0; level < zelmar::mainModelLevels(item); ++level)
    if (Of(item, level)) levels.push_back(level);
  return levels;
}

std::vector<int> LevelColours::Grade(int item, const std::vector<cv::Vec3b>& colours) const {
  const std::vector<ColourFeatureVector> features = flatFeatures(colours, white_);
  std::vector<int> levels;
  for (size_t i = 0; i + 1 < features.size(); ++i) levels.push_back(gradeAgainst(features[i], features.back(), item));
  return levels;
}
