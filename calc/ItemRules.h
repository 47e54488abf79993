#ifndef ZELMAR_ITEM_RULES_H
#define ZELMAR_ITEM_RULES_H

namespace zelmar {

// Level of a pad after the fixed rule of its item. `ranked` is the level that ranking by the
// item's model chose; `pad` holds the pad's colour feature vector and `ratios` its element-wise
// quotient by the reference area's. A comparison with a value that is not a number is false,
// so such a value falls through to the rule's last branch. 0 for an item outside 0 to 10.
int applyItemRule(int item, int ranked, const double* pad, const double* ratios);

}  // namespace zelmar

#endif
