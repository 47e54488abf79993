#include "calc/Correlation.h"

#include <cmath>
#include <limits>

double calculate(const double* x, const double* y, int n) {
    double sx = 0.0;
    double sy = 0.0;
    double sxy = 0.0;
    double sxx = 0.0;
    double syy = 0.0;
    for (int i = 0; i < n; ++i) {
        sxy += x[i] * y[i];
        sx += x[i];
        sy += y[i];
        sxx += x[i] * x[i];
        syy += y[i] * y[i];
    }
    const double count = n;
    const double a = sxx - (sx * sx) / count;
    const double b = syy - (sy * sy) / count;
    const double d = std::sqrt(a * b);
    const double c = sxy - (sx * sy) / count;
    // For a constant vector the numerator is zero in exact arithmetic; rounding can leave a
    // residue that would turn 0/0 into an infinity, and +inf would pass every threshold.
    if (d == 0.0) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return c / d;
}
