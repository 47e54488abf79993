package com.kavrel.core;

import static org.junit.jupiter.api.Assertions.*;

import com.kavrel.testing.HostLog;
import java.io.File;
import java.io.InputStream;
import java.nio.ByteBuffer;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.StandardCopyOption;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.TimeUnit;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;
import org.opencv.core.CvException;

class MatTest {
    private static byte[] bytes(Mat m) {
        byte[] all = new byte[(int) (m.total() * m.elemSize())];
        m.get(0, 0, all);
        return all;
    }

    @Test
    void byteCopyStopsAtTheEndOfTheMatrix() {
        try (Mat m = Mat.zeros(2, 3, Mat.CV_8UC1)) {
            assertEquals(2, m.put(1, 1, new byte[] {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
            assertArrayEquals(new byte[] {0, 0, 0, 0, 1, 2}, bytes(m));
            // Starts outside the matrix copy nothing.
            assertEquals(0, m.put(2, 0, (byte) 9));
            assertEquals(0, m.put(0, 3, (byte) 9));
            assertEquals(0, m.put(-1, 0, (byte) 9));
        }
    }

    @Test
    void copiesNeverPassTheJavaArray() throws Throwable {
        try (Mat m = Mat.zeros(2, 3, Mat.CV_8UC1)) {
            byte[] data = {1, 2, 3, 4};
            // Count 6 from offset 2 of a 4-byte array: only the 2 bytes the array has.
            assertEquals(2, m.put(0, 0, data, 2, 6));
            assertArrayEquals(new byte[] {3, 4, 0, 0, 0, 0}, bytes(m));
            assertEquals(0, m.put(0, 0, data, 9, 2));
            assertEquals(2, m.put(0, 0, data, -3, 2));
            assertArrayEquals(new byte[] {1, 2, 0, 0, 0, 0}, bytes(m));

            byte[] small = new byte[2];
            assertEquals(2, Natives.call(Mat.class, "nGetB", m.handle(), 0, 0, 6, small));
            assertArrayEquals(new byte[] {1, 2}, small);
            assertEquals(1, Natives.call(Mat.class, "nPutB", m.handle(), 1, 2, 6, new byte[] {7}));
            assertEquals(0, Natives.call(Mat.class, "nPutB", m.handle(), 0, 0, -4, data));
            double[] values = {50.0};
            assertEquals(1, Natives.call(Mat.class, "nPutD", m.handle(), 1, 0, 6, values));
            assertArrayEquals(new byte[] {1, 2, 0, 50, 0, 7}, bytes(m));
        }
    }

    @Test
    void arrayTypeMustFitTheDepth() {
        try (Mat u8 = Mat.zeros(2, 2, Mat.CV_8UC1);
                Mat s8 = Mat.zeros(2, 2, Mat.CV_8S);
                Mat s16 = Mat.zeros(2, 2, Mat.CV_16SC1);
                Mat i32 = Mat.zeros(2, 2, Mat.CV_32SC1);
                Mat f32 = Mat.zeros(2, 2, Mat.CV_32FC1);
                Mat f64 = Mat.zeros(2, 2, Mat.CV_64FC1)) {
            assertEquals(0, u8.put(0, 0, (short) 1));
            assertEquals(0, f32.get(0, 0, new double[4]));
            assertEquals(0, i32.put(0, 0, 1.5f));
            assertEquals(0, f64.put(0, 0, 1, 2));
            assertEquals(2, s8.put(0, 0, (byte) -1, (byte) 1));
            assertEquals(4, s16.put(0, 1, (short) -300, (short) 300));
            assertEquals(8, i32.put(1, 0, 1 << 20, -7));
            assertEquals(4, f32.put(1, 1, 2.5f));
            short[] shorts = new short[4];
            assertEquals(8, s16.get(0, 0, shorts));
            assertArrayEquals(new short[] {0, -300, 300, 0}, shorts);
            int[] ints = new int[2];
            assertEquals(8, i32.get(1, 0, ints));
            assertArrayEquals(new int[] {1 << 20, -7}, ints);
            float[] floats = new float[1];
            assertEquals(4, f32.get(1, 1, floats));
            assertEquals(2.5f, floats[0]);
            assertEquals(32, f64.get(0, 0, new double[4]));
        }
    }

    @Test
    void copiesWalkTheRowsOfASubmatrix() {
        try (Mat parent = Mat.zeros(3, 4, Mat.CV_8UC1); Mat view = parent.submat(1, 3, 1, 3)) {
            assertFalse(view.isContinuous());
            assertTrue(view.isSubmatrix());
            assertEquals(4, view.put(0, 0, new byte[] {1, 2, 3, 4, 5, 6}));
            assertArrayEquals(new byte[] {0, 0, 0, 0, 0, 1, 2, 0, 0, 3, 4, 0}, bytes(parent));
            // From the middle of the view: the rest of its first row, then its next row only.
            assertEquals(3, view.put(0, 1, new byte[] {7, 8, 9, 10}));
            assertArrayEquals(new byte[] {0, 0, 0, 0, 0, 1, 7, 0, 0, 8, 9, 0}, bytes(parent));
            byte[] out = new byte[5];
            assertEquals(3, view.get(0, 1, out));
            assertArrayEquals(new byte[] {7, 8, 9, 0, 0}, out);
            assertEquals(3, view.put(0, 1, 1.0, 2.0, 3.0, 4.0));
            assertArrayEquals(new double[] {2.0}, view.get(1, 0));
            assertArrayEquals(new double[] {0.0}, parent.get(2, 3));
        }
    }

    @Test
    void doublePutRoundsAndSaturates() {
        try (Mat u8 = Mat.zeros(1, 4, Mat.CV_8UC1);
                Mat rgb = Mat.zeros(1, 2, Mat.CV_8UC3);
                Mat s16 = Mat.zeros(1, 2, Mat.CV_16SC1);
                Mat f32 = Mat.zeros(1, 1, Mat.CV_32FC1);
                Mat none = new Mat()) {
            assertEquals(3, u8.put(0, 1, 3.7, 300.0, -5.0));
            assertArrayEquals(new byte[] {0, 4, (byte) 255, 0}, bytes(u8));
            // Values, not bytes; clipped to the channels left in the matrix.
            assertEquals(6, rgb.put(0, 0, 1.0, 2, 3, 4, 5, 6, 7, 8));
            assertArrayEquals(new double[] {4, 5, 6}, rgb.get(0, 1));
            assertEquals(2, rgb.put(0, 1, 9.0, 9.0));
            assertArrayEquals(new double[] {9, 9, 6}, rgb.get(0, 1));
            assertEquals(2, s16.put(0, 0, -40000.0, 2.5));
            assertArrayEquals(new double[] {-32768}, s16.get(0, 0));
            assertArrayEquals(new double[] {2}, s16.get(0, 1));
            assertEquals(1, f32.put(0, 0, 0.1));
            assertEquals((double) 0.1f, f32.get(0, 0)[0]);
            assertEquals(0, none.put(0, 0, 1.0));
        }
    }

    @Test
    void singleElementAndHeader() {
        try (Mat m = new Mat(480, 640, Mat.CV_8UC3, 10, 20, 30)) {
            assertArrayEquals(new double[] {10, 20, 30}, m.get(479, 639));
            assertNull(m.get(480, 0));
            assertNull(m.get(0, 640));
            assertArrayEquals(new double[] {640, 480}, m.size());
            assertEquals(480, m.rows());
            assertEquals(640, m.cols());
            assertEquals(Mat.CV_8UC3, m.type());
            assertEquals(3, m.channels());
            assertEquals(Mat.CV_8U, m.depth());
            assertEquals(2, m.dims());
            assertEquals(3, m.elemSize());
            assertEquals(1, m.elemSize1());
            assertEquals(1920, m.step1());
            assertEquals(640L * 480, m.total());
            assertFalse(m.empty());
            assertNotEquals(0, m.dataAddr());
        }
        try (Mat empty = new Mat()) {
            assertTrue(empty.empty());
            assertEquals(0, empty.dataAddr());
            assertEquals(0, empty.elemSize());
        }
    }

    @Test
    void viewsShareElementsAndOutliveTheirParent() {
        Mat parent = Mat.zeros(4, 5, Mat.CV_8UC1);
        Mat row = parent.row(2);
        Mat region = parent.region(1, 1, 3, 2);
        region.setTo(7).close();
        double[] whole = new double[2];
        double[] offset = new double[2];
        region.locateROI(whole, offset);
        assertArrayEquals(new double[] {5, 4}, whole);
        assertArrayEquals(new double[] {1, 1}, offset);
        parent.close();
        byte[] values = new byte[5];
        assertEquals(5, row.get(0, 0, values));
        assertArrayEquals(new byte[] {0, 7, 7, 7, 0}, values);
        try (Mat grown = region.adjustROI(1, 0, 1, 0)) {
            assertArrayEquals(new double[] {4, 3}, grown.size());
        }
        row.close();
        region.close();
        assertThrows(IllegalStateException.class, row::rows);
    }

    @Test
    void operationsForwardToTheLibrary() {
        try (Mat a = Mat.eye(3, 3, Mat.CV_64FC1);
                Mat twice = a.mul(a, 2.0);
                Mat inverse = twice.inv();
                Mat ones = Mat.ones(2, 3, Mat.CV_32SC1);
                Mat t = ones.t();
                Mat converted = new Mat()) {
            assertArrayEquals(new double[] {0.5}, inverse.get(1, 1));
            assertEquals(3.0, a.dot(a));
            assertArrayEquals(new double[] {2, 3}, t.size());
            t.convertTo(converted, Mat.CV_8UC1, 10, 1);
            assertArrayEquals(new double[] {11}, converted.get(2, 1));
            assertEquals(3, converted.checkVector(2));
            assertEquals(-1, converted.checkVector(1));
            assertEquals("[ 11,  11;\n  11,  11;\n  11,  11]", converted.dump());
        }
    }

    @Test
    void sizedConstructorsTakeWidthThenHeight() {
        try (Mat a = Mat.ofSize(4, 3, Mat.CV_8UC1);
                Mat b = Mat.ofSize(4.9, 3.9, Mat.CV_16SC1, -2);
                Mat z = Mat.zerosOfSize(2, 1, Mat.CV_32FC1);
                Mat o = Mat.onesOfSize(2, 1, Mat.CV_32SC1);
                Mat e = Mat.eyeOfSize(3, 2, Mat.CV_64FC1)) {
            assertArrayEquals(new double[] {4, 3}, a.size());
            assertArrayEquals(new double[] {4, 3}, b.size());
            assertArrayEquals(new double[] {-2}, b.get(2, 3));
            assertArrayEquals(new double[] {0}, z.get(0, 1));
            assertArrayEquals(new double[] {1}, o.get(0, 1));
            assertArrayEquals(new double[] {1}, e.get(1, 1));
            assertArrayEquals(new double[] {0}, e.get(1, 2));
            a.createOfSize(5, 6, Mat.CV_8UC3);
            assertArrayEquals(new double[] {5, 6}, a.size());
            assertEquals(Mat.CV_8UC3, a.type());
            a.create(2, 7, Mat.CV_32FC2);
            assertArrayEquals(new double[] {7, 2}, a.size());
        }
    }

    @Test
    void copiesViewsAndArithmetic() {
        try (Mat m = new Mat(3, 3, Mat.CV_32FC1, 0); Mat mask = Mat.zeros(3, 3, Mat.CV_8UC1);
                Mat copy = new Mat(); Mat masked = Mat.zeros(3, 3, Mat.CV_32FC1); Mat assigned = new Mat()) {
            m.put(0, 0, new float[] {1, 2, 3, 4, 5, 6, 7, 8, 9});
            mask.put(1, 1, (byte) 1);
            m.copyTo(copy);
            assertArrayEquals(new double[] {9}, copy.get(2, 2));
            m.copyTo(masked, mask);
            assertArrayEquals(new double[] {5.0, 0.0}, new double[] {masked.get(1, 1)[0], masked.get(1, 2)[0]});
            m.assignTo(assigned, Mat.CV_8UC1);
            assertEquals(Mat.CV_8UC1, assigned.type());
            m.assignTo(assigned);
            assertEquals(Mat.CV_32FC1, assigned.type());
            try (Mat c = m.clone(); Mat col = m.col(1); Mat cols = m.colRange(1, 3); Mat rows = m.rowRange(1, 2);
                    Mat d = m.diag(0); Mat full = Mat.diag(d); Mat three = m.reshape(1, 9); Mat p = m.mul(m);
                    Mat inverse = Mat.eye(2, 2, Mat.CV_64FC1).inv(1)) {
                c.put(0, 0, 100f);
                assertArrayEquals(new double[] {1}, m.get(0, 0));
                assertArrayEquals(new double[] {8}, col.get(2, 0));
                assertArrayEquals(new double[] {2, 3}, cols.size());
                assertArrayEquals(new double[] {6}, rows.get(0, 2));
                assertArrayEquals(new double[] {5}, d.get(1, 0));
                assertArrayEquals(new double[] {9}, full.get(2, 2));
                assertArrayEquals(new double[] {0}, full.get(2, 1));
                assertArrayEquals(new double[] {1, 9}, three.size());
                assertArrayEquals(new double[] {81}, p.get(2, 2));
                assertArrayEquals(new double[] {1}, inverse.get(1, 1));
                assertEquals(3, m.step1(0));
                assertEquals(1, m.step1(1));
                assertEquals(9, three.checkVector(1, Mat.CV_32F, true));
                assertEquals(-1, three.checkVector(1, Mat.CV_16S));
            }
            try (Mat a = new Mat(3, 1, Mat.CV_64FC1, 1); Mat b = new Mat(3, 1, Mat.CV_64FC1, 0)) {
                b.put(1, 0, 1.0);
                try (Mat x = a.cross(b)) {
                    assertArrayEquals(new double[] {-1}, x.get(0, 0));
                    assertArrayEquals(new double[] {1}, x.get(2, 0));
                }
            }
            try (Mat grid = Mat.zeros(2, 2, Mat.CV_8UC1); Mat ones = Mat.ones(2, 2, Mat.CV_8UC1);
                    Mat value = new Mat(1, 1, Mat.CV_8UC1, 9); Mat sel = Mat.zeros(2, 2, Mat.CV_8UC1)) {
                sel.put(0, 1, (byte) 1);
                grid.setTo(new double[] {4}, sel).close();
                assertArrayEquals(new double[] {0, 4}, new double[] {grid.get(0, 0)[0], grid.get(0, 1)[0]});
                grid.setTo(value, sel).close();
                assertArrayEquals(new double[] {9}, grid.get(0, 1));
                grid.setTo(value).close();
                assertArrayEquals(new double[] {9}, grid.get(1, 0));
                grid.pushBack(ones);
                assertEquals(4, grid.rows());
                assertArrayEquals(new double[] {1}, grid.get(3, 1));
                try (Mat top = Mat.view(grid, 0, 1)) {
                    assertArrayEquals(new double[] {2, 1}, top.size());
                }
                grid.release();
                assertTrue(grid.empty());
            }
        }
    }

    @Test
    void matrixOverADirectBuffer() {
        ByteBuffer buffer = ByteBuffer.allocateDirect(6);
        try (Mat m = new Mat(2, 3, Mat.CV_8UC1, buffer)) {
            m.put(1, 0, (byte) 5, (byte) 6);
            assertEquals(5, buffer.get(3));
            assertEquals(6, buffer.get(4));
        }
        // A buffer too small for the matrix is refused instead of being overrun.
        Throwable e = assertThrows(Throwable.class, () -> new Mat(3, 3, Mat.CV_8UC1, buffer));
        assertTrue(e.getMessage().startsWith("cv::Exception: "), e.getMessage());
        assertThrows(Throwable.class, () -> new Mat(1, 1, Mat.CV_8UC1, ByteBuffer.allocate(4)));
        HostLog.drain();
    }

    @Test
    void deleteOfNoMatrixDoesNothing() throws Throwable {
        Natives.call(Mat.class, "n_delete", 0L);
        try (Mat m = new Mat()) {
            assertNull(Natives.call(Mat.class, "nGet", 0L, 0, 0));
            assertEquals(0, Natives.call(Mat.class, "nPutB", 0L, 0, 0, 1, new byte[1]));
            assertEquals(0, Natives.call(Mat.class, "nPutD", 0L, 0, 0, 1, new double[1]));
        }
    }

    @Test
    void libraryErrorsBecomeCvExceptionsAndALogLine() {
        HostLog.drain();
        try (Mat m = new Mat(2, 2, Mat.CV_8UC1)) {
            CvException e = assertThrows(CvException.class, () -> Mat.view(m, 0, 5, 0, 1));
            String message = e.getMessage();
            assertTrue(message.startsWith("cv::Exception: "), message);
            // The 3.0 form: "<file>:<line>: error: (-215) <condition> in function <func>\n".
            assertTrue(message.matches("(?s)cv::Exception: \\S+:\\d+: error: \\(-215\\) .* in function \\S+\n"),
                    message);
            List<HostLog.Line> lines = HostLog.drain();
            assertEquals(1, lines.size());
            HostLog.Line line = lines.get(0);
            assertEquals(6, line.priority());
            assertEquals("org.opencv.core.Mat", line.tag());
            assertEquals("Mat::n_1Mat__JIIII() caught " + message, line.text());

            assertThrows(CvException.class, () -> m.reshape(3));
            assertEquals("Mat::n_1reshape__JI() caught ", HostLog.drain().get(0).text().substring(0, 29));
        }
    }

    @Test
    void withoutCvExceptionTheErrorIsAPlainException(@TempDir Path dir) throws Exception {
        // The child's class path has the application classes and the probe, but no CvException.
        String probe = TranslationProbe.class.getName().replace('.', '/') + ".class";
        Path copy = dir.resolve(probe);
        Files.createDirectories(copy.getParent());
        try (InputStream in = TranslationProbe.class.getClassLoader().getResourceAsStream(probe)) {
            Files.copy(in, copy, StandardCopyOption.REPLACE_EXISTING);
        }
        String appClasses = new File(Mat.class.getProtectionDomain().getCodeSource().getLocation().toURI()).getPath();
        List<String> command = new ArrayList<>(List.of(
                Path.of(System.getProperty("java.home"), "bin", "java").toString(),
                "-Djava.library.path=" + System.getProperty("java.library.path"),
                "-cp", appClasses + File.pathSeparator + dir, TranslationProbe.class.getName()));
        Process child = new ProcessBuilder(command).redirectError(ProcessBuilder.Redirect.DISCARD).start();
        String out = new String(child.getInputStream().readAllBytes(), StandardCharsets.UTF_8);
        assertTrue(child.waitFor(60, TimeUnit.SECONDS));
        String[] lines = out.split("\n");
        assertEquals("java.lang.Exception", lines[0], out);
        assertTrue(lines[1].startsWith("cv::Exception: "), out);
    }
}
