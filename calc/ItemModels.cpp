/*
 * Serves rows of three constant tables as new heap arrays. Each lookup tests the level against one
 * shared level count, then copies the matching row; a level outside 0 to 4 gives an array of
 * negative marker values instead, so a caller gets an array of full length either way. The caller
 * owns the array and must release it with delete[], which ModelArray does.
 */
#include "calc/ItemModels.h"
#include "calc/ColourModels.h"
#include "calc/ModelArray.h"

#include <iterator>

namespace zelmar {
namespace {

// Ascorbic acid per level: the pad's B/L, G/L, R/L, then its H, b and v.
const double ASCORBIC_ACID_MODEL[][ASCORBIC_ACID_SIZE] = {
    {0.955635146, 0.994091155, 0.618181334, 123.6217188, 125.9301563, 138.5735938},  // 0
    {0.828735702, 1.006416052, 0.599536113, 109.3653125, 133.9645313, 149.8579688},  // 1
    {0.634615609, 1.00682414, 0.760794025, 70.8628125, 151.8596875, 172.8059375},    // 2
    {0.542669892, 0.995416152, 0.911919859, 50.40140625, 166.5364063, 189.8232813},  // 3
    {0.511296793, 0.990929107, 0.957525538, 45.99484375, 171.7520313, 195.6167188},  // 4
};

// Protein per level: the pad's full colour feature vector.
const double PROTEIN_MODEL[][PROTEIN_SIZE] = {
    {121.359244, 200.2200884, 203.4804146, 40.95015625, 103.0545313, 203.5098438, 202.5510938, 117.8289063, 167.9167188, 101.043125, 192.778125},     // 0
    {90.47629934, 176.6549307, 178.5034294, 41.99421875, 125.84, 178.6032813, 180.1707813, 116.6595313, 171.8579688, 100.0096875, 194.8475},          // 1
    {91.46989788, 170.7419601, 167.2025606, 44.285, 118.4473438, 170.7965625, 173.659375, 114.7739063, 168.0489063, 97.72421875, 190.983125},         // 2
    {96.48041457, 166.1274196, 154.3417162, 49.85640625, 106.9739063, 166.1415625, 167.9665625, 112.5460938, 162.6265625, 93.67359375, 185.3028125},  // 3
    {102.5031245, 146.0792562, 113.858863, 74.1921875, 76.146875, 146.0985938, 146.040625, 108.2782813, 147.4984375, 84.95609375, 168.0264063},       // 4
};

// The protein model's sentinel repeats -5, -6 past the sixth entry.
const double PROTEIN_SENTINEL[PROTEIN_SIZE] = {-1, -2, -3, -4, -5, -6, -5, -6, -5, -6, -5};

const double SECOND_PROTEIN_MODEL[][SECOND_PROTEIN_SIZE] = {
    {0.434630638, 0.964221922, 0.991261468, 40.04278026, 120.1754658, 100.4725215},   // 0
    {0.476344764, 0.966469116, 0.953318529, 43.878487, 115.8, 94.922523},             // 1
    {0.497590519, 0.972391228, 0.924573464, 49.46966677, 115.8330336, 94.94437394},   // 2
    {0.579519542, 0.992908314, 0.823304912, 60.684024, 109.805229, 88.7121403456},    // 3
    {0.757877337, 1.002953103, 0.655608349, 97.224199, 108.371754, 12383.553309456},  // 4 (value 5 kept exactly as delivered)
};

// The lookups test a level against this one constant and not against the table they read. The
// assertions below tie each table to it: a table with four rows would otherwise be read past its
// end at level 4.
constexpr int ITEM_MODEL_LEVELS = 5;
static_assert(std::size(ASCORBIC_ACID_MODEL) == ITEM_MODEL_LEVELS);
static_assert(std::size(PROTEIN_MODEL) == ITEM_MODEL_LEVELS);
static_assert(std::size(SECOND_PROTEIN_MODEL) == ITEM_MODEL_LEVELS);

}  // namespace
}  // namespace zelmar

// levelScore correlates all six entries with a sample built in the same column order, so
// reordering the columns here means reordering the sample there. Level 5 or -1 yields -1, -2, -3,
// -4, -5, -6.
double* getmodevalue_kanghuaixuesuang(int level) {
    using namespace zelmar;
    if (!inRange(level, ITEM_MODEL_LEVELS)) {
        return newSentinelArray(ASCORBIC_ACID_SIZE);
    }
    return newArrayCopy(ASCORBIC_ACID_MODEL[level], ASCORBIC_ACID_SIZE);
}

// Rows are indexed by Feature: levelScore starts at CIE_A, position 7, and compares the last four
// entries with the pad's raw values, not with its ratios.
double* getmodevalue_danbaizhi2(int level) {
    using namespace zelmar;
    // The fallback is a stored row because newSentinelArray would count on to -11, whereas this
    // one repeats -5 and -6 from the seventh entry.
    const double* row = inRange(level, ITEM_MODEL_LEVELS) ? PROTEIN_MODEL[level] : PROTEIN_SENTINEL;
    return newArrayCopy(row, PROTEIN_SIZE);
}

// Out-of-range levels use the plain descending sentinel here, unlike getmodevalue_danbaizhi2.
double* getmodevalue_danbaizhi(int level) {
    using namespace zelmar;
    if (!inRange(level, ITEM_MODEL_LEVELS)) {
        return newSentinelArray(SECOND_PROTEIN_SIZE);
    }
    return newArrayCopy(SECOND_PROTEIN_MODEL[level], SECOND_PROTEIN_SIZE);
}
