#ifndef ZELMAR_COLOUR_MODELS_H
#define ZELMAR_COLOUR_MODELS_H

#include "calc/ZelmarExport.h"

/*
 * Reference colour models of libZelmar.
 *
 * Every lookup returns a new array allocated with array new; the caller owns it and frees it
 * with array delete. Lookups keep no state and may be called from any thread.
 *
 * Items are the test items 0 to 10 (0 ascorbic acid, 4 protein), levels are 0-based result
 * levels. Arguments are range-tested as unsigned, so a negative item or level is out of range.
 *
 * Validated lookups (getmodevalue8, getmodevalue, getmodevalue_kanghuaixuesuang,
 * getmodevalue_danbaizhi, getmodevalue_danbaizhi2) return their sentinel when the item or level
 * is out of range: -1, -2, -3, ... (entry k holds -(k+1)); getmodevalue_danbaizhi2 uses
 * -1, -2, -3, -4, -5, -6, -5, -6, -5, -6, -5. Callers compare sentinels like any model.
 */

/*
 * Main model: 8 ratio values (pad / reference area) in the order B, G, R, L, a, b, u, v.
 * Levels per item 0 to 10: 5, 5, 3, 4, 5, 5, 4, 7, 5, 4, 6. All 53 rows are calibrated.
 */
ZELMAR_EXPORT double* getmodevalue8(int item, int level);

/* Ascorbic acid (item 0), levels 0 to 4: 6 values B/L, G/L, R/L, H, b, v of the pad. */
ZELMAR_EXPORT double* getmodevalue_kanghuaixuesuang(int level);

/* Protein (item 4), levels 0 to 4: 11 values, a full colour feature vector of the pad. */
ZELMAR_EXPORT double* getmodevalue_danbaizhi2(int level);

/* Second protein model, levels 0 to 4: 6 values. */
ZELMAR_EXPORT double* getmodevalue_danbaizhi(int level);

/* Water profile: 12 values, one per strip position, of the blue, green or red channel. */
ZELMAR_EXPORT double* getWaterValue_B(void);
ZELMAR_EXPORT double* getWaterValue_G(void);
ZELMAR_EXPORT double* getWaterValue_R(void);

/*
 * Three-value model: 3 values; levels per item 0 to 10: 5, 5, 2, 4, 5, 5, 4, 6, 5, 4, 6.
 * Only two rows carry calibrated values: item 0 level 0 and item 7 level 1. Every other row
 * in range returns the sentinel, as an out-of-range row does.
 */
ZELMAR_EXPORT double* getmodevalue(int item, int level);

/*
 * Nine-feature tables: 9 values B, G, R, L, a, b (L*a*b*), L, u, v (L*u*v*); the front tables
 * hold 8-bit features, the back tables ratios. Each table stores the rows of all items one
 * after another and returns row (first row of the item + level) without testing the level,
 * so a level past the item's count reads a row of the next item.
 *   rows per item, standard tables: 5, 4, 4, 5, 4, 5, 2, 5, 6, 7, 5
 *   rows per item, board tables:    5, 4, 4, 5, 4, 5, 3, 5, 6, 7, then the standard item 10
 * Calibrated rows: row 0 (item 0, level 0) of each table, and the all-zero row 0 of items 9
 * and 10 of the standard tables (which the board tables share for item 10). Every other row,
 * an item above 10 and a row past the end of a table read as nine zeros.
 */
ZELMAR_EXPORT double* getmodevalue_standard_front(int item, int level);
ZELMAR_EXPORT double* getmodevalue_standard_back(int item, int level);
ZELMAR_EXPORT double* getmodevalue_board_front(int item, int level);
ZELMAR_EXPORT double* getmodevalue_board_back(int item, int level);

#endif
