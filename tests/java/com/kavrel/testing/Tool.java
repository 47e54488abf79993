package com.kavrel.testing;

import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.List;

/** The desktop tool (build/bin/qorvex) as a child process of a JVM test. */
public final class Tool {
    private Tool() {}

    /**
     * A process builder for the tool with these arguments. The tool links all it needs: what the
     * test JVM has preloaded (the sanitizer build's runtime) must not reach it, as a second
     * sanitizer runtime in one process stops it before it starts.
     */
    public static ProcessBuilder command(List<String> args) {
        List<String> command = new ArrayList<>();
        command.add(Paths.get(System.getProperty("qorvex.bin"), "qorvex").toString());
        command.addAll(args);
        ProcessBuilder builder = new ProcessBuilder(command);
        builder.environment().remove("LD_PRELOAD");
        return builder;
    }
}
