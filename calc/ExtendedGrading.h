#ifndef ZELMAR_EXTENDED_GRADING_H
#define ZELMAR_EXTENDED_GRADING_H

#include "calc/FeatureVector.h"

namespace zelmar {

constexpr int NEWCAL_INPUT_SIZE = 2 * FEATURE_COUNT;

// Level of a pad for an item from full colour feature vectors: `input` holds the pad's
// B, G, R, H, S, V, L, a, b, u, v followed by the reference area's. The levels are ranked by
// correlation with the item's model, then the item's rule decides (ItemRules.h).
int gradePadExtended(const double* input, int item);

}  // namespace zelmar

#endif
