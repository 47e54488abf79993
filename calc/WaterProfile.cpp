/*
 * Hands out copies of three constant colour channels, which followsWaterProfile correlates with a
 * sample's channels one by one. Entries are paired by position, so sample and tables must list the
 * strip positions in the same order. The caller owns each copy.
 */
#include "calc/WaterProfile.h"
#include "calc/ColourModels.h"
#include "calc/ModelArray.h"

namespace zelmar {
namespace {

// One value per strip position, in the order in which the application lists the regions.
const double WATER_BLUE[WATER_POSITIONS] = {
    113.4546436, 186.261121, 191.8139169, 188.096083, 113.0834866, 115.5615961, 75.78760256,
    35.79451346, 156.7351392, 181.8184492, 177.253155, 191.7610941};

// An initialiser with fewer than WATER_POSITIONS values would still compile and leave zeros at the
// end, which would distort the correlation.
const double WATER_GREEN[WATER_POSITIONS] = {
    122.4792436, 187.198147, 189.1587647, 189.4890776, 185.8187667, 175.455202, 168.97376,
    118.0254644, 170.6578686, 185.3379143, 189.8762491, 187.3963109};

const double WATER_RED[WATER_POSITIONS] = {
    67.36276533, 187.9552587, 189.1511008, 189.5781324, 189.1700545, 163.8003334, 196.9851873,
    85.1377623, 179.2122602, 187.2157359, 191.0802232, 187.9851783};

}  // namespace
}  // namespace zelmar

double* getWaterValue_B() {
    return zelmar::newArrayCopy(zelmar::WATER_BLUE, zelmar::WATER_POSITIONS);
}

double* getWaterValue_G() {
    return zelmar::newArrayCopy(zelmar::WATER_GREEN, zelmar::WATER_POSITIONS);
}

double* getWaterValue_R() {
    return zelmar::newArrayCopy(zelmar::WATER_RED, zelmar::WATER_POSITIONS);
}
