#include "tools/qorvex/ItemTable.h"

#include <sstream>

#include "calc/ModelArray.h"
#include "tools/qorvex/CommandLine.h"

namespace {

// Pads the pass lists per card: eleven-pad (paper type 1) 12; dry chemistry (paper type 2) by
// its marks' colour: 1 green 15, 2 red 14, 3 blue 4.
int padsOf(int paperType, int paperColor) {
  if (paperType == 1) return 12;
  if (paperType == 2) {
    const int pads[] = {0, 15, 14, 4};
    return paperColor >= 1 && paperColor <= 3 ? pads[paperColor] : 0;
  }
  return 0;
}

std::string cardName(int paperType, int paperColor) {
  if (paperType == 1) return "default for the eleven-pad card";
  const char* colours[] = {"", "green", "red", "blue"};
  return std::string("default for the dry-chemistry ") + colours[paperColor] + " strip";
}

}  // namespace

ItemTable ItemTable::Parse(const std::string& text) {
  ItemTable table;
  table.name = "--items";
  std::stringstream entries(text);
  std::string entry;
  while (std::getline(entries, entry, ',')) {
    if (entry == "-")
      table.items.emplace_back();
    else
      table.items.emplace_back(ParseInt(entry, "--items entry"));
  }
  if (table.items.empty() || text.back() == ',') throw UsageError("--items: one item a pad, e.g. 0,1,2,-,4");
  return table;
}

ItemTable ItemTable::DefaultFor(int paperType, int paperColor) {
  ItemTable table;
  const int pads = padsOf(paperType, paperColor);
  if (pads == 0) return table;
  table.name = cardName(paperType, paperColor);
  for (int pad = 0; pad < pads; ++pad) table.items.emplace_back(pad % zelmar::ITEM_COUNT);
  return table;
}

std::optional<int> ItemTable::ItemOf(size_t pad) const { return pad < items.size() ? items[pad] : std::nullopt; }
