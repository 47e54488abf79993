package com.kavrel;

import com.kavrel.core.Mat;

/** Calls the capture check natives with bad input in a JVM of its own and prints what came back. */
public final class CaptureProbe {
    interface Call {
        CaptureVerdict run();
    }

    static void probe(String label, Call call) {
        try {
            System.out.println(label + ": returned " + call.run());
        } catch (RuntimeException e) {
            System.out.println(label + ": " + e.getClass().getName() + ": " + e.getMessage());
        }
    }

    public static void main(String[] args) {
        try (Mat rgba = new Mat(120, 160, Mat.CV_8UC4, 200, 205, 210, 255);
                Mat empty = new Mat();
                Mat rgb = new Mat(120, 160, Mat.CV_8UC3, 200, 205, 210, 0);
                Mat deep = new Mat(120, 160, Mat.makeType(Mat.CV_16U, 4), 200, 205, 210, 255)) {
            probe("no handle", () -> QorvexInterface.CheckCapture(0, 0, 0, 160, 120, 0));
            probe("empty", () -> QorvexInterface.CheckCapture(empty.handle(), 0, 0, 160, 120, 0));
            probe("three channels", () -> QorvexInterface.CheckPreview(rgb.handle(), 0, 0, 160, 120, 0));
            probe("16-bit", () -> QorvexInterface.CheckCapture(deep.handle(), 0, 0, 160, 120, 0));
            probe("region outside", () -> QorvexInterface.CheckCapture(rgba.handle(), 100, 0, 100, 120, 0));
            probe("empty region", () -> QorvexInterface.CheckPreview(rgba.handle(), 0, 0, 0, 120, 0));
            probe("type 4", () -> QorvexInterface.CheckCapture(rgba.handle(), 0, 0, 160, 120, 4));
            probe("type 7", () -> QorvexInterface.CheckPreview(rgba.handle(), 0, 0, 160, 120, 7));
            probe("plain card", () -> QorvexInterface.CheckPreview(rgba.handle(), 0, 0, 160, 120, 0));
        }
    }
}
