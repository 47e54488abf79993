package com.kavrel;

/**
 * The request of {@link QorvexInterface#GetPosition}: matrix handles, the region of interest in
 * source pixels, the strip family to look for and the draw flag. After a pass, {@code wbAvgRgb}
 * holds the white-reference colour (blue, green, red) and the last locator's result code.
 */
public final class PositionRequest {
    public static final int PAPER_ANY = 0;
    public static final int PAPER_ELEVEN_PAD = 1;
    public static final int PAPER_DRY_CHEMISTRY = 2;
    public static final int PAPER_GOLD_GREEN = 3;
    public static final int PAPER_GOLD_BLUE = 4;
    public static final int PAPER_GOLD_YELLOW = 5;
    public static final int PAPER_GOLD_BLUE_REQUEST = 6;

    /** Source photo: 8-bit RGBA. */
    public long pSrcImgBuff;
    /** Receives the located (annotated) photo, RGBA. */
    public long pRetImgBuff;
    /** Receives the located region, BGRA. */
    public long pRoiRotImgBuff;
    /** Receives the points: 3 rows of 32-bit ints, at least max(N, 1) columns. */
    public long pXYBuff;
    public int roiX;
    public int roiY;
    public int roiW;
    public int roiH;
    public int paperType;
    public int bDraw;
    public double[] wbAvgRgb = new double[4];
}
