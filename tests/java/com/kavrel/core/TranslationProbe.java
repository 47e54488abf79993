package com.kavrel.core;

/**
 * Run in a child JVM whose class path lacks org.opencv.core.CvException: prints the class and
 * message of the exception a failing native raises.
 */
public final class TranslationProbe {
    private TranslationProbe() {}

    public static void main(String[] args) {
        try (Mat m = new Mat(2, 2, Mat.CV_8UC1); Mat view = Mat.view(m, 0, 5, 0, 1)) {
            System.out.println("no exception " + view);
        } catch (Throwable t) {
            System.out.println(t.getClass().getName());
            System.out.println(t.getMessage().lines().findFirst().orElse(""));
        }
    }
}
