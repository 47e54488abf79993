package com.kavrel.testing;

import java.util.ArrayList;
import java.util.List;

/** Lines written to the host stand-in of the Android log, oldest first. */
public final class HostLog {
    static {
        System.loadLibrary("qorvex_hostlog");
    }

    public record Line(int priority, String tag, String text) {}

    private HostLog() {}

    private static native String[] take();

    /** Returns the lines logged since the last call and forgets them. */
    public static List<Line> drain() {
        List<Line> lines = new ArrayList<>();
        for (String joined : take()) {
            String[] parts = joined.split("\\|", 3);
            lines.add(new Line(Integer.parseInt(parts[0]), parts[1], parts[2]));
        }
        return lines;
    }
}
