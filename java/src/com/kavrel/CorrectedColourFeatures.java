package com.kavrel;

/**
 * The colour feature vectors of a strip's pads corrected for the light the photo was taken in,
 * from {@link QorvexInterface#GetCorrectedColourFeatures}: each pad scaled so that its white
 * reads 235 in blue, green and red, that white being the strip's white reference or that
 * reference as lit by the light on the white card beside the pad. A pad that cannot be read so
 * (a clipped white or pad, the white beside it off the photo, coloured, too dark or unevenly
 * lit) has no vector but the reason, to show the user: never grade it as some level.
 */
public final class CorrectedColourFeatures {
    private final double[] white;
    private final double[][] pads;
    private final double[] light;
    private final String[] refusals;
    private final boolean whiteClipped;

    public CorrectedColourFeatures(double[] white, double[][] pads, double[] light, String[] refusals,
            boolean whiteClipped) {
        this.white = white.clone();
        this.pads = pads.clone();
        this.light = light.clone();
        this.refusals = refusals.clone();
        this.whiteClipped = whiteClipped;
    }

    public int padCount() {
        return pads.length;
    }

    /** The eleven values every pad is graded against. */
    public double[] white() {
        return white.clone();
    }

    /** Pad i's eleven values, or null when it was refused. */
    public double[] pad(int i) {
        return pads[i] == null ? null : pads[i].clone();
    }

    /** Why pad i has no vector, or null when it has one. */
    public String refusal(int i) {
        return refusals[i];
    }

    /** The light on the white beside pad i over that beside the white reference (1 against the reference itself). */
    public double light(int i) {
        return light[i];
    }

    /** The white reference is clipped (over-exposed): every pad is refused; take the photo with less light. */
    public boolean isWhiteClipped() {
        return whiteClipped;
    }

    /** The 22 values {@code Zelmar.NewCal} grades pad i by (its vector, then the white's), or null when refused. */
    public double[] newCalInput(int i) {
        if (pads[i] == null) {
            return null;
        }
        double[] input = new double[pads[i].length + white.length];
        System.arraycopy(pads[i], 0, input, 0, pads[i].length);
        System.arraycopy(white, 0, input, pads[i].length, white.length);
        return input;
    }
}
