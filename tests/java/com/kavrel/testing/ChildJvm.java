package com.kavrel.testing;

import java.io.File;
import java.io.IOException;
import java.nio.charset.StandardCharsets;

/** Runs a class's main in a JVM of its own (with the JNI checks), so that a crash there cannot end the tests. */
public final class ChildJvm {
    private ChildJvm() {}

    public record Result(int exit, String output) {}

    /** Runs main with this JVM's library path and the test class path; output and errors together. */
    public static Result run(Class<?> main) throws IOException, InterruptedException {
        String java = System.getProperty("java.home") + File.separator + "bin" + File.separator + "java";
        Process child = new ProcessBuilder(java, "-Xcheck:jni",
                "-Djava.library.path=" + System.getProperty("java.library.path"),
                "-cp", System.getProperty("qorvex.classpath"), main.getName())
                .redirectErrorStream(true).start();
        String output = new String(child.getInputStream().readAllBytes(), StandardCharsets.UTF_8);
        return new Result(child.waitFor(), output);
    }
}
