#include "calc/Grading.h"
#include "CorrelationReference.h"
#include "calc/ColourModels.h"
#include "calc/Correlation.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>

namespace {

using zelmar::colourSimilarity;
using zelmar::followsWaterProfile;
using zelmar::gradePad;

using CalInput = std::array<double, 16>;

// Pad features `pad` over a reference area of all ones, so the ratios are the pad's features.
CalInput overUnitReference(const std::array<double, 8>& pad) {
    CalInput input{};
    for (int i = 0; i < 8; ++i) {
        input[i] = pad[i];
        input[i + 8] = 1.0;
    }
    return input;
}

CalInput modelRowOverUnitReference(int item, int level) {
    const std::unique_ptr<double[]> row(getmodevalue8(item, level));
    std::array<double, 8> pad{};
    std::copy(row.get(), row.get() + 8, pad.begin());
    return overUnitReference(pad);
}

TEST(ZelmarCalLevels, DifferFromTheMainModel) {
    const int expected[] = {5, 4, 4, 5, 4, 5, 3, 5, 6, 7, 5};
    for (int item = 0; item < 11; ++item) {
        EXPECT_EQ(zelmar::calLevels(item), expected[item]) << item;
    }
    EXPECT_EQ(zelmar::calLevels(11), 0);
    EXPECT_EQ(zelmar::calLevels(-1), 0);
}

// A pad whose ratios equal a model row grades as that row's level, for every level that Cal
// grades and the model defines. Level 0 of items 1, 2, 3, 6, 7 and 8 is graded against the
// reference area instead (all ones here, so that score is not a number).
TEST(ZelmarCal, ModelRowGradesAsItsLevel) {
    const int mainModelLevels[] = {5, 5, 3, 4, 5, 5, 4, 7, 5, 4, 6};
    for (int item = 0; item < 11; ++item) {
        const bool levelZeroByReference = item == 1 || item == 2 || item == 3 || item == 6 || item == 7 || item == 8;
        for (int level = levelZeroByReference ? 1 : 0;
             level < std::min(zelmar::calLevels(item), mainModelLevels[item]); ++level) {
            EXPECT_EQ(gradePad(modelRowOverUnitReference(item, level).data(), item), level)
                << "item " << item << " level " << level;
        }
    }
}

TEST(ZelmarCal, TopModelLevelsThatCalDoesNotGradeNeverWin) {
    // Items 1, 4, 6, 7 and 10 have one more model level than Cal grades.
    const int items[] = {1, 4, 6, 7, 10};
    for (int item : items) {
        const int top = zelmar::calLevels(item);
        EXPECT_LT(gradePad(modelRowOverUnitReference(item, top).data(), item), top) << item;
    }
}

TEST(ZelmarCal, LevelZeroFollowsTheReferenceArea) {
    // Pad colour close to the reference area's: level 0 wins for items graded so.
    CalInput input{};
    const double reference[] = {120, 180, 190, 185, 128, 140, 100, 150};
    const double wobble[] = {1.01, 0.99, 1.0, 1.02, 0.98, 1.0, 1.01, 0.99};
    for (int i = 0; i < 8; ++i) {
        input[i] = reference[i] * wobble[i] * 0.5;
        input[i + 8] = reference[i];
    }
    for (int item : {1, 2, 3, 6, 7, 8}) {
        EXPECT_EQ(gradePad(input.data(), item), 0) << item;
    }
}

// Cal grades items 2, 3, 8 and 9 at levels past the model's, where it compares with the
// sentinel -1, -2, ..., -8. Ratios falling in a straight line match the sentinel exactly.
TEST(ZelmarCal, LevelsPastTheModelCompareWithTheSentinel) {
    const CalInput falling = overUnitReference({8, 7, 6, 5, 4, 3, 2, 1});
    EXPECT_EQ(gradePad(falling.data(), 2), 3);
    EXPECT_EQ(gradePad(falling.data(), 3), 4);
    EXPECT_EQ(gradePad(falling.data(), 8), 5);
    // Levels 4, 5 and 6 of item 9 all score 1; the lowest wins.
    EXPECT_EQ(gradePad(falling.data(), 9), 4);
}

TEST(ZelmarCal, NoScoreThatIsANumberGivesLevel0) {
    // Equal ratios correlate with nothing.
    const CalInput flat = overUnitReference({2, 2, 2, 2, 2, 2, 2, 2});
    for (int item = 0; item < 11; ++item) {
        EXPECT_EQ(gradePad(flat.data(), item), 0) << item;
    }
    // A reference feature of 0 makes a ratio infinite: no score is a number.
    CalInput zeroReference = modelRowOverUnitReference(9, 3);
    zeroReference[8] = 0.0;
    EXPECT_EQ(gradePad(zeroReference.data(), 9), 0);
}

TEST(ZelmarCal, ItemOutsideTheRangeGivesLevel0) {
    const CalInput input = modelRowOverUnitReference(4, 3);
    EXPECT_EQ(gradePad(input.data(), 4), 3);
    EXPECT_EQ(gradePad(input.data(), 11), 0);
    EXPECT_EQ(gradePad(input.data(), -1), 0);
}

const double CALT_COLOURS[4][3] = {
    {0.8517095727179764, 0.6320128051220472, 0.24735227424303058},
    {0.6252456538170823, 0.4532924280823451, 0.7616379885287451},
    {0.5408118803076785, 0.8546440798541647, 0.8285981059090314},
    {0.5282023920679372, 0.4900182295140274, 0.3771375216753369},
};

TEST(ZelmarCalT, CorrelatesWithTheBuiltInColour) {
    const double colour[] = {200, 120, 60};
    EXPECT_NEAR(colourSimilarity(colour, 1), 0.97, 0.005);
    const double scaled[] = {200.0 / 255, 120.0 / 255, 60.0 / 255};
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(colourSimilarity(colour, k), calculate(CALT_COLOURS[k - 1], scaled, 3)) << k;
    }
}

TEST(ZelmarCalT, OtherKOrGreyGivesZero) {
    const double colour[] = {200, 120, 60};
    EXPECT_EQ(colourSimilarity(colour, 0), 0.0);
    EXPECT_EQ(colourSimilarity(colour, 5), 0.0);
    EXPECT_EQ(colourSimilarity(colour, -1), 0.0);
    const double grey[] = {100, 100, 100};
    const double almostGrey[] = {100, 100, 100.001};
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(colourSimilarity(grey, k), 0.0) << k;
        EXPECT_NE(colourSimilarity(almostGrey, k), 0.0) << k;
    }
}

struct WaterProfile {
    std::unique_ptr<double[]> blue{getWaterValue_B()};
    std::unique_ptr<double[]> green{getWaterValue_G()};
    std::unique_ptr<double[]> red{getWaterValue_R()};
};

TEST(ZelmarIsWater, TheProfileAndLinearTransformsOfItAreWater) {
    const WaterProfile profile;
    EXPECT_TRUE(followsWaterProfile(profile.blue.get(), profile.green.get(), profile.red.get()));
    double brighterBlue[12];
    for (int i = 0; i < 12; ++i) {
        brighterBlue[i] = 0.8 * profile.blue[i] + 30;
    }
    EXPECT_TRUE(followsWaterProfile(brighterBlue, profile.green.get(), profile.red.get()));
}

TEST(ZelmarIsWater, ACorrelationOfExactly0935CountsAsWater) {
    const WaterProfile profile;
    double blue[12];
    std::copy(profile.blue.get(), profile.blue.get() + 12, blue);
    blue[2] = 272.79155953900158;
    ASSERT_EQ(calculate(blue, profile.blue.get(), 12), 0.935);
    EXPECT_TRUE(followsWaterProfile(blue, profile.green.get(), profile.red.get()));
    blue[2] = 272.79155953900164;  // one step further
    ASSERT_LT(calculate(blue, profile.blue.get(), 12), 0.935);
    EXPECT_FALSE(followsWaterProfile(blue, profile.green.get(), profile.red.get()));
}

TEST(ZelmarIsWater, AnyChannelOffTheProfileIsNotWater) {
    const WaterProfile profile;
    double reversed[12];
    for (int i = 0; i < 12; ++i) {
        reversed[i] = profile.red[11 - i];
    }
    EXPECT_FALSE(followsWaterProfile(profile.blue.get(), profile.green.get(), reversed));
    EXPECT_FALSE(followsWaterProfile(profile.blue.get(), reversed, profile.red.get()));
}

TEST(ZelmarIsWater, ConstantChannelIsNotWater) {
    const WaterProfile profile;
    double constant[12];
    std::fill(constant, constant + 12, 123.0);
    // Without the guard this correlation would come out as +inf and pass the threshold.
    ASSERT_EQ(testing_zelmar::unguardedCorrelation(constant, profile.blue.get(), 12), INFINITY);
    EXPECT_TRUE(std::isnan(calculate(constant, profile.blue.get(), 12)));
    EXPECT_FALSE(followsWaterProfile(constant, profile.green.get(), profile.red.get()));
}

}  // namespace
