// Orders candidate pairs by one feature of their records; strict, so equal features stay
// unordered (the sort used is the standard unstable sort).
#pragma once

#include "analysis/core/ContourGfExtend.h"

template <GF_FLAG F, bool Descending>
struct Comparer {
  bool operator()(const ContourGfPair& a, const ContourGfPair& b) const {
    const double fa = a.second->Feature(F);
    const double fb = b.second->Feature(F);
    return Descending ? fa > fb : fa < fb;
  }
};
