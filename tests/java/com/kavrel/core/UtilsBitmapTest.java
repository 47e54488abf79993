package com.kavrel.core;

import static org.junit.jupiter.api.Assertions.*;

import com.kavrel.testing.HostBitmap;
import com.kavrel.testing.HostLog;
import java.nio.ByteBuffer;
import java.util.List;
import java.util.Random;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.function.Executable;
import org.opencv.core.CvException;

class UtilsBitmapTest {
    private static final String TO_MAT = "Java_com_kavrel_core_Utils_nBitmapToMat2";
    private static final String TO_BITMAP = "Java_com_kavrel_core_Utils_nMatToBitmap2";

    @BeforeEach
    void forgetLog() {
        HostLog.drain();
    }

    private static byte[] bytes(Mat m) {
        byte[] all = new byte[(int) (m.total() * m.elemSize())];
        m.get(0, 0, all);
        return all;
    }

    private static HostBitmap rgba(int width, int height, int... pixels) {
        HostBitmap bitmap = new HostBitmap(width, height, HostBitmap.FORMAT_RGBA_8888);
        byte[] data = new byte[pixels.length];
        for (int i = 0; i < pixels.length; i++) data[i] = (byte) pixels[i];
        bitmap.setBytes(data);
        return bitmap;
    }

    private static int[] unsigned(byte[] data) {
        int[] values = new int[data.length];
        for (int i = 0; i < data.length; i++) values[i] = data[i] & 0xff;
        return values;
    }

    @Test
    void rgbaPixelsRoundTripUnchanged() {
        HostBitmap bitmap = new HostBitmap(640, 480, HostBitmap.FORMAT_RGBA_8888);
        byte[] data = new byte[640 * 480 * 4];
        new Random(7).nextBytes(data);
        bitmap.setBytes(data);
        try (Mat m = new Mat()) {
            Utils.bitmapToMat(bitmap, m);
            assertEquals(480, m.rows());
            assertEquals(640, m.cols());
            assertEquals(Mat.CV_8UC4, m.type());
            assertArrayEquals(data, bytes(m));
            assertEquals(0, bitmap.lockCount);

            HostBitmap back = new HostBitmap(640, 480, HostBitmap.FORMAT_RGBA_8888);
            Utils.matToBitmap(m, back);
            assertArrayEquals(data, back.bytes());
            assertEquals(0, back.lockCount);
        }
        assertTrue(HostLog.drain().isEmpty());
    }

    @Test
    void alphaModesConvertBetweenPremultipliedAndStraight() {
        // (c*255 + a/2)/a, kept modulo 256 for a colour above its alpha; alpha 0 gives 0.
        HostBitmap premultiplied = rgba(3, 1, 64, 32, 0, 128, 200, 10, 0, 100, 9, 9, 9, 0);
        try (Mat m = new Mat(); Mat plain = new Mat()) {
            Utils.bitmapToMat(premultiplied, m, true);
            assertArrayEquals(new int[] {128, 64, 0, 128, 254, 26, 0, 100, 0, 0, 0, 0}, unsigned(bytes(m)));
            Utils.bitmapToMat(premultiplied, plain, false);
            assertArrayEquals(premultiplied.bytes(), bytes(plain));

            // Straight to premultiplied: (c*a + 127)/255.
            HostBitmap out = new HostBitmap(3, 1, HostBitmap.FORMAT_RGBA_8888);
            Utils.matToBitmap(m, out, true);
            assertArrayEquals(new int[] {64, 32, 0, 128, 100, 10, 0, 100, 0, 0, 0, 0}, unsigned(out.bytes()));
            Utils.matToBitmap(m, out, false);
            assertArrayEquals(bytes(m), out.bytes());
        }
    }

    @Test
    void rgb565BitmapsInBothDirections() {
        HostBitmap bitmap = new HostBitmap(3, 1, HostBitmap.FORMAT_RGB_565);
        // Little-endian words: red 0xF800, green 0x07E0, blue 0x001F.
        bitmap.setBytes(new byte[] {0x00, (byte) 0xF8, (byte) 0xE0, 0x07, 0x1F, 0x00});
        try (Mat m = new Mat()) {
            Utils.bitmapToMat(bitmap, m, true);
            assertEquals(Mat.CV_8UC4, m.type());
            assertArrayEquals(new int[] {248, 0, 0, 255, 0, 252, 0, 255, 0, 0, 248, 255}, unsigned(bytes(m)));
        }
        HostBitmap out = new HostBitmap(3, 1, HostBitmap.FORMAT_RGB_565);
        try (Mat rgb = new Mat(1, 3, Mat.CV_8UC3); Mat grey = new Mat(1, 3, Mat.CV_8UC1); Mat rgbaMat = new Mat(1, 3, Mat.CV_8UC4)) {
            rgb.put(0, 0, new byte[] {(byte) 255, 0, 0, 0, (byte) 255, 0, 0, 0, (byte) 255});
            Utils.matToBitmap(rgb, out);
            assertArrayEquals(new int[] {0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00}, unsigned(out.bytes()));
            grey.put(0, 0, new byte[] {(byte) 255, 0, 8});
            Utils.matToBitmap(grey, out);
            assertArrayEquals(new int[] {0xFF, 0xFF, 0x00, 0x00, 0x41, 0x08}, unsigned(out.bytes()));
            // Alpha is dropped, whatever the flag.
            rgbaMat.put(0, 0, new byte[] {0, 0, (byte) 255, 0, (byte) 255, 0, 0, 7, 0, 0, 0, 1});
            Utils.matToBitmap(rgbaMat, out, true);
            assertArrayEquals(new int[] {0x1F, 0x00, 0x00, 0xF8, 0x00, 0x00}, unsigned(out.bytes()));
        }
    }

    @Test
    void greyAndRgbMatricesGetOpaqueRgba() {
        HostBitmap out = new HostBitmap(2, 1, HostBitmap.FORMAT_RGBA_8888);
        try (Mat rgb = new Mat(1, 2, Mat.CV_8UC3, 1, 2, 3); Mat grey = new Mat(1, 2, Mat.CV_8UC1, 77)) {
            Utils.matToBitmap(rgb, out);
            assertArrayEquals(new int[] {1, 2, 3, 255, 1, 2, 3, 255}, unsigned(out.bytes()));
            Utils.matToBitmap(grey, out, true);
            assertArrayEquals(new int[] {77, 77, 77, 255, 77, 77, 77, 255}, unsigned(out.bytes()));
        }
    }

    private static void assertRefused(Executable call, String shortName, String function, int line, String condition) {
        CvException e = assertThrows(CvException.class, call);
        String text = "jni/utils_jni:" + line + ": error: (-215) " + condition + " in function " + function + "\n";
        assertEquals(text, e.getMessage());
        List<HostLog.Line> lines = HostLog.drain();
        assertEquals(1, lines.size());
        assertEquals(new HostLog.Line(6, "org.opencv.android.Utils", shortName + " caught cv::Exception: " + text),
                lines.get(0));
    }

    @Test
    void bitmapToMatRefusals() {
        String format = "info.format == ANDROID_BITMAP_FORMAT_RGBA_8888 || info.format == ANDROID_BITMAP_FORMAT_RGB_565";
        try (Mat dst = new Mat(1, 1, Mat.CV_8UC1, 5)) {
            HostBitmap alpha = new HostBitmap(2, 2, HostBitmap.FORMAT_A_8);
            assertRefused(() -> Utils.bitmapToMat(alpha, dst), "nBitmapToMat", TO_MAT, 61, format);
            assertEquals(Mat.CV_8UC1, dst.type());
            assertArrayEquals(new double[] {5}, dst.get(0, 0));
            assertEquals(0, alpha.lockCount);

            assertRefused(() -> Utils.bitmapToMat("not a bitmap", dst, true), "nBitmapToMat", TO_MAT, 59,
                    "AndroidBitmap_getInfo(env, bitmap, &info) >= 0");

            HostBitmap noPixels = new HostBitmap(2, 2, HostBitmap.FORMAT_RGBA_8888);
            noPixels.pixels = ByteBuffer.allocateDirect(4);
            assertRefused(() -> Utils.bitmapToMat(noPixels, dst), "nBitmapToMat", TO_MAT, 62,
                    "AndroidBitmap_lockPixels(env, bitmap, &pixels) >= 0");
            assertEquals(0, noPixels.lockCount);
        }
    }

    @Test
    void matToBitmapRefusals() {
        HostBitmap bitmap = new HostBitmap(4, 3, HostBitmap.FORMAT_RGBA_8888);
        try (Mat tall = new Mat(4, 4, Mat.CV_8UC4);
                Mat twoChannels = new Mat(3, 4, Mat.CV_8UC2);
                Mat wide = new Mat(3, 4, Mat.CV_16UC1);
                Mat fits = new Mat(3, 4, Mat.CV_8UC4)) {
            String size = "src.dims == 2 && info.height == (uint32_t)src.rows && info.width == (uint32_t)src.cols";
            assertRefused(() -> Utils.matToBitmap(tall, bitmap), "nMatToBitmap", TO_BITMAP, 126, size);
            String type = "src.type() == CV_8UC1 || src.type() == CV_8UC3 || src.type() == CV_8UC4";
            assertRefused(() -> Utils.matToBitmap(twoChannels, bitmap, true), "nMatToBitmap", TO_BITMAP, 128, type);
            assertRefused(() -> Utils.matToBitmap(wide, bitmap), "nMatToBitmap", TO_BITMAP, 128, type);
            String format = "info.format == ANDROID_BITMAP_FORMAT_RGBA_8888 || info.format == ANDROID_BITMAP_FORMAT_RGB_565";
            assertRefused(() -> Utils.matToBitmap(fits, new HostBitmap(4, 3, HostBitmap.FORMAT_A_8)), "nMatToBitmap",
                    TO_BITMAP, 124, format);
            assertRefused(() -> Utils.matToBitmap(fits, Integer.valueOf(3)), "nMatToBitmap", TO_BITMAP, 122,
                    "AndroidBitmap_getInfo(env, bitmap, &info) >= 0");
            bitmap.pixels = null;
            assertRefused(() -> Utils.matToBitmap(fits, bitmap), "nMatToBitmap", TO_BITMAP, 129,
                    "AndroidBitmap_lockPixels(env, bitmap, &pixels) >= 0");
            assertEquals(0, bitmap.lockCount);
        }
    }
}
