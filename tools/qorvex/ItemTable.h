// Which test item each pad of a strip carries. That is the app's mapping, not the libraries':
// the tool takes it as a table, and without one uses a default for each card.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct ItemTable {
  // Per pad in the order the pass lists them: the item, or nothing for a pad that carries none.
  std::vector<std::optional<int>> items;
  std::string name;  // where the table comes from: "--items" or the card's default

  // "0,1,2,-,4": one entry a pad, a whole number or "-" for none; throws UsageError otherwise.
  // Numbers outside the graded items 0-10 are kept: such a pad is reported, not guessed.
  static ItemTable Parse(const std::string& text);

  // The default of a located card: pads 1-11 carry items 0-10 and further pads start again at
  // item 0 (eleven-pad card: 0-10, 0; dry chemistry green: 0-10, 0-3; red: 0-10, 0-2; blue:
  // 0-3). A placeholder for the app's own mapping: give it with --items.
  static ItemTable DefaultFor(int paperType, int paperColor);

  // The item of pad i (0-based), or nothing when the table gives it none.
  std::optional<int> ItemOf(size_t pad) const;
};
