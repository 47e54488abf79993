/*
 * Grades made-up pads with `gradePadExtended` and checks which level comes out for each item. A
 * `Sample` starts with every feature at 1; a test then sets a few features, often from a model
 * row, so that the pad matches a known level. In the comments and messages P stands for a pad
 * feature and N for that feature divided by the reference's, so with a reference of 1 both are
 * equal. Setting a reference feature to NAN makes its N value NaN, which switches off the rules
 * that compare it with a threshold.
 */
#include "calc/ExtendedGrading.h"
#include "calc/ColourModels.h"
#include "calc/FeatureVector.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>

namespace {

using namespace zelmar;

// A pad and its reference area, all features 1 until set.
struct Sample {
    // The pad's features come first and the reference's follow from FEATURE_COUNT on.
    // `gradePadExtended` receives only the bare pointer, so this order and size are a fixed
    // contract.
    std::array<double, NEWCAL_INPUT_SIZE> values;
    Sample() { values.fill(1.0); }
    double& pad(Feature f) { return values[f]; }
    double& reference(Feature f) { return values[FEATURE_COUNT + f]; }
    int grade(int item) const { return gradePadExtended(values.data(), item); }
};

std::unique_ptr<double[]> mainModel(int item, int level) {
    return std::unique_ptr<double[]>(getmodevalue8(item, level));
}

// Pad whose colour ratios relative to lightness, N0/N6, N1/N6, N2/N6, equal the model's at a
// level, with the ratios scaled by `scale`.
Sample matchingColourRatios(int item, int level, double scale = 1.0) {
    // The main model keeps the lightness value at index 3, although the feature itself is number
    // 6. `scale` cancels out in the ratios to lightness but still changes N0, N1 and N2, which
    // some items test directly.
    const auto model = mainModel(item, level);
    Sample s;
    s.pad(BLUE) = scale * model[0];
    s.pad(GREEN) = scale * model[1];
    s.pad(RED) = scale * model[2];
    s.pad(LIGHTNESS) = scale * model[3];
    return s;
}

TEST(ZelmarNewCal, AscorbicAcidRankedByItsModelWhenN2IsNotANumber) {
    for (int level = 0; level < 5; ++level) {
        const std::unique_ptr<double[]> model(getmodevalue_kanghuaixuesuang(level));
        Sample s;
        s.pad(BLUE) = model[0];
        s.pad(GREEN) = model[1];
        s.pad(RED) = model[2];
        s.pad(HUE) = model[3];
        s.pad(CIE_B) = model[4];
        s.pad(CIE_V) = model[5];
        // Only the reference is NaN, so the pad's own red value still matches the model row.
        s.reference(RED) = NAN;
        if (level == 1) {
            EXPECT_NE(s.grade(0), 1) << "level 1 is never chosen";
        } else {
            EXPECT_EQ(s.grade(0), level);
        }
    }
}

TEST(ZelmarNewCal, AscorbicAcidDependsOnN2AloneWhenItIsANumber) {
    const std::pair<double, int> cases[] = {{0.6, 0}, {0.8, 2}, {0.93, 3}, {0.94, 4}};
    // The outer loop shapes the other features like each level in turn. The expected grade stays
    // the same for all five, which shows that they have no influence.
    for (int level = 0; level < 5; ++level) {
        const std::unique_ptr<double[]> model(getmodevalue_kanghuaixuesuang(level));
        Sample s;
        s.pad(BLUE) = model[0];
        s.pad(GREEN) = model[1];
        s.pad(HUE) = model[3];
        s.pad(CIE_B) = model[4];
        s.pad(CIE_V) = model[5];
        for (const auto& [n2, expected] : cases) {
            s.pad(RED) = n2;
            EXPECT_EQ(s.grade(0), expected) << "N2 " << n2 << ", pad like level " << level;
        }
    }
}

TEST(ZelmarNewCal, Item1ByGreenOverLightness) {
    Sample s;
    s.pad(LIGHTNESS) = 200;
    const std::pair<double, int> cases[] = {{187, 0}, {150, 3}, {140, 4}};  // 0.935, 0.75, 0.7
    for (const auto& [green, expected] : cases) {
        s.pad(GREEN) = green;
        EXPECT_EQ(s.grade(1), expected) << green;
    }
}

TEST(ZelmarNewCal, Item2YieldsOnlyZeroOrOne) {
    Sample s;
    // Red is 1.2 times green in both pads (0.97 * 1.2 = 1.164 and 0.98 * 1.2 = 1.176), so the
    // change of grade does not come from that ratio.
    s.pad(GREEN) = 0.97;
    s.pad(RED) = 1.164;
    EXPECT_EQ(s.grade(2), 1);
    s.pad(GREEN) = 0.98;
    s.pad(RED) = 1.176;
    EXPECT_EQ(s.grade(2), 0);
    for (int level = 0; level < 3; ++level) {
        const int grade = matchingColourRatios(2, level).grade(2);
        EXPECT_TRUE(grade == 0 || grade == 1) << level;
    }
}

// Items 3 and 8 keep the level nearest in red-to-lightness ratio when N1 is not a number.
TEST(ZelmarNewCal, NearestRatioDecidesItems3And8) {
    for (int item : {3, 8}) {
        for (int level = 0; level < (item == 3 ? 4 : 5); ++level) {
            Sample s = matchingColourRatios(item, level);
            // For item 8, level 4, red is about 0.417, so the quotient is 0.02 / 0.834, or about
            // 0.024. Red and lightness keep the model's ratio.
            s.pad(BLUE) = 0.01;  // keep (P0 + P1) / (P2 + P2) below 0.9
            s.pad(GREEN) = 0.01;
            s.reference(GREEN) = NAN;
            EXPECT_EQ(s.grade(item), level) << "item " << item;
        }
    }
}

// Equal channels make (P0 + P1) / (P2 + P2) equal to 1, which is not below 0.9. Dividing 120 by
// 120 / n1 gives N1 = n1, and the grade is 0 for each of them.
TEST(ZelmarNewCal, Item3WithEqualColourChannelsIsZero) {
    for (double n1 : {0.2, 0.5, 0.9}) {
        Sample s;
        s.pad(BLUE) = s.pad(GREEN) = s.pad(RED) = 120;
        s.reference(GREEN) = 120 / n1;
        EXPECT_EQ(s.grade(3), 0) << n1;
    }
}

TEST(ZelmarNewCal, ProteinByHueOrByItsModel) {
    Sample s;
    s.pad(RED) = 0.5;  // P2 / P6 below 0.95
    const std::pair<double, int> byHue[] = {{50, 1}, {65, 2}, {85, 3}};
    for (const auto& [hue, expected] : byHue) {
        s.pad(HUE) = hue;
        EXPECT_EQ(s.grade(4), expected) << hue;
    }
    // Hue 90 is past the values decided by hue alone, so the four CIE features are compared with
    // the model. Its rows can be indexed by the feature number.
    s.pad(HUE) = 90;
    for (int level = 0; level < 5; ++level) {
        const std::unique_ptr<double[]> model(getmodevalue_danbaizhi2(level));
        for (Feature f : {CIE_A, CIE_B, CIE_U, CIE_V}) {
            s.pad(f) = model[f];
        }
        EXPECT_EQ(s.grade(4), level);
    }
    // P2 / P6 is now 0.95 and no longer below the limit. The grade is 0 although the pad still
    // matches level 4.
    s.pad(RED) = 0.95;
    EXPECT_EQ(s.grade(4), 0);
}

// A pad built exactly like level 3 or 4 still gets a lower grade.
TEST(ZelmarNewCal, Item5NeverYieldsLevels3Or4) {
    for (int level = 0; level < 5; ++level) {
        const int grade = matchingColourRatios(5, level).grade(5);
        if (level < 3) {
            EXPECT_EQ(grade, level);
        } else {
            EXPECT_LT(grade, 3) << level;
        }
    }
}

TEST(ZelmarNewCal, Item6IsZeroOnlyForARedPadRedderThanItsReference) {
    for (int level = 0; level < 4; ++level) {
        Sample s = matchingColourRatios(6, level);
        // Replaces the matched lightness and red, so only blue and green still depend on the
        // level. With lightness and reference at 1, P2 / P6 and N2 are the same number.
        s.pad(LIGHTNESS) = 1.0;
        s.pad(RED) = 0.9;
        EXPECT_NE(s.grade(6), 0) << level;
        s.pad(RED) = 1.1;  // P2 / P6 and N2 both above their thresholds
        EXPECT_EQ(s.grade(6), 0) << level;
    }
}

// Even pads matching level 0 or 1 are graded 2 or higher.
TEST(ZelmarNewCal, Item7YieldsOnly2To6) {
    for (int level = 0; level < 7; ++level) {
        const int grade = matchingColourRatios(7, level).grade(7);
        EXPECT_GE(grade, 2) << level;
        EXPECT_LE(grade, 6) << level;
    }
}

TEST(ZelmarNewCal, Item9RankedUnlessGreenStaysNearTheReference) {
    // Scaled so that N1 stays below 0.93; level 0 fails N2 / N1 >= 1.1 and gives 0 anyway.
    for (int level = 0; level < 4; ++level) {
        // Halving turns level 0's N1 from about 0.96 into 0.48. Its N2 / N1 stays at about 0.988 /
        // 0.962 = 1.03, whatever the scale.
        EXPECT_EQ(matchingColourRatios(9, level, 0.5).grade(9), level);
    }
    // Unscaled, level 0's N1 is above 0.93.
    EXPECT_EQ(matchingColourRatios(9, 0, 1.0).grade(9), 0);
    Sample s = matchingColourRatios(9, 3, 0.5);
    // The loop above graded this pad 3. Green at 0.95 lifts N1 above 0.93 and also lowers N2 / N1
    // to about 0.5.
    s.pad(GREEN) = 0.95;
    EXPECT_EQ(s.grade(9), 0);
}

TEST(ZelmarNewCal, Item10ByN2) {
    const std::pair<double, int> cases[] = {{0.9, 0}, {0.216690645, 4}, {0.2, 5}};
    for (const auto& [n2, expected] : cases) {
        Sample s;
        s.pad(RED) = n2;
        EXPECT_EQ(s.grade(10), expected) << n2;
    }
}

TEST(ZelmarNewCal, ItemOutsideTheRangeIsZero) {
    const Sample s = matchingColourRatios(5, 2);
    // Shows first that the pad earns a grade other than 0 for a valid item, so the zeros below
    // come from the item number.
    EXPECT_EQ(s.grade(5), 2);
    EXPECT_EQ(s.grade(11), 0);
    EXPECT_EQ(s.grade(-1), 0);
}

}  // namespace
