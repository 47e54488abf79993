/*
 * Calls each colour model lookup with chosen items and levels and compares the returned array with
 * stored numbers. A lookup hands over a heap array that the caller must free, so nearly every call
 * goes through `take`, which turns it into a vector and releases it. Comparisons are exact, value
 * by value, so a changed digit in a table fails. Requests outside a table are told apart by what
 * comes back: most lookups answer with negative marker values built by `sentinel`, while the
 * nine-feature tables answer with zeros.
 */
#include "calc/ColourModels.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Lookup = double* (*)(int, int);

// Takes ownership of a lookup's array and copies its values.
std::vector<double> take(double* array, int size) {
    // The owner is set up before the vector is built, so the array is freed even if the vector's
    // allocation throws. It uses delete[], which fits arrays made with new[].
    const std::unique_ptr<double[]> owner(array);
    // `size` must not exceed the length of the lookup's array, because a bare pointer carries no
    // length and nothing here can check it.
    return std::vector<double>(array, array + size);
}

// Builds the marker row -1, -2, ..., -size, so sentinel(3) is {-1, -2, -3}. Every value is
// negative, which keeps it distinct from a row of positive model values.
std::vector<double> sentinel(int size) {
    std::vector<double> values;
    // The cast makes the conversion to an unsigned count explicit. `size` must not be negative: a
    // value such as -1 would become a huge count and reserve would throw.
    values.reserve(static_cast<size_t>(size));
    for (int k = 0; k < size; ++k) {
        values.push_back(-(k + 1));
    }
    return values;
}

// Round brackets matter here: they give nine zeros, whereas {9, 0.0} would give a vector of the
// two values 9 and 0.
const std::vector<double> ZEROS9(9, 0.0);

// Pins each item's level count from both sides: every level below the count must hold positive
// values, and the level equal to the count must already give the sentinel. An added or a dropped
// level therefore fails.
TEST(ZelmarMainModel, LevelCountsEndWithTheSentinel) {
    // Number of levels by item, so item 2 has levels 0 to 2 and item 7 has levels 0 to 6. The loop
    // bound 11 has to match the length of this list.
    const int levels[] = {5, 5, 3, 4, 5, 5, 4, 7, 5, 4, 6};
    for (int item = 0; item < 11; ++item) {
        // Adds the item number to the message of any failure inside this pass of the loop.
        SCOPED_TRACE(item);
        for (int level = 0; level < levels[item]; ++level) {
            const std::vector<double> row = take(getmodevalue8(item, level), 8);
            // Testing the sign is enough to tell a model row from the sentinel. A value that is
            // not a number fails too, since it compares false with 0.
            for (double value : row) {
                EXPECT_GT(value, 0.0) << "level " << level;
            }
        }
        EXPECT_EQ(take(getmodevalue8(item, levels[item]), 8), sentinel(8));
        EXPECT_EQ(take(getmodevalue8(item, -1), 8), sentinel(8));
    }
    // Item 2 has the fewest levels, so level 3, valid for most other items, is already past its
    // end. The item's own count decides, not a shared maximum.
    EXPECT_EQ(take(getmodevalue8(2, 3), 8), sentinel(8));
    // Items run from 0 to 10. The first number past either end gives the sentinel even though
    // level 0 exists for every valid item.
    EXPECT_EQ(take(getmodevalue8(11, 0), 8), sentinel(8));
    EXPECT_EQ(take(getmodevalue8(-1, 0), 8), sentinel(8));
}

// First and last row of every item, so that a shifted or missing row shows.
TEST(ZelmarMainModel, RowsAreStoredExactly) {
    // The expected row is a vector so that one comparison covers all eight values and the length;
    // a case typed with a value too few fails instead of passing unnoticed.
    struct Case {
        int item, level;
        std::vector<double> row;
    };
    // Items 5, 6 and 10 have one further row each besides their first and last: levels 1, 1 and 4.
    const Case cases[] = {
        {0, 0, {0.503665661155445, 0.525250928254883, 0.332762702247961, 0.519895662332694, 0.883121778463484, 0.990950622254117, 0.864576736331011, 1.00086785326851}},
        {0, 4, {0.446047613112303, 0.847000127299965, 0.829803789406906, 0.840585071130222, 0.894567202978992, 1.32613608049008, 1.01216006306077, 1.37282017626102}},
        {1, 0, {0.935198738989912, 0.979770308713519, 0.993977802942819, 0.982911562313506, 0.998514483783115, 1.03789651986449, 1.01238420125135, 1.05067197779257}},
        {1, 4, {0.338051402434309, 0.271038944564252, 0.485219573966009, 0.355807788098557, 1.15588359394008, 0.993798140362721, 1.16311330080806, 0.964897346579899}},
        {2, 0, {0.933912825473211, 0.970601440429235, 0.990382410112381, 0.975056797480501, 0.99887560658066, 1.0360111522595, 1.01928806648894, 1.04550341653264}},
        {2, 2, {0.468795562382526, 0.264020332981124, 0.579671612900812, 0.39831762073947, 1.26043738812359, 0.902143153375131, 1.24715084071552, 0.851489827803818}},
        {3, 0, {0.898575893768779, 0.968892109294029, 0.995072661936174, 0.973211688483405, 0.993510487486394, 1.06675448149041, 1.02843452714046, 1.08643522580106}},
        {3, 3, {0.38847483447589, 0.366396227777594, 0.737290747878017, 0.498473580429799, 1.25631436816606, 1.09322962098208, 1.40165967738356, 1.06139579814538}},
        {4, 0, {0.45714238460719, 0.919635847441555, 0.946901527023123, 0.916224683532816, 0.941326335146732, 1.26568847737246, 1.05312537772535, 1.31302887551252}},
        {4, 4, {0.521710184368666, 0.720652668849535, 0.570805426492083, 0.705378815440201, 0.860373854363436, 1.1310490797546, 0.888523849183264, 1.16895428200969}},
        {5, 0, {0.242357840526406, 0.843377371447312, 0.903595840821362, 0.847491570241158, 0.94168866170141, 1.41616449796846, 1.08686318886955, 1.413240488051}},
        {5, 1, {0.484716, 0.791849, 0.698519, 0.778175, 0.862422, 1.226158, 0.933795, 1.280141}},
        {5, 4, {0.684141, 0.429924, 0.172623, 0.441796, 1.01537, 0.740733, 0.869706, 0.667544}},
        {6, 0, {0.435091404427114, 0.834195411186574, 1.00200791310404, 0.867485515207857, 1.0274453047896, 1.36628579135998, 1.21701056605752, 1.39081986547713}},
        {6, 1, {0.367144034406557, 0.701632991428421, 0.66, 0.707287461619772, 0.92275252583674, 1.25051483872598, 1.01457892729605, 1.27051662145966}},
        {6, 3, {0.343300779907028, 0.356200376641672, 0.200607996638717, 0.345494079691346, 0.90949224476944, 0.979117283314444, 0.906194751620619, 0.97953686851368}},
        {7, 0, {0.104249911409265, 0.280210555246853, 0.164950480402386, 0.256516225050309, 0.86837535683999, 1.12219462798178, 0.91137650296033, 1.09522254231989}},
        {7, 4, {0.0810713351667076, 0.691736964900859, 0.669284836027966, 0.640441902490825, 0.956125597133758, 1.34339851024209, 1.04966155992456, 1.32134196882498}},
        {7, 6, {0.171688822913491, 0.826708463949845, 0.975298339043042, 0.851666049366385, 0.994354782849622, 1.4504125491701, 1.17585300128878, 1.41383111281511}},
        {8, 0, {0.625155582272675, 0.823016841356917, 0.911887160381057, 0.847019547857645, 1.00409898378714, 1.17532788490533, 1.10162164822455, 1.21266958006574}},
        {8, 4, {0.228416955618231, 0.250623106413436, 0.417179379505099, 0.308227478348741, 1.10900445968273, 1.06277977068837, 1.14324252627283, 1.03680489451429}},
        {9, 0, {0.866547101917856, 0.961604239567043, 0.988425666658442, 0.9657012430215, 0.988481634075681, 1.08616393866438, 1.03000760952277, 1.10921293830676}},
        {9, 3, {0.610426880024147, 0.606375883686808, 0.954597218892353, 0.719701225474897, 1.19214566974237, 1.07202166296634, 1.30461268412474, 1.04823205614412}},
        {10, 0, {0.647706640173946, 0.875729386726145, 0.886315474558097, 0.87678246344247, 0.95358078656848, 1.16980351099316, 1.02269453032682, 1.20895534830986}},
        {10, 4, {0.459473589553768, 0.246034729315628, 0.0606334734145844, 0.245461160781813, 1.01779203011149, 0.773318379500245, 0.900226939852892, 0.768078466339724}},
        {10, 5, {0.421780121444551, 0.197529128409522, 0.070458561618965, 0.200593160628554, 1.0595399612091, 0.767282566302652, 0.938957160905019, 0.777320468267681}},
    };
    for (const Case& c : cases) {
        // Exact equality works because no arithmetic takes place: the same decimal literal always
        // yields the same double. The message names the row, as the loop itself leaves no trace of
        // it.
        EXPECT_EQ(take(getmodevalue8(c.item, c.level), 8), c.row) << "item " << c.item << " level " << c.level;
    }
}

// A lookup that returned shared or static storage would fail here, and freeing such storage would
// be undefined behaviour.
TEST(ZelmarMainModel, EveryCallReturnsAFreshArray) {
    // Both arrays must be alive at the same time for the address comparison to mean anything. Had
    // the first been freed, the allocator could give its address to the second.
    const std::unique_ptr<double[]> first(getmodevalue8(7, 6));
    const std::unique_ptr<double[]> second(getmodevalue8(7, 6));
    EXPECT_NE(first.get(), second.get());
    first[0] = 42.0;  // the caller owns the array; the model stays untouched
    // A third call made after the write has to match the second array. If the 42 had reached the
    // model, it would show up as the first value here.
    EXPECT_EQ(take(getmodevalue8(7, 6), 8), std::vector<double>(second.get(), second.get() + 8));
    // Ties the second array to the literal for item 7, level 6, so the two arrays compared above
    // cannot agree on a wrong first value.
    EXPECT_EQ(second[0], 0.171688822913491);
}

// Six values per level: three of the order of 1, then three of the order of 10 to 100. Levels 0
// and 4 are the ends of the valid range, and 5 and -1 are the first levels outside it.
TEST(ZelmarItemModels, AscorbicAcidRowsAndSentinel) {
    EXPECT_EQ(take(getmodevalue_kanghuaixuesuang(0), 6),
              (std::vector<double>{0.955635146, 0.994091155, 0.618181334, 123.6217188, 125.9301563, 138.5735938}));
    EXPECT_EQ(take(getmodevalue_kanghuaixuesuang(4), 6),
              (std::vector<double>{0.511296793, 0.990929107, 0.957525538, 45.99484375, 171.7520313, 195.6167188}));
    EXPECT_EQ(take(getmodevalue_kanghuaixuesuang(5), 6), sentinel(6));
    EXPECT_EQ(take(getmodevalue_kanghuaixuesuang(-1), 6), sentinel(6));
}

// Eleven values per level, so the size passed to `take` differs from the other item models. Rows 0
// and 4 are checked in full, then the levels just outside them.
TEST(ZelmarItemModels, ProteinRowsAndItsOwnSentinel) {
    EXPECT_EQ(take(getmodevalue_danbaizhi2(0), 11),
              (std::vector<double>{121.359244, 200.2200884, 203.4804146, 40.95015625, 103.0545313, 203.5098438,
                                   202.5510938, 117.8289063, 167.9167188, 101.043125, 192.778125}));
    EXPECT_EQ(take(getmodevalue_danbaizhi2(4), 11),
              (std::vector<double>{102.5031245, 146.0792562, 113.858863, 74.1921875, 76.146875, 146.0985938,
                                   146.040625, 108.2782813, 147.4984375, 84.95609375, 168.0264063}));
    // This marker row counts down to -6 and then alternates between -5 and -6, ending in -5.
    // sentinel(11) would run on to -11, so the row is spelled out.
    const std::vector<double> proteinSentinel{-1, -2, -3, -4, -5, -6, -5, -6, -5, -6, -5};
    EXPECT_EQ(take(getmodevalue_danbaizhi2(5), 11), proteinSentinel);
    EXPECT_EQ(take(getmodevalue_danbaizhi2(-1), 11), proteinSentinel);
}

// A separate table from the one with eleven values: rows here have six values and use the plain
// sentinel. Level 4 is the last row and 5 the first level past it.
TEST(ZelmarItemModels, SecondProteinRowsAndSentinel) {
    EXPECT_EQ(take(getmodevalue_danbaizhi(0), 6),
              (std::vector<double>{0.434630638, 0.964221922, 0.991261468, 40.04278026, 120.1754658, 100.4725215}));
    EXPECT_EQ(take(getmodevalue_danbaizhi(3), 6),
              (std::vector<double>{0.579519542, 0.992908314, 0.823304912, 60.684024, 109.805229, 88.7121403456}));
    EXPECT_EQ(take(getmodevalue_danbaizhi(4), 6),
              (std::vector<double>{0.757877337, 1.002953103, 0.655608349, 97.224199, 108.371754, 12383.553309456}));
    EXPECT_EQ(take(getmodevalue_danbaizhi(5), 6), sentinel(6));
}

// These lookups take no arguments, so there is no range to test and no marker row. Each channel
// has its own function, and the twelve positions are compared in order.
TEST(ZelmarWaterProfile, TwelveValuesPerChannel) {
    EXPECT_EQ(take(getWaterValue_B(), 12),
              (std::vector<double>{113.4546436, 186.261121, 191.8139169, 188.096083, 113.0834866, 115.5615961,
                                   75.78760256, 35.79451346, 156.7351392, 181.8184492, 177.253155, 191.7610941}));
    EXPECT_EQ(take(getWaterValue_G(), 12),
              (std::vector<double>{122.4792436, 187.198147, 189.1587647, 189.4890776, 185.8187667, 175.455202,
                                   168.97376, 118.0254644, 170.6578686, 185.3379143, 189.8762491, 187.3963109}));
    EXPECT_EQ(take(getWaterValue_R(), 12),
              (std::vector<double>{67.36276533, 187.9552587, 189.1511008, 189.5781324, 189.1700545, 163.8003334,
                                   196.9851873, 85.1377623, 179.2122602, 187.2157359, 191.0802232, 187.9851783}));
}

// Being in range is not enough for this lookup: a level without calibrated values gives the same
// sentinel as an item or level that does not exist. Callers cannot tell the two apart from the
// result.
TEST(ZelmarThreeValueModel, CalibratedRowsOthersAndOutOfRangeGiveTheSentinel) {
    EXPECT_EQ(take(getmodevalue(0, 0), 3),
              (std::vector<double>{0.347015694928538, 0.566135885526231, 0.578175202260677}));
    // Item 7 is calibrated at level 1 but not at level 0, so the calibrated rows need not start at
    // an item's first level.
    EXPECT_EQ(take(getmodevalue(7, 1), 3), (std::vector<double>{1.20034301513209, 1.1523753675307, 0.537597003088738}));
    EXPECT_EQ(take(getmodevalue(7, 0), 3), sentinel(3));  // in range, not calibrated
    EXPECT_EQ(take(getmodevalue(2, 1), 3), sentinel(3));
    EXPECT_EQ(take(getmodevalue(2, 2), 3), sentinel(3));  // item 2 has two levels here
    EXPECT_EQ(take(getmodevalue(7, 6), 3), sentinel(3));
    EXPECT_EQ(take(getmodevalue(11, 0), 3), sentinel(3));
    EXPECT_EQ(take(getmodevalue(-1, 0), 3), sentinel(3));
    EXPECT_EQ(take(getmodevalue(0, -1), 3), sentinel(3));
}

// The front tables hold values from tens to hundreds and the back tables values of the order of 1,
// so mixing up front and back would show at once. The first row is item 0, level 0 in all four.
TEST(ZelmarNineFeatureTables, FirstRowsAreCalibrated) {
    EXPECT_EQ(take(getmodevalue_standard_front(0, 0), 9),
              (std::vector<double>{110.033851, 114.536041, 71.833931, 115.303333, 112.040833, 126.035417, 115.23,
                                   82.025417, 138.669583}));
    EXPECT_EQ(take(getmodevalue_standard_back(0, 0), 9),
              (std::vector<double>{0.505688, 0.528675, 0.337553, 0.52342, 0.882718, 0.992369, 0.523748, 0.863562,
                                   1.002896}));
    EXPECT_EQ(take(getmodevalue_board_front(0, 0), 9),
              (std::vector<double>{35.738947, 66.192234, 38.953864, 64.1112, 110.4632, 143.3688, 64.08, 87.8712,
                                   156.5852}));
    EXPECT_EQ(take(getmodevalue_board_back(0, 0), 9),
              (std::vector<double>{0.181641, 0.346991, 0.200846, 0.323324, 0.847922, 1.141384, 0.323506, 0.903162,
                                   1.159368}));
}

// Zeros stand both for a row without values and for a position outside the table. A caller that
// divides by these values, or correlates with them, has to expect a row of nothing but zeros.
TEST(ZelmarNineFeatureTables, OtherRowsAndOutOfTableReadAsZeros) {
    // The four functions share one signature, so a single list of function pointers can run the
    // same checks on each.
    for (Lookup lookup : {getmodevalue_standard_front, getmodevalue_standard_back, getmodevalue_board_front,
                          getmodevalue_board_back}) {
        // The first three calls hit rows inside the table, those of items 0, 9 and 10, that hold
        // zeros. The calls after them leave the range of items or of rows.
        EXPECT_EQ(take(lookup(0, 1), 9), ZEROS9);
        EXPECT_EQ(take(lookup(9, 0), 9), ZEROS9);
        EXPECT_EQ(take(lookup(10, 0), 9), ZEROS9);
        EXPECT_EQ(take(lookup(11, 0), 9), ZEROS9);
        EXPECT_EQ(take(lookup(-1, 0), 9), ZEROS9);
        EXPECT_EQ(take(lookup(10, 5), 9), ZEROS9);  // one past the last row
        EXPECT_EQ(take(lookup(0, 1000), 9), ZEROS9);
        EXPECT_EQ(take(lookup(0, -1), 9), ZEROS9);  // before the first row
    }
}

// The level is not tested: the row is the item's first row plus the level, even across items.
TEST(ZelmarNineFeatureTables, RowIsFirstRowOfItemPlusLevel) {
    // Item 0 has five rows, so item 1 starts at row 5, and 5 - 5 = 0 is the table's first row. A
    // negative level is thus accepted as long as the sum stays inside the table.
    EXPECT_EQ(take(getmodevalue_standard_front(1, -5), 9), take(getmodevalue_standard_front(0, 0), 9));
    // Items 0 to 2 have 5 + 5 + 3 = 13 rows, so item 3 starts at row 13 and level -13 leads back
    // to row 0.
    EXPECT_EQ(take(getmodevalue_standard_back(3, -13), 9), take(getmodevalue_standard_back(0, 0), 9));
    // Items 0 to 5 have the same row counts in both families; item 6 has one more row on the board.
    EXPECT_EQ(take(getmodevalue_board_front(6, -27), 9), take(getmodevalue_board_front(0, 0), 9));
    // Item 6 starts at row 27 and item 7 at row 30, so item 6 has three rows in the board tables.
    EXPECT_EQ(take(getmodevalue_board_front(7, -30), 9), take(getmodevalue_board_front(0, 0), 9));
    EXPECT_EQ(take(getmodevalue_board_back(10, -48), 9), take(getmodevalue_board_back(0, 0), 9));
    // The same item starts at row 47 here and at row 48 in the board tables, because of the extra
    // row for item 6.
    EXPECT_EQ(take(getmodevalue_standard_back(10, -47), 9), take(getmodevalue_standard_back(0, 0), 9));
    // 47 - 48 = -1 lies before the first row, so the result is zeros. The same level is valid for
    // the board tables, where it reaches row 0.
    EXPECT_EQ(take(getmodevalue_standard_back(10, -48), 9), ZEROS9);
}

// Compares levels, not row numbers, since item 10 starts one row later in the board tables. Five
// levels cover the item, as level 5 is already past the last row in both families.
TEST(ZelmarNineFeatureTables, BoardItem10IsTheStandardItem10) {
    for (int level = 0; level < 5; ++level) {
        EXPECT_EQ(take(getmodevalue_board_front(10, level), 9), take(getmodevalue_standard_front(10, level), 9));
        EXPECT_EQ(take(getmodevalue_board_back(10, level), 9), take(getmodevalue_standard_back(10, level), 9));
    }
}

}  // namespace
