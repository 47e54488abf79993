#ifndef ZELMAR_CORRELATION_H
#define ZELMAR_CORRELATION_H

#include "calc/ZelmarExport.h"

/*
 * Pearson correlation of x[0..n-1] and y[0..n-1], neither of which is changed. The sums and
 * the quotient are evaluated in one fixed order, so the result is reproducible to the last bit.
 * Returns not-a-number when x or y is constant (the denominator is zero), also where rounding
 * leaves the numerator non-zero; otherwise a value in [-1, 1] up to rounding.
 */
ZELMAR_EXPORT double calculate(const double* x, const double* y, int n);

#endif
