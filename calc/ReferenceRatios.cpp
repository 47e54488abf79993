/*
 * Divides each pad value by the reference value stored `size` places after it.
 */
#include "calc/ReferenceRatios.h"

namespace zelmar {

void referenceRatios(const double* input, int size, double* ratios) {
    const double* reference = input + size;
    for (int i = 0; i < size; ++i) {
        // A zero reference value gives an infinity, or not-a-number for 0/0, which callers must
        // tolerate.
        ratios[i] = input[i] / reference[i];
    }
}

}  // namespace zelmar
