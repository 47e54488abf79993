package com.kavrel.elevenpad;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;

import com.kavrel.QorvexInterface;
import com.kavrel.core.Mat;
import com.kavrel.testing.Pass;

import org.junit.jupiter.api.Test;

/**
 * What the generic photo runner does not look at, on small drawn eleven-pad cards: the region
 * image (turned by 180 degrees for a card lying upside down), the white colour, the strip height
 * and the result code of a card whose marks have the wrong colours.
 */
class ElevenPadRegionTest {
    private static final int WIDTH = 800;
    private static final int HEIGHT = 300;
    private static final int[] ROI = {20, 20, 770, 260};
    private static final int[] BLUE = {40, 83, 200};
    private static final int[] GREEN = {55, 180, 36};
    private static final int[] YELLOW = {235, 225, 30};

    static {
        System.loadLibrary("QorvexInterface");
    }

    /** White red-green-blue-alpha picture. */
    private static byte[] card() {
        byte[] rgba = new byte[WIDTH * HEIGHT * 4];
        java.util.Arrays.fill(rgba, (byte) 255);
        return rgba;
    }

    private static void fill(byte[] rgba, int x, int y, int w, int h, int[] rgb) {
        for (int row = y; row < y + h; row++)
            for (int col = x; col < x + w; col++)
                for (int c = 0; c < 3; c++) rgba[(row * WIDTH + col) * 4 + c] = (byte) rgb[c];
    }

    private static void mark(byte[] rgba, int x, int y, int w, int h, int[] left, int[] right) {
        fill(rgba, x, y, w / 2, h, left);
        fill(rgba, x + w / 2, y, w - w / 2, h, right);
    }

    private static Mat matOf(byte[] rgba) {
        Mat m = new Mat(HEIGHT, WIDTH, Mat.CV_8UC4);
        m.put(0, 0, rgba);
        return m;
    }

    private static byte[] pixels(Mat m) {
        byte[] all = new byte[(int) (m.total() * m.elemSize())];
        m.get(0, 0, all);
        return all;
    }

    /** The region as GetPosition leaves it: blue-green-red-alpha, optionally turned by 180 degrees. */
    private static byte[] expectedRegion(byte[] rgba, boolean turned) {
        int w = ROI[2], h = ROI[3];
        byte[] out = new byte[w * h * 4];
        for (int y = 0; y < h; y++)
            for (int x = 0; x < w; x++) {
                int from = ((ROI[1] + y) * WIDTH + ROI[0] + x) * 4;
                int to = turned ? ((h - 1 - y) * w + (w - 1 - x)) * 4 : (y * w + x) * 4;
                out[to] = rgba[from + 2];
                out[to + 1] = rgba[from + 1];
                out[to + 2] = rgba[from];
                out[to + 3] = rgba[from + 3];
            }
        return out;
    }

    private static Pass run(Mat source) {
        return new Pass(source, ROI[0], ROI[1], ROI[2], ROI[3], 1).run();
    }

    @Test
    void uprightCardKeepsItsRegion() {
        byte[] rgba = card();
        mark(rgba, 60, 140, 60, 20, BLUE, GREEN);
        mark(rgba, 600, 130, 120, 40, YELLOW, GREEN);
        try (Mat source = matOf(rgba); Pass pass = run(source)) {
            assertEquals(QorvexInterface.RESULT_DONE, pass.code);
            assertEquals(1, QorvexInterface.GetPaperType());
            assertArrayEquals(new double[] {255, 255, 255, 0}, pass.request.wbAvgRgb, 1e-9);
            assertEquals(13, pass.pointList().length);
            assertEquals(24, QorvexInterface.GetPaperHeight());  // the small mark, grown by its mask
            // Pad 1 centre: the pitch is 19 + 19 pixels right of the small mark's centre (90, 150).
            assertArrayEquals(new int[] {128 - ROI[0], 150 - ROI[1]}, pass.pointList()[0]);
            assertArrayEquals(expectedRegion(rgba, false), pixels(pass.region));
            assertArrayEquals(rgba, pixels(pass.located));
        }
    }

    @Test
    void upsideDownCardTurnsTheRegion() {
        byte[] rgba = card();
        mark(rgba, 100, 140, 60, 20, GREEN, YELLOW);
        mark(rgba, 700, 140, 60, 20, GREEN, BLUE);
        try (Mat source = matOf(rgba); Pass pass = run(source)) {
            assertEquals(QorvexInterface.RESULT_DONE, pass.code);
            assertEquals(1, QorvexInterface.GetPaperType());
            assertArrayEquals(new double[] {255, 255, 255, 0}, pass.request.wbAvgRgb, 1e-9);
            int[][] points = pass.pointList();
            assertEquals(13, points.length);
            // Pads run left to right in the turned region; the white patch comes last.
            for (int i = 1; i < 12; i++) assertEquals(true, points[i][0] > points[i - 1][0], "pad " + i);
            assertArrayEquals(expectedRegion(rgba, true), pixels(pass.region));
        }
    }

    @Test
    void wrongMarkColoursAreReportedAfterTheFallbackFails() {
        byte[] rgba = card();
        mark(rgba, 60, 140, 60, 20, GREEN, BLUE);
        mark(rgba, 600, 130, 120, 40, YELLOW, GREEN);
        try (Mat source = matOf(rgba); Pass pass = run(source)) {
            assertEquals(QorvexInterface.RESULT_DONE, pass.code);
            assertEquals(0, QorvexInterface.GetPaperType());
            assertEquals(-6.0, pass.request.wbAvgRgb[3]);
            assertEquals(0, pass.pointList().length);
            assertEquals(Mat.CV_8UC4, pass.located.type());
            assertArrayEquals(rgba, pixels(pass.located));
        }
    }
}
