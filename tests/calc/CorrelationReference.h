#ifndef TESTS_CALC_CORRELATION_REFERENCE_H
#define TESTS_CALC_CORRELATION_REFERENCE_H

#include <cmath>
#include <cstddef>

namespace testing_zelmar {

// Pearson correlation step by step in the fixed order, without the guard for a zero
// denominator: what the library would return if the guard were missing.
inline double unguardedCorrelation(const double* x, const double* y, std::size_t n) {
    double sx = 0.0, sy = 0.0, sxy = 0.0, sxx = 0.0, syy = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        sxy += x[i] * y[i];
        sx += x[i];
        sy += y[i];
        sxx += x[i] * x[i];
        syy += y[i] * y[i];
    }
    const double count = static_cast<double>(n);
    const double a = sxx - (sx * sx) / count;
    const double b = syy - (sy * sy) / count;
    const double d = std::sqrt(a * b);
    const double c = sxy - (sx * sy) / count;
    return c / d;
}

}  // namespace testing_zelmar

#endif
