#ifndef ZELMAR_CALIBRATED_ROWS_H
#define ZELMAR_CALIBRATED_ROWS_H

#include <cstddef>

namespace zelmar {

// One calibrated row of a table of which only some rows carry values, by its row index.
template <int SIZE>
struct CalibratedRow {
    long long row;
    double values[SIZE];
};

// Values of a table row, or nullptr when the row carries no calibrated values.
template <int SIZE, std::size_t COUNT>
const double* findCalibratedRow(const CalibratedRow<SIZE> (&rows)[COUNT], long long row) {
    for (const CalibratedRow<SIZE>& candidate : rows) {
        if (candidate.row == row) {
            return candidate.values;
        }
    }
    return nullptr;
}

}  // namespace zelmar

#endif
