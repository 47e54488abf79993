#ifndef ZELMAR_MAIN_MODEL_H
#define ZELMAR_MAIN_MODEL_H

#include "calc/ModelArray.h"

namespace zelmar {

constexpr int MAIN_MODEL_SIZE = 8;
// Position of L in the eight-feature vector B, G, R, L, a, b, u, v; B, G and R come first as in
// the full colour feature vector.
constexpr int MAIN_MODEL_LIGHTNESS = 3;

// Levels that getmodevalue8 defines per item.
inline constexpr int MAIN_MODEL_LEVELS[ITEM_COUNT] = {5, 5, 3, 4, 5, 5, 4, 7, 5, 4, 6};

// Levels of the main model for an item; none for an item outside 0 to 10.
inline int mainModelLevels(int item) {
    return inRange(item, ITEM_COUNT) ? MAIN_MODEL_LEVELS[item] : 0;
}

}  // namespace zelmar

#endif
