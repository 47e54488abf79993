/*
 * Turns the level found by model ranking into the final level, using fixed thresholds on the pad's
 * own colours, on its ratios to the reference area, or on both. applyItemRule picks one rule by
 * item. Some rules ignore the ranked level altogether, others keep it when no band applies, and
 * item 5 passes it through unchanged. The order of tests within a rule matters, since the first
 * match returns.
 */
#include "calc/ItemRules.h"

#include "calc/FeatureVector.h"

namespace zelmar {
namespace {

// Each rule tests its bands from one end, so a value that is not a number fails every test
// and reaches the rule's last line.

int ascorbicAcid(int ranked, const double* ratios) {
    const double x = ratios[RED];
    if (x <= 0.6) return 0;
    if (x <= 0.8) return 2;
    if (x <= 0.93) return 3;
    if (x > 0.93) return 4;
    // Reached only when x is not a number, as the bands above cover every number.
    return ranked;
}

// Falling bands, so each test implies that the higher ones failed: 0.90 misses 0.935 and 0.92 and
// gives 2.
int item1(const double* pad) {
    const double y = pad[GREEN] / pad[LIGHTNESS];
    if (y >= 0.935) return 0;
    if (y >= 0.92) return 1;
    if (y >= 0.88) return 2;
    if (y >= 0.75) return 3;
    return 4;
}

// Level 1 needs red to exceed green clearly both in the pad itself and relative to the reference.
int item2(const double* pad, const double* ratios) {
    if (pad[RED] / pad[GREEN] < 1.15 || ratios[RED] / ratios[GREEN] < 1.15) return 0;
    if (ratios[GREEN] > 0.97) return 0;
    return 1;
}

int item3(int ranked, const double* pad, const double* ratios) {
    // Mean of blue and green over red: 180, 190 and 200 give 370 / 400 = 0.925, hence level 0
    // before the green ratio is looked at.
    if ((pad[BLUE] + pad[GREEN]) / (pad[RED] + pad[RED]) > 0.9) return 0;
    const double z = ratios[GREEN];
    if (z >= 0.55) return 1;
    if (z >= 0.4) return 2;
    if (z < 0.4) return 3;
    return ranked;
}

// The red share is tested first, so a high one gives 0 whatever the hue. A hue above 85 keeps the
// ranked level.
int protein(int ranked, const double* pad) {
    if (pad[RED] / pad[LIGHTNESS] >= 0.95) return 0;
    const double hue = pad[HUE];
    if (hue <= 50) return 1;
    if (hue <= 65) return 2;
    if (hue <= 85) return 3;
    return ranked;
}

// Level 0 needs both signs of red. One sign alone gives 1, and with neither a ranked 0 is raised
// to 1 while other ranked levels stand.
int item6(int ranked, const double* pad, const double* ratios) {
    const bool redPad = pad[RED] / pad[LIGHTNESS] >= 0.98;
    const bool redderThanReference = ratios[RED] > 1.05;
    if (redPad) return redderThanReference ? 0 : 1;
    if (redderThanReference) return 1;
    return ranked == 0 ? 1 : ranked;
}

// The lowest level this rule can return is 2.
int item7(const double* pad) {
    const double q = pad[RED] / pad[LIGHTNESS];
    if (q < 0.76) return 2;
    if (q < 0.85) return 3;
    if (q < 0.95) return 4;
    if (q < 1.04) return 5;
    return 6;
}

int item8(int ranked, const double* ratios) {
    const double z = ratios[GREEN];
    if (z >= 0.7) return 0;
    if (z >= 0.6) return 1;
    if (z >= 0.25) return 2;
    if (z >= 0.1) return 3;
    if (z < 0.1) return 4;
    return ranked;
}

// The ranked level survives only if green has dropped against the reference and red clearly
// exceeds green in the ratios.
int item9(int ranked, const double* ratios) {
    if (ratios[GREEN] > 0.93 || ratios[RED] / ratios[GREEN] < 1.1) return 0;
    return ranked;
}

// Bands fall from light to strong change: 0.7 misses 0.9 and 0.857449927, passes 0.669438341 and
// gives 2.
int item10(int ranked, const double* ratios) {
    const double x = ratios[RED];
    if (x >= 0.9) return 0;
    if (x >= 0.857449927) return 1;
    if (x >= 0.669438341) return 2;
    if (x >= 0.530304719) return 3;
    if (x >= 0.216690645) return 4;
    if (x < 0.216690645) return 5;
    return ranked;
}

}  // namespace

int applyItemRule(int item, int ranked, const double* pad, const double* ratios) {
    switch (item) {
        case 0: return ascorbicAcid(ranked, ratios);
        case 1: return item1(pad);
        case 2: return item2(pad, ratios);
        case 3: return item3(ranked, pad, ratios);
        case 4: return protein(ranked, pad);
        case 5: return ranked;
        case 6: return item6(ranked, pad, ratios);
        case 7: return item7(pad);
        case 8: return item8(ranked, ratios);
        case 9: return item9(ranked, ratios);
        case 10: return item10(ranked, ratios);
        default: return 0;
    }
}

}  // namespace zelmar
