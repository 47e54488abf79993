#ifndef ZELMAR_REFERENCE_RATIOS_H
#define ZELMAR_REFERENCE_RATIOS_H

namespace zelmar {

// A grading input holds a pad's `size` values followed by its white reference's: writes each of
// the pad's values over the reference's to ratios[0..size-1].
void referenceRatios(const double* input, int size, double* ratios);

}  // namespace zelmar

#endif
