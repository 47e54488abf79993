#ifndef ZELMAR_WATER_PROFILE_H
#define ZELMAR_WATER_PROFILE_H

namespace zelmar {

// Strip positions of the water profile and of a water sample channel.
constexpr int WATER_POSITIONS = 12;

}  // namespace zelmar

#endif
