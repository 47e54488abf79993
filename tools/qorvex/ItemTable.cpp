/*
 * Builds the table from pad position to test item, either from the text of --items or from a
 * default chosen by card type and colour. Both ways fill the same list, which ItemOf then reads by
 * index. A card without a default gets an empty table, so none of its pads has an item.
 */
#include "tools/qorvex/ItemTable.h"

#include <sstream>

#include "analysis/core/StripVocabulary.h"
#include "calc/ModelArray.h"
#include "tools/qorvex/CommandLine.h"

namespace {

// Pads the pass lists per card: eleven-pad 12; dry chemistry by its marks' colour: green 15,
// red 14, blue 4.
int padsOf(int paperType, int paperColor) {
  if (paperType == PAPER_ELEVEN_PAD) return 12;
  if (paperType != PAPER_DRY_CHEMISTRY) return 0;
  switch (paperColor) {
    case LOCATOR_GREEN: return 15;
    case LOCATOR_RED: return 14;
    case LOCATOR_BLUE: return 4;
    default: return 0;
  }
}

std::string cardName(int paperType, int paperColor) {
  if (paperType == PAPER_ELEVEN_PAD) return "default for the eleven-pad card";
  const char* colours[] = {"", "green", "red", "blue"};
  // DefaultFor calls this only after padsOf gave a count above 0, so the colour is green, red or
  // blue here.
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
  // getline yields no last piece after a trailing comma, so "0,1," would pass as two items without
  // the second test. The emptiness test must come first, as back() needs a non-empty text.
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
