/*
 * Answers four lookups of nine-value rows, front and back for a standard and a board layout, from
 * sparse tables that hold only some rows. Item and level are turned into one running row number,
 * which is searched in the table; a row that is not found, or lies outside the layout, becomes an
 * array of zeros. Board lookups for the last item are redirected to the standard table of the same
 * side. The caller owns each returned array.
 */
#include "calc/CalibratedRows.h"
#include "calc/ColourModels.h"
#include "calc/ModelArray.h"

namespace zelmar {
namespace {

constexpr int NINE_FEATURE_SIZE = 9;
using NineFeatureRow = CalibratedRow<NINE_FEATURE_SIZE>;

// The tables order their items differently from the main model. The board tables end with
// item 10 of the matching standard table, which they do not store themselves.
constexpr int STANDARD_ROWS[ITEM_COUNT] = {5, 4, 4, 5, 4, 5, 2, 5, 6, 7, 5};
// Differs from the standard counts only at item 6, with 3 rows against 2, so from item 7 on board
// row numbers are one higher.
constexpr int BOARD_ROWS[ITEM_COUNT] = {5, 4, 4, 5, 4, 5, 3, 5, 6, 7, 5};
constexpr auto STANDARD_FIRST = firstRows(STANDARD_ROWS);
constexpr auto BOARD_FIRST = firstRows(BOARD_ROWS);
// Row numbers are sums of the counts: item 10 starts at 47 and the total is 52, against 48 and 53
// for the board.
constexpr long long STANDARD_ROW_COUNT = STANDARD_FIRST[10] + STANDARD_ROWS[10];
constexpr long long BOARD_ROW_COUNT = BOARD_FIRST[10] + BOARD_ROWS[10];

// Calibrated rows; every other row reads as zeros.
const NineFeatureRow STANDARD_FRONT[] = {
    {0, {110.033851, 114.536041, 71.833931, 115.303333, 112.040833, 126.035417, 115.23, 82.025417, 138.669583}},
    {STANDARD_FIRST[9], {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {STANDARD_FIRST[10], {0, 0, 0, 0, 0, 0, 0, 0, 0}},
};

const NineFeatureRow STANDARD_BACK[] = {
    {0, {0.505688, 0.528675, 0.337553, 0.52342, 0.882718, 0.992369, 0.523748, 0.863562, 1.002896}},
    {STANDARD_FIRST[9], {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {STANDARD_FIRST[10], {0, 0, 0, 0, 0, 0, 0, 0, 0}},
};

const NineFeatureRow BOARD_FRONT[] = {
    {0, {35.738947, 66.192234, 38.953864, 64.1112, 110.4632, 143.3688, 64.08, 87.8712, 156.5852}},
};

const NineFeatureRow BOARD_BACK[] = {
    {0, {0.181641, 0.346991, 0.200846, 0.323324, 0.847922, 1.141384, 0.323506, 0.903162, 1.159368}},
};

// The level is not tested: a level past the item's count reads a row of the next item.
long long rowIndex(const std::array<int, ITEM_COUNT>& first, int item, int level) {
    // Widening the level before the addition keeps an extreme level from overflowing int. Standard
    // item 0 with level 5 gives row 5, which is item 1 level 0; item 1 with level -5 gives row 0.
    return first[item] + static_cast<long long>(level);
}

template <std::size_t COUNT>
const double* standardValues(const NineFeatureRow (&standard)[COUNT], long long row) {
    // The bounds are needed because an untested level can carry the row below 0 or beyond the last
    // item.
    return row >= 0 && row < STANDARD_ROW_COUNT ? findCalibratedRow(standard, row) : nullptr;
}

template <std::size_t BOARD_COUNT, std::size_t STANDARD_COUNT>
const double* boardValues(const NineFeatureRow (&board)[BOARD_COUNT],
                          const NineFeatureRow (&standard)[STANDARD_COUNT], long long row) {
    // Compares the row, not the item, so item 9 with level 7 also lands here, at row 48.
    if (row >= BOARD_FIRST[10]) {
        // Shifts from board to standard numbering: board row 50, item 10 level 2, becomes 50 - 48
        // + 47 = 49.
        return row < BOARD_ROW_COUNT ? standardValues(standard, row - BOARD_FIRST[10] + STANDARD_FIRST[10])
                                     : nullptr;
    }
    return row >= 0 ? findCalibratedRow(board, row) : nullptr;
}

double* newNineFeatureRow(const double* values) {
    // Both branches allocate, so callers can free the result without knowing whether the row was
    // found.
    return values ? newArrayCopy(values, NINE_FEATURE_SIZE) : newZeroArray(NINE_FEATURE_SIZE);
}

template <std::size_t COUNT>
double* standardLookup(const NineFeatureRow (&standard)[COUNT], int item, int level) {
    // The item must be tested before rowIndex, which uses it as an array index.
    if (!inRange(item, ITEM_COUNT)) {
        return newZeroArray(NINE_FEATURE_SIZE);
    }
    return newNineFeatureRow(standardValues(standard, rowIndex(STANDARD_FIRST, item, level)));
}

template <std::size_t BOARD_COUNT, std::size_t STANDARD_COUNT>
double* boardLookup(const NineFeatureRow (&board)[BOARD_COUNT],
                    const NineFeatureRow (&standard)[STANDARD_COUNT], int item, int level) {
    if (!inRange(item, ITEM_COUNT)) {
        return newZeroArray(NINE_FEATURE_SIZE);
    }
    return newNineFeatureRow(boardValues(board, standard, rowIndex(BOARD_FIRST, item, level)));
}

}  // namespace
}  // namespace zelmar

double* getmodevalue_standard_front(int item, int level) {
    return zelmar::standardLookup(zelmar::STANDARD_FRONT, item, level);
}

double* getmodevalue_standard_back(int item, int level) {
    return zelmar::standardLookup(zelmar::STANDARD_BACK, item, level);
}

double* getmodevalue_board_front(int item, int level) {
    return zelmar::boardLookup(zelmar::BOARD_FRONT, zelmar::STANDARD_FRONT, item, level);
}

double* getmodevalue_board_back(int item, int level) {
    return zelmar::boardLookup(zelmar::BOARD_BACK, zelmar::STANDARD_BACK, item, level);
}
