package com.kavrel.core;

import static org.junit.jupiter.api.Assertions.*;

import com.kavrel.CorrectedColourFeatures;
import com.kavrel.QorvexInterface;
import com.kavrel.testing.HostLog;
import com.tessin.zelmar.Zelmar;
import java.util.Arrays;
import java.util.List;
import org.junit.jupiter.api.Test;

/** GetColourFeatures and GetCorrectedColourFeatures as the application calls them, and their vectors handed on to NewCal. */
class ColourFeaturesNativeTest {
    private static final int FEATURES = 11;
    private static final int DRY_CHEMISTRY = 2;
    private static final int GOLD_GREEN = 3;

    /**
     * A dry-chemistry strip of white 200 (RGBA), 14 x 14 red pads at x = 25, 55, 85 and the white
     * reference at x = 115, all at y = 20; from x = 108 on, over the reference, a shadow takes
     * half the light when {@code shadow}.
     */
    private static Mat strip(double white, boolean shadow) {
        Mat image = new Mat(40, 130, Mat.CV_8UC4, white, white, white, 255);
        for (int x : new int[] {25, 55, 85}) {
            try (Mat pad = image.region(x - 7, 13, 14, 14)) {
                pad.setTo(200, 40, 40, 255).close();
            }
        }
        if (shadow) {
            try (Mat shade = image.region(108, 0, 22, 40)) {
                shade.setTo(white / 2, white / 2, white / 2, 255).close();
            }
        }
        return image;
    }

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
    void correctedFeaturesScaleEachPadSoThatItsWhiteReads235() {
        try (Mat image = strip(200, false); Mat pts = PadStrips.points(25, 20, 55, 20, 85, 20, 115, 20)) {
            HostLog.drain();
            CorrectedColourFeatures corrected =
                    QorvexInterface.GetCorrectedColourFeatures(pts.handle(), image.handle(), DRY_CHEMISTRY, false);
            assertEquals(List.of(new HostLog.Line(3, "NDK", "GetCorrectedColourFeatures")), HostLog.drain());
            assertEquals(3, corrected.padCount());
            assertFalse(corrected.isWhiteClipped());
            assertArrayEquals(new double[] {235, 235, 235, 0, 0, 235}, bgrHsv(corrected.white()), 1e-9);
            double[] rows = QorvexInterface.GetColourFeatures(pts.handle(), image.handle());
            for (int i = 0; i < 3; i++) {
                assertNull(corrected.refusal(i));
                assertEquals(1, corrected.light(i), 1e-9);
                // Red 200, green and blue 40 times 235/200.
                assertArrayEquals(new double[] {47, 47, 235, 0, 204, 235}, bgrHsv(corrected.pad(i)), 1e-9);
                double[] input = corrected.newCalInput(i);
                assertArrayEquals(corrected.pad(i), Arrays.copyOf(input, FEATURES));
                assertArrayEquals(corrected.white(), Arrays.copyOfRange(input, FEATURES, 2 * FEATURES));
                // In even light, well exposed, the level GetColourFeatures' vectors give.
                double[] plain = new double[2 * FEATURES];
                System.arraycopy(vector(rows, i), 0, plain, 0, FEATURES);
                System.arraycopy(vector(rows, 3), 0, plain, FEATURES, FEATURES);
                for (int item = 0; item <= 10; item++) {
                    assertEquals(Zelmar.NewCal(plain, item), Zelmar.NewCal(input, item), "item " + item);
                }
            }
        }
    }

    @Test
    void theWhiteBesideEachPadTakesOutAShadowOverTheReference() {
        try (Mat image = strip(200, true); Mat pts = PadStrips.points(25, 20, 55, 20, 85, 20, 115, 20)) {
            CorrectedColourFeatures beside =
                    QorvexInterface.GetCorrectedColourFeatures(pts.handle(), image.handle(), DRY_CHEMISTRY, true);
            CorrectedColourFeatures reference =
                    QorvexInterface.GetCorrectedColourFeatures(pts.handle(), image.handle(), DRY_CHEMISTRY, false);
            for (int i = 0; i < 3; i++) {
                // The strip beside each pad gets twice the reference's light.
                assertEquals(2, beside.light(i), 0.02);
                assertArrayEquals(new double[] {47, 47, 235}, Arrays.copyOf(beside.pad(i), 3), 1.0);
                // Against the shaded reference itself the pads would read brighter than white.
                assertNull(reference.pad(i));
                assertNull(reference.newCalInput(i));
                assertTrue(reference.refusal(i).contains("reads brighter than its white"), reference.refusal(i));
            }
        }
    }

    @Test
    void correctedFeaturesRefuseAClippedWhiteAndWhatTheyCannotRead() {
        try (Mat clipped = strip(255, false); Mat image = strip(200, false);
                Mat pts = PadStrips.points(25, 20, 55, 20, 85, 20, 115, 20);
                Mat outside = PadStrips.points(25, 20, 127, 20)) {
            CorrectedColourFeatures corrected =
                    QorvexInterface.GetCorrectedColourFeatures(pts.handle(), clipped.handle(), DRY_CHEMISTRY, true);
            assertTrue(corrected.isWhiteClipped());
            for (int i = 0; i < 3; i++) {
                assertNull(corrected.pad(i));
                assertTrue(corrected.refusal(i).startsWith("the white reference is clipped"), corrected.refusal(i));
            }
            // Gold cards have no white beside pads; against their white reference they read.
            assertThrows(IllegalArgumentException.class,
                    () -> QorvexInterface.GetCorrectedColourFeatures(pts.handle(), image.handle(), GOLD_GREEN, true));
            assertEquals(3, QorvexInterface.GetCorrectedColourFeatures(pts.handle(), image.handle(), GOLD_GREEN, false)
                    .padCount());
            assertThrows(IllegalArgumentException.class,
                    () -> QorvexInterface.GetCorrectedColourFeatures(outside.handle(), image.handle(), DRY_CHEMISTRY, false));
            assertThrows(IllegalArgumentException.class,
                    () -> QorvexInterface.GetCorrectedColourFeatures(0, image.handle(), DRY_CHEMISTRY, false));
            assertThrows(IllegalArgumentException.class,
                    () -> QorvexInterface.GetCorrectedColourFeatures(pts.handle(), 0, DRY_CHEMISTRY, true));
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
