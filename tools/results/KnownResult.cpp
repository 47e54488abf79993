#include "tools/results/KnownResult.h"

#include <stdexcept>

#include "analysis/core/StripVocabulary.h"
#include "tools/qorvex/ItemTable.h"
#include "tools/render/LevelColours.h"

namespace {

// The marks' colour of a dry-chemistry family, which names its kind and so its item table.
LocatorColor markColour(const EnvelopeFamily& family) {
  const std::pair<const char*, LocatorColor> kinds[] = {
      {"dry-chemistry-green", LOCATOR_GREEN}, {"dry-chemistry-red", LOCATOR_RED}, {"dry-chemistry-blue", LOCATOR_BLUE}};
  for (const auto& [name, colour] : kinds)
    if (family.name == name) return colour;
  return LOCATOR_NONE;
}

}  // namespace

KnownResult KnownResult::DrawLevels(const EnvelopeFamily& family, cv::RNG& rng) {
  KnownResult truth;
  const ItemTable table = ItemTable::DefaultFor(family.drawing.expectedPaperType, markColour(family));
  const LevelColours& colours = LevelColours::For(family.drawing.whiteColour);
  for (size_t pad = 0; pad < family.drawing.pads.size(); ++pad) {
    const std::optional<int> item = table.ItemOf(pad);
    const std::vector<int> levels = item ? colours.LevelsOf(*item) : std::vector<int>();
    if (levels.empty()) throw std::logic_error(family.name + ": pad " + std::to_string(pad + 1) + " has no level");
    truth.items.push_back(*item);
    truth.levels.push_back(levels[static_cast<size_t>(rng.uniform(0, static_cast<int>(levels.size())))]);
  }
  return truth;
}

CardDrawing KnownResult::Paint(const EnvelopeFamily& family) const {
  const LevelColours& colours = LevelColours::For(family.drawing.whiteColour);
  std::vector<cv::Scalar> paint;
  for (size_t pad = 0; pad < levels.size(); ++pad) paint.push_back(*colours.Of(items[pad], levels[pad]));
  return family.paint(paint, testLine);
}
