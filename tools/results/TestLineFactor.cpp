#include "tools/results/TestLineFactor.h"

const EnvelopeFactor& TestLineFactor() {
  static const EnvelopeFactor factor{
      "test-line", "", "share of the ink", {0, 0.025, 0.05, 0.075, 0.1, 0.15, 0.2, 0.3, 0.5, 1}};
  return factor;
}

const EnvelopeFactor& FindResultFactor(const std::string& label) {
  return label == TestLineFactor().Label() ? TestLineFactor() : FindEnvelopeFactor(label);
}
