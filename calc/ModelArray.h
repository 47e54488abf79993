#ifndef ZELMAR_MODEL_ARRAY_H
#define ZELMAR_MODEL_ARRAY_H

#include <array>
#include <memory>

namespace zelmar {

constexpr int ITEM_COUNT = 11;

// Owner of an array returned by a model lookup, so that every path frees it.
using ModelArray = std::unique_ptr<double[]>;

// Range test of an item or level as the lookups do it: negative values count as out of range.
inline bool inRange(int index, int count) {
    return static_cast<unsigned>(index) < static_cast<unsigned>(count);
}

// Row of level 0 of each item in a table that stores the items one after another.
constexpr std::array<int, ITEM_COUNT> firstRows(const int (&levels)[ITEM_COUNT]) {
    std::array<int, ITEM_COUNT> first{};
    for (int item = 1; item < ITEM_COUNT; ++item) {
        first[item] = first[item - 1] + levels[item - 1];
    }
    return first;
}

// New array of `size` entries -1, -2, -3, ...
double* newSentinelArray(int size);

// New array holding a copy of `values`.
double* newArrayCopy(const double* values, int size);

// New array of `size` zeros.
double* newZeroArray(int size);

}  // namespace zelmar

#endif
