/*
 * Runs applyItemRule over a table of cases and compares each level it returns with the expected
 * one. A row names only the features that differ from 1; features() expands them into two full
 * arrays, one for the pad and one for the ratios, whose pointers go to the rule. The rows sit on a
 * threshold and on its neighbouring double from below() or above(), so a moved constant or a
 * changed comparison fails a row. The rows share no state and may stand in any order, but the
 * constants they use must be defined above the table.
 */
#include "calc/ItemRules.h"
#include "calc/FeatureVector.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace {

using namespace zelmar;

using Features = std::vector<std::pair<Feature, double>>;

// A level that no rule produces: where a rule keeps the ranked level, it shows.
constexpr int KEPT = 9;

// The rows are initialised by position, and item and ranked, like pad and ratios, have the same
// type, so a swapped pair still compiles. {0, KEPT, {}, {{RED, 0.6}}, 0} reads as item 0, ranked
// level 9, a pad of ones, a RED ratio of 0.6 and expected level 0.
struct Case {
    int item;
    // Mostly KEPT, but real levels where the result depends on it: for item 6 with the features
    // 0.97 and 1.05, a ranked 0 must become 1 while a ranked 2 stays 2.
    int ranked;
    Features pad;     // the pad's features; the others are 1
    Features ratios;  // the pad's ratios to the reference area; the others are 1
    int expected;
};

// Feature values serve as array indices without a bounds check, so each must lie below
// FEATURE_COUNT. A feature listed twice keeps its last value.
std::array<double, FEATURE_COUNT> features(const Features& values) {
    std::array<double, FEATURE_COUNT> all;
    // Ones make the quotients easy to set: with LIGHTNESS left at 1, P1 / P6 is exactly the GREEN
    // given, even one double below a threshold. For item 3 an empty pad gives (1 + 1) / (1 + 1) =
    // 1, above 0.9, while BLUE and GREEN at 0.9 give exactly 0.9 and pass the choice on to N1.
    all.fill(1.0);
    for (const auto& [feature, value] : values) {
        all[feature] = value;
    }
    return all;
}

// Every ordered comparison with NaN is false, so a rule made of range tests matches no band. It is
// set at run time, so it has to stand before CASES, which copies it during its own initialisation.
const double NaN = std::nan("");
const double INF = INFINITY;

// The neighbouring doubles of a threshold.
double below(double threshold) {
    // No double lies between the result and the threshold, so two rows fix both the constant and
    // which band owns the edge: item 1 expects 0 at 0.935 and 1 just below it.
    return std::nextafter(threshold, -INF);
}
// Serves bands that include their upper edge: item 0 expects 0 at 0.6 and 2 one double higher.
double above(double threshold) {
    return std::nextafter(threshold, INF);
}

// Every band of every rule at its edges, and values that are infinite or not a number.
const Case CASES[] = {
    // Item 0: N2 alone.
    {0, KEPT, {}, {{RED, 0.6}}, 0},
    {0, KEPT, {}, {{RED, -INF}}, 0},
    {0, KEPT, {}, {{RED, above(0.6)}}, 2},
    {0, KEPT, {}, {{RED, 0.8}}, 2},
    {0, KEPT, {}, {{RED, above(0.8)}}, 3},
    {0, KEPT, {}, {{RED, 0.93}}, 3},
    {0, KEPT, {}, {{RED, above(0.93)}}, 4},
    {0, KEPT, {}, {{RED, 0.94}}, 4},
    {0, KEPT, {}, {{RED, INF}}, 4},
    {0, KEPT, {}, {{RED, NaN}}, KEPT},
    // Item 1: P1 / P6.
    {1, KEPT, {{GREEN, 0.935}}, {}, 0},
    {1, KEPT, {{GREEN, below(0.935)}}, {}, 1},
    {1, KEPT, {{GREEN, 0.92}}, {}, 1},
    {1, KEPT, {{GREEN, below(0.92)}}, {}, 2},
    {1, KEPT, {{GREEN, 0.88}}, {}, 2},
    {1, KEPT, {{GREEN, below(0.88)}}, {}, 3},
    {1, KEPT, {{GREEN, 0.75}}, {}, 3},
    {1, KEPT, {{GREEN, below(0.75)}}, {}, 4},
    {1, KEPT, {{GREEN, 0.7}}, {}, 4},
    {1, KEPT, {{GREEN, 1.0}, {LIGHTNESS, 0.0}}, {}, 0},
    {1, KEPT, {{GREEN, 0.0}, {LIGHTNESS, 0.0}}, {}, 4},
    // Item 2: 0 or 1.
    {2, KEPT, {{RED, 1.2}}, {{GREEN, 0.97}, {RED, 1.164}}, 1},
    {2, KEPT, {{RED, 1.2}}, {{GREEN, 0.98}, {RED, 1.176}}, 0},
    {2, KEPT, {{RED, 1.15}}, {{GREEN, 0.5}, {RED, 0.575}}, 1},
    {2, KEPT, {{RED, below(1.15)}}, {{GREEN, 0.5}, {RED, 0.6}}, 0},
    {2, KEPT, {{RED, 1.2}}, {{GREEN, 0.5}, {RED, 0.57}}, 0},
    {2, KEPT, {{RED, 1.2}}, {{GREEN, NaN}}, 1},
    {2, KEPT, {{RED, 1.2}, {GREEN, 0.0}}, {{GREEN, 0.0}, {RED, 0.0}}, 1},
    // Item 3: a pad redder than (P0 + P1) / (P2 + P2) > 0.9, then N1.
    {3, KEPT, {}, {{GREEN, 0.2}}, 0},
    {3, KEPT, {{BLUE, 0.9}, {GREEN, 0.9}}, {{GREEN, 0.55}}, 1},
    {3, KEPT, {{BLUE, 0.9}, {GREEN, 0.9}}, {{GREEN, below(0.55)}}, 2},
    {3, KEPT, {{BLUE, 0.9}, {GREEN, 0.9}}, {{GREEN, 0.4}}, 2},
    {3, KEPT, {{BLUE, 0.9}, {GREEN, 0.9}}, {{GREEN, below(0.4)}}, 3},
    {3, KEPT, {{BLUE, 0.9}, {GREEN, 0.9}}, {{GREEN, -INF}}, 3},
    {3, KEPT, {{BLUE, 0.9}, {GREEN, 0.9}}, {{GREEN, NaN}}, KEPT},
    {3, KEPT, {{BLUE, 0.0}, {GREEN, 0.0}, {RED, 0.0}}, {{GREEN, 0.45}}, 2},
    // Item 4: P2 / P6, then the pad's hue.
    {4, KEPT, {{RED, 0.95}, {HUE, 40}}, {}, 0},
    {4, KEPT, {{RED, below(0.95)}, {HUE, 40}}, {}, 1},
    {4, KEPT, {{RED, 0.9}, {HUE, 50}}, {}, 1},
    {4, KEPT, {{RED, 0.9}, {HUE, above(50)}}, {}, 2},
    {4, KEPT, {{RED, 0.9}, {HUE, 65}}, {}, 2},
    {4, KEPT, {{RED, 0.9}, {HUE, above(65)}}, {}, 3},
    {4, KEPT, {{RED, 0.9}, {HUE, 85}}, {}, 3},
    {4, KEPT, {{RED, 0.9}, {HUE, above(85)}}, {}, KEPT},
    {4, KEPT, {{RED, 0.9}, {HUE, 90}}, {}, KEPT},
    {4, KEPT, {{RED, 0.9}, {HUE, NaN}}, {}, KEPT},
    {4, KEPT, {{RED, 0.0}, {LIGHTNESS, 0.0}, {HUE, 40}}, {}, 1},
    // Item 5: the ranked level stands.
    {5, 2, {}, {}, 2},
    {5, KEPT, {{RED, NaN}}, {{RED, NaN}}, KEPT},
    // Item 6: P2 / P6 and N2.
    {6, KEPT, {{RED, 0.98}}, {{RED, 1.06}}, 0},
    {6, KEPT, {{RED, 0.98}}, {{RED, 1.05}}, 1},
    {6, KEPT, {{RED, below(0.98)}}, {{RED, 1.06}}, 1},
    {6, KEPT, {{RED, 0.98}}, {{RED, above(1.05)}}, 0},
    {6, 0, {{RED, 0.97}}, {{RED, 1.05}}, 1},
    {6, 2, {{RED, 0.97}}, {{RED, 1.05}}, 2},
    {6, 2, {{RED, 1.0}, {LIGHTNESS, 0.0}}, {{RED, INF}}, 0},
    {6, 2, {{RED, 0.0}, {LIGHTNESS, 0.0}}, {{RED, 1.06}}, 1},
    {6, 0, {{RED, 0.0}, {LIGHTNESS, 0.0}}, {{RED, NaN}}, 1},
    {6, 3, {{RED, 0.0}, {LIGHTNESS, 0.0}}, {{RED, NaN}}, 3},
    // Item 7: P2 / P6 alone.
    {7, KEPT, {{RED, below(0.76)}}, {}, 2},
    {7, KEPT, {{RED, 0.76}}, {}, 3},
    {7, KEPT, {{RED, below(0.85)}}, {}, 3},
    {7, KEPT, {{RED, 0.85}}, {}, 4},
    {7, KEPT, {{RED, below(0.95)}}, {}, 4},
    {7, KEPT, {{RED, 0.95}}, {}, 5},
    {7, KEPT, {{RED, below(1.04)}}, {}, 5},
    {7, KEPT, {{RED, 1.04}}, {}, 6},
    {7, KEPT, {{RED, -1.0}, {LIGHTNESS, 0.0}}, {}, 2},
    {7, KEPT, {{RED, 1.0}, {LIGHTNESS, 0.0}}, {}, 6},
    {7, KEPT, {{RED, 0.0}, {LIGHTNESS, 0.0}}, {}, 6},
    // Item 8: N1.
    {8, KEPT, {}, {{GREEN, 0.7}}, 0},
    {8, KEPT, {}, {{GREEN, below(0.7)}}, 1},
    {8, KEPT, {}, {{GREEN, 0.6}}, 1},
    {8, KEPT, {}, {{GREEN, below(0.6)}}, 2},
    {8, KEPT, {}, {{GREEN, 0.25}}, 2},
    {8, KEPT, {}, {{GREEN, below(0.25)}}, 3},
    {8, KEPT, {}, {{GREEN, 0.1}}, 3},
    {8, KEPT, {}, {{GREEN, below(0.1)}}, 4},
    {8, KEPT, {}, {{GREEN, INF}}, 0},
    {8, KEPT, {}, {{GREEN, NaN}}, KEPT},
    // Item 9: the ranked level, unless N1 > 0.93 or N2 / N1 < 1.1.
    {9, 3, {}, {{GREEN, 0.93}, {RED, 1.2}}, 3},
    {9, 3, {}, {{GREEN, above(0.93)}, {RED, 1.2}}, 0},
    {9, 3, {}, {{GREEN, 0.5}, {RED, 0.55}}, 3},
    {9, 3, {}, {{GREEN, 0.5}, {RED, 0.54}}, 0},
    {9, 3, {}, {{GREEN, NaN}, {RED, NaN}}, 3},
    {9, 3, {}, {{GREEN, 0.0}, {RED, 1.0}}, 3},
    // Item 10: N2 alone.
    {10, KEPT, {}, {{RED, 0.9}}, 0},
    {10, KEPT, {}, {{RED, below(0.9)}}, 1},
    {10, KEPT, {}, {{RED, 0.857449927}}, 1},
    {10, KEPT, {}, {{RED, below(0.857449927)}}, 2},
    {10, KEPT, {}, {{RED, 0.669438341}}, 2},
    {10, KEPT, {}, {{RED, below(0.669438341)}}, 3},
    {10, KEPT, {}, {{RED, 0.530304719}}, 3},
    {10, KEPT, {}, {{RED, below(0.530304719)}}, 4},
    {10, KEPT, {}, {{RED, 0.216690645}}, 4},
    {10, KEPT, {}, {{RED, below(0.216690645)}}, 5},
    {10, KEPT, {}, {{RED, 0.2}}, 5},
    {10, KEPT, {}, {{RED, -INF}}, 5},
    {10, KEPT, {}, {{RED, INF}}, 0},
    {10, KEPT, {}, {{RED, NaN}}, KEPT},
    // Items outside 0 to 10.
    {11, KEPT, {}, {}, 0},
    {-1, KEPT, {}, {}, 0},
};

TEST(ZelmarItemRules, EveryBandAtItsEdges) {
    // The loop counts instead of ranging over the rows because the index, starting at 0, is what
    // identifies a failing row in the message.
    for (std::size_t i = 0; i < std::size(CASES); ++i) {
        const Case& c = CASES[i];
        // Both arrays need names: the rule receives bare pointers, which must stay valid through
        // the call.
        const auto pad = features(c.pad);
        const auto ratios = features(c.ratios);
        // EXPECT rather than ASSERT lets the remaining rows run after a failure. The pad goes
        // before the ratios, and the compiler can't notice a swap.
        EXPECT_EQ(applyItemRule(c.item, c.ranked, pad.data(), ratios.data()), c.expected)
            << "case " << i << ", item " << c.item;
    }
}

}  // namespace
