#include "calc/Grading.h"

#include "calc/ColourModels.h"
#include "calc/Correlation.h"
#include "calc/MainModel.h"
#include "calc/ModelArray.h"
#include "calc/ReferenceRatios.h"
#include "calc/WaterProfile.h"

#include <cmath>

namespace zelmar {
namespace {

constexpr int CAL_LEVELS[ITEM_COUNT] = {5, 4, 4, 5, 4, 5, 3, 5, 6, 7, 5};

// Below every correlation, so the first score that is a number wins.
constexpr double START_SCORE = -9990.0;

// Colours of CalT, as fractions of 255.
const double REFERENCE_COLOURS[][CALT_INPUT_SIZE] = {
    {0.8517095727179764, 0.6320128051220472, 0.24735227424303058},
    {0.6252456538170823, 0.4532924280823451, 0.7616379885287451},
    {0.5408118803076785, 0.8546440798541647, 0.8285981059090314},
    {0.5282023920679372, 0.4900182295140274, 0.3771375216753369},
};

constexpr double GREY_TOLERANCE = 1e-9;
constexpr double WATER_MIN_CORRELATION = 0.935;

// Level 0 of these items is graded by how closely the pad follows the reference area itself.
bool gradesLevelZeroByReference(int item) {
    return item == 1 || item == 2 || item == 3 || item == 6 || item == 7 || item == 8;
}

// These items are graded on L, a, b, u, v only.
bool gradesLightnessAndChroma(int item) {
    return item == 1 || item == 2 || item == 3 || item == 5 || item == 6;
}

}  // namespace

int calLevels(int item) {
    return inRange(item, ITEM_COUNT) ? CAL_LEVELS[item] : 0;
}

int gradePad(const double* input, int item) {
    const double* pad = input;
    const double* reference = input + MAIN_MODEL_SIZE;
    double ratios[MAIN_MODEL_SIZE];
    referenceRatios(input, MAIN_MODEL_SIZE, ratios);
    const int first = gradesLightnessAndChroma(item) ? MAIN_MODEL_LIGHTNESS : 0;
    const int count = MAIN_MODEL_SIZE - first;

    double best = START_SCORE;
    int result = 0;
    // The graded levels may run past the model's own; those levels compare with the sentinel.
    for (int level = 0; level < calLevels(item); ++level) {
        double score;
        if (level == 0 && gradesLevelZeroByReference(item)) {
            score = calculate(pad + first, reference + first, count);
        } else {
            const ModelArray model(getmodevalue8(item, level));
            score = calculate(ratios + first, model.get() + first, count);
        }
        if (score > best) {
            best = score;
            result = level;
        }
    }
    return result;
}

double colourSimilarity(const double* values, int k) {
    const double colour[CALT_INPUT_SIZE] = {values[0] / 255, values[1] / 255, values[2] / 255};
    if (k < 1 || k > 4) {
        return 0.0;
    }
    if (std::fabs(colour[0] - colour[1]) < GREY_TOLERANCE && std::fabs(colour[0] - colour[2]) < GREY_TOLERANCE) {
        return 0.0;
    }
    return calculate(REFERENCE_COLOURS[k - 1], colour, CALT_INPUT_SIZE);
}

bool followsWaterProfile(const double* blue, const double* green, const double* red) {
    const ModelArray profileBlue(getWaterValue_B());
    const ModelArray profileGreen(getWaterValue_G());
    const ModelArray profileRed(getWaterValue_R());
    const double rBlue = calculate(blue, profileBlue.get(), WATER_POSITIONS);
    const double rGreen = calculate(green, profileGreen.get(), WATER_POSITIONS);
    const double rRed = calculate(red, profileRed.get(), WATER_POSITIONS);
    return rBlue >= WATER_MIN_CORRELATION && rGreen >= WATER_MIN_CORRELATION && rRed >= WATER_MIN_CORRELATION;
}

}  // namespace zelmar
