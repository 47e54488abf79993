package com.kavrel.core;

import static org.junit.jupiter.api.Assertions.*;

import com.kavrel.QorvexInterface;
import com.kavrel.testing.HostLog;
import java.util.List;
import org.junit.jupiter.api.Test;

/** GetHsvLabVals as the application calls it: on matrices made through the binding. */
class HsvLabValsTest {
    /** CIE L*a*b* of an sRGB colour (D65), in the 8-bit encoding: L*·255/100, a*+128, b*+128. */
    private static double[] lab8(int r, int g, int b) {
        double[] c = {r / 255.0, g / 255.0, b / 255.0};
        for (int i = 0; i < 3; i++) c[i] = c[i] <= 0.04045 ? c[i] / 12.92 : Math.pow((c[i] + 0.055) / 1.055, 2.4);
        double x = (0.412453 * c[0] + 0.357580 * c[1] + 0.180423 * c[2]) / 0.950456;
        double y = 0.212671 * c[0] + 0.715160 * c[1] + 0.072169 * c[2];
        double z = (0.019334 * c[0] + 0.119193 * c[1] + 0.950227 * c[2]) / 1.088754;
        double fx = f(x), fy = f(y), fz = f(z);
        double l = y > 0.008856 ? 116 * fy - 16 : 903.3 * y;
        return new double[] {l * 255 / 100, 500 * (fx - fy) + 128, 200 * (fy - fz) + 128};
    }

    private static double f(double t) {
        return t > 0.008856 ? Math.cbrt(t) : 7.787 * t + 16.0 / 116;
    }

    private static float[] row(Mat output, int r) {
        float[] values = new float[6];
        output.get(r, 0, values);
        return values;
    }

    @Test
    void readsPadsAgainstTheReference() {
        HostLog.drain();
        try (Mat image = PadStrips.strip(new int[][] {{10, 20, 200, 40, 40}, {30, 20, 40, 160, 200}, {50, 20, 180, 180, 180}});
                Mat pts = PadStrips.points(10, 20, 30, 20, 50, 20);
                Mat output = new Mat(3, 6, Mat.CV_32FC1, -1)) {
            QorvexInterface.GetHsvLabVals(pts.handle(), image.handle(), output.handle());
            assertEquals(List.of(new HostLog.Line(3, "NDK", "GetHsvLabVals")), HostLog.drain());

            float[] red = row(output, 0);
            // Hue 0, S = 255 * 160/200, V = 200.
            assertArrayEquals(new float[] {0, 204, 200}, new float[] {red[0], red[1], red[2]});
            double[] lab = lab8(200, 40, 40);
            for (int i = 0; i < 3; i++) assertEquals(lab[i], red[3 + i], 1.0, "L*a*b* " + i);
            float[] teal = row(output, 1);
            // Hue 195 degrees, halved and rounded; S = 255 * 160/200, V = 200.
            assertArrayEquals(new float[] {98, 204, 200}, new float[] {teal[0], teal[1], teal[2]});
            assertArrayEquals(new float[] {-1, -1, -1, -1, -1, -1}, row(output, 2));
        }
    }

    @Test
    void failuresReturnQuietly() {
        try (Mat image = PadStrips.strip(new int[][] {{10, 20, 200, 40, 40}, {50, 20, 180, 180, 180}});
                Mat outside = PadStrips.points(10, 20, 97, 20, 50, 20);
                Mat output = new Mat(2, 6, Mat.CV_32FC1, -1);
                Mat empty = new Mat()) {
            // The second sample does not lie inside the image: the first row stays written.
            QorvexInterface.GetHsvLabVals(outside.handle(), image.handle(), output.handle());
            assertEquals(200f, row(output, 0)[2]);
            assertArrayEquals(new float[] {-1, -1, -1, -1, -1, -1}, row(output, 1));

            output.setTo(-1).close();
            QorvexInterface.GetHsvLabVals(outside.handle(), empty.handle(), output.handle());
            QorvexInterface.GetHsvLabVals(0, image.handle(), output.handle());
            QorvexInterface.GetHsvLabVals(outside.handle(), image.handle(), 0);
            assertArrayEquals(new float[] {-1, -1, -1, -1, -1, -1}, row(output, 0));
        }
    }
}
