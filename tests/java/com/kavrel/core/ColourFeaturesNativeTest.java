package com.kavrel.core;

import static org.junit.jupiter.api.Assertions.*;

import com.kavrel.QorvexInterface;
import com.kavrel.testing.HostLog;
import com.tessin.zelmar.Zelmar;
import java.util.Arrays;
import java.util.List;
import org.junit.jupiter.api.Test;

/** GetColourFeatures as the application calls it, and its vectors handed on to NewCal. */
class ColourFeaturesNativeTest {
    private static final int FEATURES = 11;

    private static double[] vector(double[] rows, int index) {
        return Arrays.copyOfRange(rows, index * FEATURES, (index + 1) * FEATURES);
    }

    /** B, G, R, H, S, V: the first six features. */
    private static double[] bgrHsv(double[] vector) {
        return Arrays.copyOf(vector, 6);
    }

    @Test
    void returnsEachPadsVectorThenTheWhiteReferencesForNewCal() {
        HostLog.drain();
        try (Mat image = PadStrips.strip(new int[][] {{10, 20, 200, 40, 40}, {30, 20, 40, 160, 200}, {50, 20, 180, 180, 180}});
                Mat pts = PadStrips.points(10, 20, 30, 20, 50, 20)) {
            double[] rows = QorvexInterface.GetColourFeatures(pts.handle(), image.handle());
            assertEquals(List.of(new HostLog.Line(3, "NDK", "GetColourFeatures")), HostLog.drain());
            assertEquals(3 * FEATURES, rows.length);
            // Red: hue 0, S = 255 * 160/200, V = 200.
            assertArrayEquals(new double[] {40, 40, 200, 0, 204, 200}, bgrHsv(vector(rows, 0)), 1e-9);
            // Teal: hue 195 degrees on the full circle of 256 steps, 195 * 256/360 = 138.7.
            assertArrayEquals(new double[] {200, 160, 40, 139, 204, 200}, bgrHsv(vector(rows, 1)), 1e-9);
            double[] white = vector(rows, 2);
            assertArrayEquals(new double[] {180, 180, 180, 0, 0, 180}, bgrHsv(white), 1e-9);

            // The app grades a pad by its vector and the white reference's, as they come.
            double[] teal = vector(rows, 1);
            double[] input = new double[2 * FEATURES];
            System.arraycopy(teal, 0, input, 0, FEATURES);
            System.arraycopy(white, 0, input, FEATURES, FEATURES);
            // Item 10: a red ratio of 40/180 = 0.22 lies in level 4's band (0.2167 to 0.5303).
            assertEquals(4, Zelmar.NewCal(input, 10));
        }
    }

    @Test
    void refusesWhatItCannotRead() {
        try (Mat image = PadStrips.strip(new int[][] {{10, 20, 200, 40, 40}, {50, 20, 180, 180, 180}});
                Mat outside = PadStrips.points(10, 20, 96, 20, 50, 20);
                Mat referenceOnly = PadStrips.points(50, 20);
                Mat pts = PadStrips.points(10, 20, 50, 20);
                Mat empty = new Mat()) {
            IllegalArgumentException e = assertThrows(IllegalArgumentException.class,
                    () -> QorvexInterface.GetColourFeatures(outside.handle(), image.handle()));
            assertTrue(e.getMessage().contains("pad 2 at (96, 20)"), e.getMessage());
            assertThrows(IllegalArgumentException.class,
                    () -> QorvexInterface.GetColourFeatures(referenceOnly.handle(), image.handle()));
            assertThrows(IllegalArgumentException.class,
                    () -> QorvexInterface.GetColourFeatures(pts.handle(), empty.handle()));
            assertThrows(IllegalArgumentException.class, () -> QorvexInterface.GetColourFeatures(0, image.handle()));
            assertThrows(IllegalArgumentException.class, () -> QorvexInterface.GetColourFeatures(pts.handle(), 0));
        }
    }
}
