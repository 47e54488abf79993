#ifndef ZELMAR_GRADING_H
#define ZELMAR_GRADING_H

namespace zelmar {

// Values read by each grading function.
constexpr int CAL_INPUT_SIZE = 16;
constexpr int CALT_INPUT_SIZE = 3;

// Levels over which gradePad grades an item (not those of the main model); 0 outside 0 to 10.
int calLevels(int item);

// Level of a pad for an item, by correlation with the main model. `input` holds the pad's
// eight-feature vector (B, G, R, L, a, b, u, v) followed by the reference area's.
int gradePad(const double* input, int item);

// Similarity of the colour values[0..2] (0 to 255) to built-in colour k (1 to 4); 0.0 for
// another k or a grey colour.
double colourSimilarity(const double* values, int k);

// Whether three channels of twelve strip positions each follow the built-in water profile.
bool followsWaterProfile(const double* blue, const double* green, const double* red);

}  // namespace zelmar

#endif
