#ifndef ZELMAR_FEATURE_VECTOR_H
#define ZELMAR_FEATURE_VECTOR_H

namespace zelmar {

// Positions in a colour feature vector, all in the 8-bit encodings of the colour conversions
// from BGR: hue over the full circle on 0 to 255, L* scaled to 0 to 255, a* and b* plus 128,
// u* and v* as in the 8-bit L*u*v* encoding.
enum Feature : int {
    BLUE,
    GREEN,
    RED,
    HUE,
    SATURATION,
    VALUE,
    LIGHTNESS,
    CIE_A,
    CIE_B,
    CIE_U,
    CIE_V,
    FEATURE_COUNT
};

}  // namespace zelmar

#endif
