package com.kavrel;

import java.util.Arrays;
import java.util.Collections;
import java.util.List;

/** Whether a photo can be read ("ok") or must be taken again ("retake"), and why. */
public final class CaptureVerdict {
    private final boolean ok;
    private final List<CaptureReason> reasons;

    public CaptureVerdict(boolean ok, CaptureReason[] reasons) {
        this.ok = ok;
        this.reasons = Collections.unmodifiableList(Arrays.asList(reasons.clone()));
    }

    public boolean isOk() {
        return ok;
    }

    /** "ok" or "retake". */
    public String verdict() {
        return ok ? "ok" : "retake";
    }

    /** What to change, most urgent first; empty when ok. Show the first reason's hint to the user. */
    public List<CaptureReason> reasons() {
        return reasons;
    }

    @Override
    public String toString() {
        return verdict() + reasons;
    }
}
