package com.kavrel.core;

import static org.junit.jupiter.api.Assertions.*;
import static org.junit.jupiter.api.Assumptions.assumeTrue;

import com.kavrel.testing.HostLog;
import java.io.ByteArrayOutputStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.HashSet;
import java.util.List;
import java.util.Set;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;
import org.opencv.core.CvException;

class UtilsTest {
    @BeforeEach
    void forgetLog() {
        HostLog.drain();
    }

    private static Mat points(int type, double... xy) {
        Mat m = new Mat(xy.length / 2, 1, type);
        m.put(0, 0, xy);
        return m;
    }

    private static Set<List<Integer>> pointSet(Mat contour) {
        int[] xy = new int[contour.rows() * 2];
        contour.get(0, 0, xy);
        Set<List<Integer>> set = new HashSet<>();
        for (int i = 0; i < xy.length; i += 2) set.add(List.of(xy[i], xy[i + 1]));
        return set;
    }

    private static void closeAll(List<Mat> mats) {
        mats.forEach(Mat::close);
    }

    @Test
    void colourConversionReturnsTheRows() {
        try (Mat rgba = new Mat(480, 4, Mat.CV_8UC4, 10, 20, 30, 255); Mat grey = new Mat()) {
            assertEquals(480, Utils.cvtColor(rgba, grey, Utils.COLOR_RGBA2GRAY, 0));
            assertEquals(Mat.CV_8UC1, grey.type());
            assertEquals(480, grey.rows());
            // 0.299 R + 0.587 G + 0.114 B
            assertArrayEquals(new double[] {18}, grey.get(5, 2));
        }
    }

    @Test
    void errorsAreTranslatedUnderTheUtilsTag() {
        try (Mat rgba = new Mat(2, 2, Mat.CV_8UC4); Mat dst = new Mat()) {
            CvException e = assertThrows(CvException.class, () -> Utils.cvtColor(rgba, dst, Utils.COLOR_GRAY2RGBA));
            assertTrue(e.getMessage().startsWith("cv::Exception: "), e.getMessage());
            List<HostLog.Line> lines = HostLog.drain();
            assertEquals(1, lines.size());
            assertEquals(6, lines.get(0).priority());
            assertEquals("org.opencv.android.Utils", lines.get(0).tag());
            assertEquals("cvtColor1 caught " + e.getMessage(), lines.get(0).text());
        }
    }

    @Test
    void minAreaRectOfFloatPoints() {
        try (Mat box = points(Mat.CV_32FC2, 0, 0, 10, 0, 10, 5, 0, 5); Mat one = points(Mat.CV_32FC2, 2.9, 3.9)) {
            double[] r = Utils.minAreaRect(box);
            assertEquals(5.0, r[0], 1e-5);
            assertEquals(2.5, r[1], 1e-5);
            assertEquals(Set.of(10.0, 5.0), Set.of(r[2], r[3]));
            // The 3.0 convention: an axis-aligned box comes back with -90 or 0.
            assertTrue(r[4] == -90.0 || r[4] == 0.0, "angle " + r[4]);
            assertArrayEquals(new double[] {2, 3, 0, 0, 0}, Utils.minAreaRect(one));
        }
    }

    @Test
    void contourAreaOfIntPoints() {
        try (Mat square = points(Mat.CV_32SC2, 0, 0, 4, 0, 4, 3, 0, 3);
                Mat none = new Mat(0, 1, Mat.CV_32SC2);
                Mat floats = points(Mat.CV_32FC2, 0, 0, 4, 0, 4, 3)) {
            assertEquals(12.0, Utils.contourArea(square));
            assertEquals(0.0, Utils.contourArea(none));
            // Only two-channel int lists are read.
            assertEquals(0.0, Utils.contourArea(floats));
        }
    }

    @Test
    void statistics() {
        try (Mat m = new Mat(2, 2, Mat.CV_8UC1); Mat mean = new Mat(); Mat dev = new Mat(); Mat mask = Mat.zeros(2, 2, Mat.CV_8UC1)) {
            m.put(0, 0, new byte[] {4, 8, 1, 3});
            assertArrayEquals(new double[] {4, 0, 0, 0}, Utils.mean(m));
            assertArrayEquals(new double[] {16, 0, 0, 0}, Utils.sumElems(m));
            Utils.meanStdDev(m, mean, dev);
            assertArrayEquals(new double[] {4}, mean.get(0, 0));
            assertEquals(Math.sqrt(6.5), dev.get(0, 0)[0], 1e-12);
            assertArrayEquals(new double[] {1, 8, 0, 1, 1, 0}, Utils.minMaxLoc(m, null));
            mask.put(1, 0, (byte) 1, (byte) 1);
            assertArrayEquals(new double[] {1, 3, 0, 1, 1, 1}, Utils.minMaxLoc(m, mask));
        }
    }

    @Test
    void splitGivesIndependentChannelsAndMergeJoinsThem() {
        try (Mat src = new Mat(2, 3, Mat.CV_8UC3, 1, 2, 3); Mat joined = new Mat()) {
            List<Mat> channels = Utils.split(src);
            assertEquals(3, channels.size());
            for (int c = 0; c < 3; c++) {
                assertEquals(Mat.CV_8UC1, channels.get(c).type());
                assertArrayEquals(new double[] {c + 1}, channels.get(c).get(1, 2));
            }
            // A matrix named by its lower 32 bits only would be a different address.
            assumeTrue(channels.get(2).handle() >>> 32 != 0);
            channels.get(0).put(0, 0, 99.0);
            assertArrayEquals(new double[] {1, 2, 3}, src.get(0, 0));
            Utils.merge(List.of(channels.get(2), channels.get(0)), joined);
            assertEquals(Mat.CV_8UC2, joined.type());
            assertArrayEquals(new double[] {3, 99}, joined.get(0, 0));
            closeAll(channels);
        }
    }

    @Test
    void filtersAndMorphology() {
        try (Mat m = Mat.zeros(5, 5, Mat.CV_8UC1);
                Mat out = new Mat();
                Mat kernel = Utils.getStructuringElement(Utils.MORPH_RECT, 3, 3)) {
            assertArrayEquals(new double[] {3, 3}, kernel.size());
            m.put(2, 2, (byte) 200);
            Utils.dilate(m, out, kernel);
            assertEquals(9.0 * 200, Utils.sumElems(out)[0]);
            Utils.erode(out, m, kernel);
            assertEquals(200.0, Utils.sumElems(m)[0]);
            Utils.medianBlur(m, out, 3);
            assertEquals(0.0, Utils.sumElems(out)[0]);
            Utils.inRange(m, new double[] {100}, new double[] {255}, out);
            assertArrayEquals(new double[] {255}, out.get(2, 2));
            assertArrayEquals(new double[] {0}, out.get(0, 0));
            Utils.convertScaleAbs(m, out, -2, 10);
            assertArrayEquals(new double[] {255}, out.get(2, 2));
            assertArrayEquals(new double[] {10}, out.get(0, 0));
            m.put(0, 4, 7.0);
            Utils.flip(m, out, 1);
            assertArrayEquals(new double[] {7}, out.get(0, 0));
            Utils.transpose(m, out);
            assertArrayEquals(new double[] {7}, out.get(4, 0));
            Utils.pyrDown(m, out);
            assertArrayEquals(new double[] {3, 3}, out.size());
            Utils.pyrUp(m, out);
            assertArrayEquals(new double[] {10, 10}, out.size());
        }
    }

    @Test
    void drawing() {
        try (Mat img = Mat.zeros(40, 60, Mat.CV_8UC3)) {
            Utils.circle(img, 20.9, 20.9, 5, new double[] {0, 0, 255}, -1);
            assertArrayEquals(new double[] {0, 0, 255}, img.get(20, 20));
            assertArrayEquals(new double[] {0, 0, 255}, img.get(20, 15));
            assertArrayEquals(new double[] {0, 0, 0}, img.get(20, 26));
            Utils.putText(img, "Hi", 30, 30, 0, 1.0, new double[] {255, 255, 255}, 2);
            assertTrue(Utils.sumElems(img)[0] > 0);
        }
    }

    @Test
    void findContoursPacksEachContourIntoItsOwnMatrix() {
        try (Mat image = Mat.zeros(8, 8, Mat.CV_8UC1); Mat hierarchy = new Mat(); Mat blob = image.region(2, 2, 4, 2)) {
            blob.setTo(255).close();
            image.put(5, 5, (byte) 9);
            List<Mat> contours = Utils.findContours(image, hierarchy, Utils.RETR_EXTERNAL, Utils.CHAIN_APPROX_SIMPLE, 10, 20);
            assertEquals(2, contours.size());
            Set<Set<List<Integer>>> found = new HashSet<>();
            for (Mat c : contours) {
                assertEquals(Mat.CV_32SC2, c.type());
                assertEquals(1, c.cols());
                found.add(pointSet(c));
            }
            assertEquals(Set.of(Set.of(List.of(12, 22), List.of(12, 23), List.of(15, 23), List.of(15, 22)),
                    Set.of(List.of(15, 25))), found);
            assertEquals(Mat.CV_32SC4, hierarchy.type());
            assertArrayEquals(new double[] {2, 1}, hierarchy.size());
            // The image is left binarised.
            assertArrayEquals(new double[] {1}, image.get(2, 2));
            assertArrayEquals(new double[] {1}, image.get(5, 5));
            closeAll(contours);
        }
    }

    @Test
    void findContoursTracesInsideTheImageFrame() {
        try (Mat full = new Mat(6, 8, Mat.CV_8UC1, 255); Mat hierarchy = new Mat();
                Mat empty = Mat.zeros(6, 8, Mat.CV_8UC1)) {
            List<Mat> contours = Utils.findContours(full, hierarchy, Utils.RETR_LIST, Utils.CHAIN_APPROX_SIMPLE);
            assertEquals(1, contours.size());
            assertEquals(Set.of(List.of(1, 1), List.of(1, 4), List.of(6, 4), List.of(6, 1)), pointSet(contours.get(0)));
            assertArrayEquals(new double[] {0}, full.get(0, 0));
            closeAll(contours);

            assertEquals(0, Utils.findContours(empty, hierarchy, Utils.RETR_LIST, Utils.CHAIN_APPROX_NONE).size());
            assertTrue(hierarchy.empty());
        }
    }

    @Test
    void histogramOfHandleLists() {
        // Channel 0 is the first image's, channel 1 the second's: a 2 x 2 joint histogram.
        try (Mat a = new Mat(1, 3, Mat.CV_8UC1); Mat b = new Mat(1, 3, Mat.CV_8UC1); Mat hist = new Mat()) {
            a.put(0, 0, new byte[] {0, (byte) 130, 5});
            b.put(0, 0, new byte[] {(byte) 200, 10, (byte) 250});
            Utils.calcHist(List.of(a, b), new int[] {0, 1}, null, hist, new int[] {2, 2}, new float[] {0, 256, 0, 256});
            assertEquals(Mat.CV_32FC1, hist.type());
            float[] bins = new float[4];
            hist.get(0, 0, bins);
            assertArrayEquals(new float[] {0, 2, 1, 0}, bins);
        }
    }

    @Test
    void imageFiles(@TempDir Path dir) throws Exception {
        try (Mat missing = Utils.imread(dir.resolve("none.png").toString(), Utils.IMREAD_COLOR)) {
            assertTrue(missing.empty());
        }
        String png = dir.resolve("round.png").toString();
        try (Mat img = new Mat(3, 4, Mat.CV_8UC3, 1, 2, 3); Mat back = new Mat()) {
            img.put(2, 3, 200.0, 100, 50);
            assertTrue(Utils.imwrite(png, img));
            try (Mat read = Utils.imread(png, Utils.IMREAD_UNCHANGED)) {
                assertEquals(Mat.CV_8UC3, read.type());
                assertArrayEquals(new double[] {200, 100, 50}, read.get(2, 3));
                assertArrayEquals(new double[] {1, 2, 3}, read.get(0, 0));
            }
            assertThrows(CvException.class, () -> Utils.imwrite(dir.resolve("x.unknown").toString(), img));
            assertEquals("imwrite caught ", HostLog.drain().get(0).text().substring(0, 15));
        }
    }

    @Test
    void imreadKeepsThePixelsAsStoredWhateverTheOrientationTag(@TempDir Path dir) throws Exception {
        Path plain = dir.resolve("plain.jpg");
        try (Mat img = new Mat(40, 20, Mat.CV_8UC3, 128, 128, 128)) {
            assertTrue(Utils.imwrite(plain.toString(), img));
        }
        // APP1 Exif segment after SOI: one IFD entry, orientation (0x0112) = 6 (turned 90 degrees).
        byte[] exif = {(byte) 0xFF, (byte) 0xE1, 0, 34, 'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 42, 0, 8, 0, 0, 0,
            1, 0, 0x12, 0x01, 3, 0, 1, 0, 0, 0, 6, 0, 0, 0, 0, 0, 0, 0};
        byte[] jpeg = Files.readAllBytes(plain);
        ByteArrayOutputStream tagged = new ByteArrayOutputStream();
        tagged.write(jpeg, 0, 2);
        tagged.write(exif);
        tagged.write(jpeg, 2, jpeg.length - 2);
        Path turned = dir.resolve("turned.jpg");
        Files.write(turned, tagged.toByteArray());
        for (int flags : new int[] {Utils.IMREAD_COLOR, Utils.IMREAD_GRAYSCALE, Utils.IMREAD_UNCHANGED}) {
            try (Mat read = Utils.imread(turned.toString(), flags)) {
                assertArrayEquals(new double[] {20, 40}, read.size(), "flags " + flags);
            }
        }
    }
}
