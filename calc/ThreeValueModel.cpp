/*
 * Looks up three-value rows by item and level in a sparse table keyed by running row number. An
 * item or level out of range and a row that is not calibrated give the same answer, -1, -2, -3, in
 * an array the caller owns.
 */
#include "calc/CalibratedRows.h"
#include "calc/ColourModels.h"
#include "calc/ModelArray.h"

namespace zelmar {
namespace {

constexpr int THREE_VALUE_SIZE = 3;
constexpr int THREE_VALUE_LEVELS[ITEM_COUNT] = {5, 5, 2, 4, 5, 5, 4, 6, 5, 4, 6};
constexpr auto FIRST_ROW = firstRows(THREE_VALUE_LEVELS);

// Only these rows are calibrated; the others answer with the sentinel.
const CalibratedRow<THREE_VALUE_SIZE> CALIBRATED[] = {
    {FIRST_ROW[0] + 0, {0.347015694928538, 0.566135885526231, 0.578175202260677}},
    {FIRST_ROW[7] + 1, {1.20034301513209, 1.1523753675307, 0.537597003088738}},
};

}  // namespace
}  // namespace zelmar

double* getmodevalue(int item, int level) {
    using namespace zelmar;
    // The item test must come first, as it guards the index into THREE_VALUE_LEVELS.
    if (!inRange(item, ITEM_COUNT) || !inRange(level, THREE_VALUE_LEVELS[item])) {
        return newSentinelArray(THREE_VALUE_SIZE);
    }
    // Item 7 starts at row 30, so its level 1 is row 31, the second calibrated entry.
    const double* row = findCalibratedRow(CALIBRATED, FIRST_ROW[item] + level);
    return row ? newArrayCopy(row, THREE_VALUE_SIZE) : newSentinelArray(THREE_VALUE_SIZE);
}
