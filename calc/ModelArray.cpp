/*
 * Allocates the arrays that model lookups hand out, each with new[], so the receiver must release
 * them with delete[], as ModelArray does.
 */
#include "calc/ModelArray.h"

#include <algorithm>

namespace zelmar {

double* newSentinelArray(int size) {
    double* values = new double[size];
    for (int k = 0; k < size; ++k) {
        values[k] = -(k + 1);
    }
    return values;
}

double* newArrayCopy(const double* values, int size) {
    double* copy = new double[size];
    std::copy(values, values + size, copy);
    return copy;
}

double* newZeroArray(int size) {
    // The empty parentheses zero the entries; without them their values would be indeterminate.
    return new double[size]();
}

}  // namespace zelmar
