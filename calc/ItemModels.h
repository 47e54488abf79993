#ifndef ZELMAR_ITEM_MODELS_H
#define ZELMAR_ITEM_MODELS_H

namespace zelmar {

// Sizes of the arrays of the ascorbic acid and protein models.
constexpr int ASCORBIC_ACID_SIZE = 6;
constexpr int PROTEIN_SIZE = 11;
constexpr int SECOND_PROTEIN_SIZE = 6;

}  // namespace zelmar

#endif
