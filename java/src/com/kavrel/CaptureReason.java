package com.kavrel;

/** One thing to change before the photo can be read. */
public final class CaptureReason {
    /**
     * What is wrong, most urgent first: "not-found", "size", "position", "tilt", "perspective",
     * "blur", "exposure", "glare", "shadow" or "colour-cast".
     */
    public final String factor;
    /** What was measured. */
    public final double value;
    /** The limit it crossed. */
    public final double limit;
    /** What the user should do, in plain words, e.g. "Hold the phone parallel to the card". */
    public final String hint;

    public CaptureReason(String factor, double value, double limit, String hint) {
        this.factor = factor;
        this.value = value;
        this.limit = limit;
        this.hint = hint;
    }

    @Override
    public String toString() {
        return factor + " " + value + " (limit " + limit + "): " + hint;
    }
}
