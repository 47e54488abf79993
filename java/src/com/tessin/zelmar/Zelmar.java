package com.tessin.zelmar;

/**
 * Grading of pad colours by libZelmar. Colour feature vectors use the 8-bit encodings of the
 * colour conversions from BGR, in the order B, G, R, H, S, V, L, a, b, u, v; the eight-feature
 * vector is B, G, R, L, a, b, u, v. The natives keep no state and may be called from any thread.
 *
 * <p>An array shorter than a native reads raises {@link IllegalArgumentException} (a null array
 * {@link NullPointerException}); the arrays are never written.
 */
public class Zelmar {
    static {
        System.loadLibrary("Zelmar");
    }

    /** Always 4. */
    public static native int Add();

    /**
     * Level of a pad for test item 0 to 10 by correlation with the main model; 0 for another item.
     *
     * @param values the pad's eight-feature vector followed by the reference area's (16 values)
     */
    public static native int Cal(double[] values, int item);

    /**
     * Similarity of the colour values[0..2] (0 to 255) to built-in colour k (1 to 4); 0.0 for
     * another k or a grey colour.
     */
    public static native double CalT(double[] values, int k);

    /** Whether the blue, green and red values of the strip's twelve positions follow the water profile. */
    public static native boolean IsWater(double[] blue, double[] green, double[] red);

    /**
     * Level of a pad for test item 0 to 10 from full colour feature vectors; 0 for another item.
     *
     * @param values the pad's colour feature vector followed by the reference area's (22 values)
     */
    public static native int NewCal(double[] values, int item);
}
