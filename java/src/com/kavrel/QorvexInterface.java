package com.kavrel;

/**
 * Strip analysis natives of libQorvexInterface.
 *
 * <p>Call {@link #GetPosition} first; the accessors then report on that pass. The natives share one
 * analysis object without a lock: call them from one thread at a time, never during a GetPosition.
 */
public final class QorvexInterface {
    static {
        System.loadLibrary("QorvexInterface");
    }

    /** The pass ran to the end (located or not: see {@link #GetPaperType()}). */
    public static final long RESULT_DONE = 0;
    public static final long RESULT_NO_SOURCE = -1;
    public static final long RESULT_NO_RESULT_MATRIX = -2;
    public static final long RESULT_NO_REGION_MATRIX = -3;
    public static final long RESULT_NO_POINT_MATRIX = -4;
    /** The image library refused the input (region outside the photo, not RGBA, unknown type). */
    public static final long RESULT_FAILED = -5;
    /** A request field is missing, or the point matrix or colour array is too small. */
    public static final long RESULT_BAD_REQUEST = -6;

    private QorvexInterface() {}

    public static native String stringFromJNI();

    /** Runs one location pass; see {@link PositionRequest}. */
    public static native long GetPosition(Object request);

    /** Reads hue mode, saturation, value and L*a*b* of every pad. */
    public static native void GetHsvLabVals(long points, long image, long output);

    /**
     * Reads the colour feature vector of every pad and of the white reference, from the squares
     * {@link #GetHsvLabVals} reads and balanced as it balances them, for {@code Zelmar.NewCal}:
     * eleven values each, B, G, R, H (full circle on 0-255), S, V, L*, a*, b*, u*, v* in 8-bit
     * encodings. Touches no shared state.
     *
     * @param points 2 x 16 ints as for {@link #GetHsvLabVals}: the pads, then the white reference
     * @param image the strip image, 8-bit RGBA
     * @return eleven values per pad in point order, then the white reference's eleven
     * @throws IllegalArgumentException for a handle of 0, a point matrix of another shape or with
     *     fewer than two points, an image that is not 8-bit RGBA, or a point whose 10 x 10 square
     *     does not lie inside the image
     */
    public static native double[] GetColourFeatures(long points, long image);

    /**
     * Reads the same pads with the light's colour and brightness taken out, for {@code
     * Zelmar.NewCal}: each pad scaled so that its white reads 235 in B, G and R. On a well-exposed
     * photo in even daylight its levels are those of {@link #GetColourFeatures}; under a warm or
     * cool lamp, on a dim photo,
     * and with {@code besidePad} under a fall-off or a shadow between the pad and the white
     * reference, they are the levels the pads show. Refused pads carry their reason (a clipped
     * white reference refuses all). Touches no shared state.
     *
     * @param points as for {@link #GetColourFeatures}
     * @param image the strip image, 8-bit RGBA
     * @param paperType the strip's type as {@link #GetPaperType} reports it; used with {@code
     *     besidePad}, which knows where eleven-pad and dry-chemistry cards have white beside a pad
     * @param besidePad each pad against the white reference as lit by the light on the white card
     *     beside the pad (false: against the white reference as it is lit)
     * @throws IllegalArgumentException as {@link #GetColourFeatures}, and with {@code besidePad}
     *     for another strip type or fewer than two pads
     */
    public static native CorrectedColourFeatures GetCorrectedColourFeatures(long points, long image, int paperType,
            boolean besidePad);

    public static native boolean IsNegative();

    public static native void GetLeftImg(long destination);

    public static native void GetRightImg(long destination);

    public static native void GetWbImg(long destination);

    public static native void GetPaperImg(long destination);

    public static native double GetDefinition();

    public static native int GetScore();

    public static native int GetPaperType();

    public static native int GetPaperHeight();

    public static native int GetPaperColor();

    /**
     * Checks whether a photo can be read before it is located: the same photo (8-bit RGBA),
     * region and paper type as a {@link PositionRequest}. At most half the time of a location
     * pass; touches no shared state, so it may run on any thread.
     *
     * @throws IllegalArgumentException for a handle of 0, an empty photo, one that is not 8-bit
     *     RGBA, a region outside the photo or an unknown paper type
     */
    public static native CaptureVerdict CheckCapture(long photo, int roiX, int roiY, int roiW, int roiH, int paperType);

    /**
     * The same check for a live camera frame (1280 x 720 RGBA), cheap enough for every frame:
     * capture when the verdict stays ok for a few frames in a row.
     *
     * @throws IllegalArgumentException as {@link #CheckCapture}
     */
    public static native CaptureVerdict CheckPreview(long photo, int roiX, int roiY, int roiW, int roiH, int paperType);

    /**
     * After {@link #GetPosition}: whether its pass reads the photo. Give it the pass's region
     * ("pRoiRotImgBuff") and points ("pXYBuff") matrices, {@link #GetPaperType} and the result
     * code (wbAvgRgb[3]). A located pass is confirmed on the region itself: every pad's sample
     * square on its pad and the white reference's on white; otherwise the verdict says retake
     * ("not-located", "pads", or "exposure" for a clipped white reference). Colloidal-gold passes
     * report no points and are confirmed as located.
     *
     * @throws IllegalArgumentException for a handle of 0 after a located pass, a region that is
     *     not 8-bit with 4 channels or a point matrix of another layout
     */
    public static native CaptureVerdict ConfirmPass(long region, long points, int paperType, int resultCode);
}
