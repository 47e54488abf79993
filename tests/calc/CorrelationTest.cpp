/*
 * Checks `calculate`, a correlation over the first n values of two arrays, down to the last bit.
 * Small vectors with results worked out by hand come first, then sample pairs are compared with a
 * reference that adds and multiplies in a set order. The remaining tests cover input for which the
 * result has to be NaN.
 */
#include "calc/Correlation.h"
#include "CorrelationReference.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The length is taken from `x` alone, so `y` must be at least as long.
double stepByStep(const std::vector<double>& x, const std::vector<double>& y) {
    return testing_zelmar::unguardedCorrelation(x.data(), y.data(), x.size());
}

// The same with every product fused into the following addition, as ARM compilers do by default.
double fused(const std::vector<double>& x, const std::vector<double>& y) {
    double sx = 0.0, sy = 0.0, sxy = 0.0, sxx = 0.0, syy = 0.0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        // std::fma rounds once, after the addition, while a separate product and sum round twice.
        // That can change the last bits of these three sums.
        sxy = std::fma(x[i], y[i], sxy);
        sx += x[i];
        sy += y[i];
        sxx = std::fma(x[i], x[i], sxx);
        syy = std::fma(y[i], y[i], syy);
    }
    const double n = static_cast<double>(x.size());
    // The product is divided before the subtraction, so there is nothing to fuse here and only the
    // loop differs from the reference.
    const double a = sxx - (sx * sx) / n;
    const double b = syy - (sy * sy) / n;
    const double d = std::sqrt(a * b);
    const double c = sxy - (sx * sy) / n;
    return c / d;
}

// Pad-like ratio vectors and 8-bit feature vectors.
const std::vector<std::vector<double>> SAMPLES = {
    {0.503665661155445, 0.525250928254883, 0.332762702247961, 0.519895662332694, 0.883121778463484,
     0.990950622254117, 0.864576736331011, 1.00086785326851},
    {0.41, 0.62, 0.33, 0.57, 0.91, 1.03, 0.88, 1.07},
    {113.4546436, 186.261121, 191.8139169, 188.096083, 113.0834866, 115.5615961, 75.78760256, 35.79451346},
    {121.1, 200.7, 203.3, 40.9, 103.1, 203.5, 202.6, 117.8},
    {0.1, 0.7, 0.3, 0.9, 0.2, 0.8, 0.4, 0.6},
};

// For x and rising the sums are 6, 12 and 28, so the numerator is 28 - 72 / 3 = 4 and the
// denominator sqrt(2 * 8) = 4. All steps are exact, hence EXPECT_EQ.
TEST(ZelmarCorrelation, KnownValues) {
    const double x[] = {1, 2, 3};
    const double rising[] = {2, 4, 6};
    const double falling[] = {6, 4, 2};
    const double unrelated[] = {1, 3, 1};
    EXPECT_EQ(calculate(x, rising, 3), 1.0);
    EXPECT_EQ(calculate(x, falling, 3), -1.0);
    EXPECT_EQ(calculate(x, unrelated, 3), 0.0);
    const double a[] = {1, 2, 3, 4};
    const double b[] = {1, 3, 2, 4};
    // Numerator 29 - 25 = 4, denominator sqrt(5 * 5) = 5.
    EXPECT_DOUBLE_EQ(calculate(a, b, 4), 0.8);
}

TEST(ZelmarCorrelation, FollowsTheFixedOrderToTheLastBit) {
    int fusedDiffers = 0;
    for (const auto& x : SAMPLES) {
        for (const auto& y : SAMPLES) {
            EXPECT_EQ(calculate(x.data(), y.data(), 8), stepByStep(x, y));
            // Adds 1 for each of the 25 pairs whose fused result differs.
            fusedDiffers += calculate(x.data(), y.data(), 8) != fused(x, y);
        }
    }
    // The samples are fine enough to tell a fused build from the fixed order.
    EXPECT_GT(fusedDiffers, 0);
}

TEST(ZelmarCorrelation, ReadsOnlyTheFirstNValues) {
    // Squaring 1e300 overflows to infinity, so reading a fourth value would spoil the result.
    const double x[] = {1, 2, 3, 1e300};
    const double y[] = {2, 4, 6, -7};
    EXPECT_EQ(calculate(x, y, 3), 1.0);
}

TEST(ZelmarCorrelation, ConstantVectorIsNotANumber) {
    const double constant[] = {1.1, 1.1, 1.1};
    const double varying[] = {1, 2, 4};
    // Unguarded, rounding in the numerator turns 0/0 into +inf here.
    ASSERT_TRUE(std::isinf(stepByStep({1.1, 1.1, 1.1}, {1, 2, 4})));
    EXPECT_TRUE(std::isnan(calculate(constant, varying, 3)));
    EXPECT_TRUE(std::isnan(calculate(varying, constant, 3)));

    // With ones the sums are exact, so the numerator is 0 as well.
    const double ones[] = {1, 1, 1};
    EXPECT_TRUE(std::isnan(calculate(ones, varying, 3)));
    EXPECT_TRUE(std::isnan(calculate(ones, ones, 3)));
}

// NaN is unequal even to itself, so std::isnan is needed. Infinity leads to infinity minus
// infinity, which is NaN.
TEST(ZelmarCorrelation, NonFiniteInputsGiveNotANumber) {
    const double x[] = {1, 2, INFINITY};
    const double y[] = {1, 2, 3};
    const double z[] = {1, NAN, 3};
    EXPECT_TRUE(std::isnan(calculate(x, y, 3)));
    EXPECT_TRUE(std::isnan(calculate(y, z, 3)));
}

TEST(ZelmarCorrelation, EmptyVectorIsNotANumber) {
    const double x[] = {1};
    EXPECT_TRUE(std::isnan(calculate(x, x, 0)));
}

}  // namespace
