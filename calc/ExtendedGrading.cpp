#include "calc/ExtendedGrading.h"

#include "calc/ColourModels.h"
#include "calc/Correlation.h"
#include "calc/FeatureVector.h"
#include "calc/ItemRules.h"
#include "calc/MainModel.h"
#include "calc/ModelArray.h"
#include "calc/ReferenceRatios.h"

#include <cmath>

namespace zelmar {
namespace {

// Below every correlation, so the first score that is a number wins.
constexpr double START_SCORE = -9990.0;
// Below the start score: the correlation pass never picks an excluded level.
constexpr double EXCLUDED_SCORE = -999999.0;
constexpr double START_DISTANCE = 999999.0;

bool isExcluded(int item, int level) {
    return (item == 0 && level == 1) || (item == 5 && level >= 3) || (item == 7 && level <= 2);
}

// Correlation of the pad with the item's model at one level.
double levelScore(int item, int level, const double* pad, const double* ratios) {
    switch (item) {
        case 0: {
            const double lightness = pad[LIGHTNESS];
            const double sample[] = {pad[BLUE] / lightness, pad[GREEN] / lightness, pad[RED] / lightness,
                                     pad[HUE], pad[CIE_B], pad[CIE_V]};
            const ModelArray model(getmodevalue_kanghuaixuesuang(level));
            return calculate(sample, model.get(), 6);
        }
        case 1: {
            // N6..N10 against the model's L, a, b, u, v.
            const ModelArray model(getmodevalue8(item, level));
            return calculate(ratios + LIGHTNESS, model.get() + MAIN_MODEL_LIGHTNESS, 5);
        }
        case 4: {
            const ModelArray model(getmodevalue_danbaizhi2(level));
            return calculate(pad + CIE_A, model.get() + CIE_A, 4);
        }
        case 7: {
            const ModelArray model(getmodevalue8(item, level));
            return calculate(ratios, model.get(), 3);
        }
        default: {
            // Colour ratios relative to lightness.
            const ModelArray model(getmodevalue8(item, level));
            const double modelLightness = model[MAIN_MODEL_LIGHTNESS];
            const double sample[] = {ratios[BLUE] / ratios[LIGHTNESS], ratios[GREEN] / ratios[LIGHTNESS],
                                     ratios[RED] / ratios[LIGHTNESS]};
            const double reference[] = {model[BLUE] / modelLightness, model[GREEN] / modelLightness,
                                        model[RED] / modelLightness};
            return calculate(sample, reference, 3);
        }
    }
}

int rankByCorrelation(int item, const double* pad, const double* ratios) {
    double best = START_SCORE;
    int result = 0;
    for (int level = 0; level < mainModelLevels(item); ++level) {
        const double score = isExcluded(item, level) ? EXCLUDED_SCORE : levelScore(item, level, pad, ratios);
        if (score > best) {
            best = score;
            result = level;
        }
    }
    return result;
}

bool ranksByNearestRatio(int item) {
    return item == 2 || item == 3 || item == 8;
}

// Level whose red-to-lightness ratio lies nearest the pad's; `ranked` stands when no distance
// is a number below the start distance.
int rankByNearestRatio(int item, const double* ratios, int ranked) {
    const double target = ratios[RED] / ratios[LIGHTNESS];
    double nearest = START_DISTANCE;
    int result = ranked;
    for (int level = 0; level < mainModelLevels(item); ++level) {
        const ModelArray model(getmodevalue8(item, level));
        const double distance = std::fabs(model[RED] / model[MAIN_MODEL_LIGHTNESS] - target);
        if (distance < nearest) {
            nearest = distance;
            result = level;
        }
    }
    return result;
}

}  // namespace

int gradePadExtended(const double* input, int item) {
    const double* pad = input;
    double ratios[FEATURE_COUNT];
    referenceRatios(input, FEATURE_COUNT, ratios);
    int ranked = rankByCorrelation(item, pad, ratios);
    if (ranksByNearestRatio(item)) {
        ranked = rankByNearestRatio(item, ratios, ranked);
    }
    return applyItemRule(item, ranked, pad, ratios);
}

}  // namespace zelmar
