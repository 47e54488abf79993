package com.kavrel;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertNotEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.kavrel.core.Mat;
import com.kavrel.testing.HostLog;
import com.kavrel.testing.Pass;

import java.io.BufferedReader;
import java.io.File;
import java.io.InputStreamReader;
import java.nio.charset.StandardCharsets;
import java.util.List;
import java.util.stream.Collectors;

import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.MethodOrderer;
import org.junit.jupiter.api.Order;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.TestMethodOrder;

@TestMethodOrder(MethodOrderer.OrderAnnotation.class)
class QorvexInterfaceTest {

    /** A request class with only the first handle: any read of another field would fail. */
    static final class SourceOnly {
        public long pSrcImgBuff;
    }

    /** A request class with only the four handles. */
    static final class HandlesOnly {
        public long pSrcImgBuff;
        public long pRetImgBuff;
        public long pRoiRotImgBuff;
        public long pXYBuff;
    }

    static Mat greyCard() {
        return new Mat(120, 160, Mat.CV_8UC4, 200, 205, 210, 255);
    }

    @BeforeEach
    void forgetEarlierLogLines() {
        HostLog.drain();
    }

    @Test
    @Order(1)
    void accessorsBeforeAnyPassSeeTheFreshObject() {
        assertEquals(0, QorvexInterface.GetPaperType());
        assertEquals(0, QorvexInterface.GetScore());
        assertEquals(0, QorvexInterface.GetPaperHeight());
        assertEquals(0.0, QorvexInterface.GetDefinition());
        assertEquals(0, QorvexInterface.GetPaperColor());
        assertFalse(QorvexInterface.IsNegative());
        try (Mat keep = new Mat(2, 3, Mat.CV_8UC1, 7)) {
            QorvexInterface.GetLeftImg(keep.handle());
            QorvexInterface.GetRightImg(keep.handle());
            QorvexInterface.GetWbImg(keep.handle());
            QorvexInterface.GetPaperImg(keep.handle());
            assertEquals(2, keep.rows());
            assertArrayEquals(new double[] {7}, keep.get(1, 2));
        }
    }

    @Test
    void everyNativeButTheGreetingLogsOneDebugLine() {
        assertFalse(QorvexInterface.stringFromJNI().isEmpty());
        QorvexInterface.IsNegative();
        QorvexInterface.GetLeftImg(0);
        QorvexInterface.GetRightImg(0);
        QorvexInterface.GetWbImg(0);
        QorvexInterface.GetPaperImg(0);
        QorvexInterface.GetDefinition();
        QorvexInterface.GetScore();
        QorvexInterface.GetPaperType();
        QorvexInterface.GetPaperHeight();
        QorvexInterface.GetPaperColor();
        QorvexInterface.GetPosition(new SourceOnly());
        List<String> lines = HostLog.drain().stream()
                .map(l -> l.priority() + " " + l.tag() + " " + l.text())
                .collect(Collectors.toList());
        assertEquals(List.of("3 NDK IsNegative", "3 NDK GetLeftImg", "3 NDK GetRightImg", "3 NDK GetWbImg",
                "3 NDK GetPaperImg", "3 NDK GetDefinition", "3 NDK GetScore", "3 NDK GetPaperType",
                "3 NDK GetPaperHeight", "3 NDK GetPaperColor", "3 NDK GetPosition"), lines);
    }

    @Test
    void handleChecksComeInOrderAndReadOnlyWhatTheyNeed() throws Exception {
        assertEquals(-1, QorvexInterface.GetPosition(new SourceOnly()));
        try (Mat empty = new Mat(); Mat src = greyCard(); Mat other = new Mat()) {
            SourceOnly emptySource = new SourceOnly();
            emptySource.pSrcImgBuff = empty.handle();
            assertEquals(-1, QorvexInterface.GetPosition(emptySource));

            HandlesOnly handles = new HandlesOnly();
            handles.pSrcImgBuff = src.handle();
            assertEquals(-2, QorvexInterface.GetPosition(handles));
            handles.pRetImgBuff = other.handle();
            assertEquals(-3, QorvexInterface.GetPosition(handles));
            handles.pRoiRotImgBuff = other.handle();
            assertEquals(-4, QorvexInterface.GetPosition(handles));
            // All four handles given: the next read is a field this class lacks.
            handles.pXYBuff = other.handle();
            assertEquals(QorvexInterface.RESULT_BAD_REQUEST, QorvexInterface.GetPosition(handles));
        }
    }

    @Test
    void aPassThatFindsNothingReportsTheLastLocatorsCode() {
        try (Mat src = greyCard(); Pass pass = new Pass(src, 10, 10, 140, 100, PositionRequest.PAPER_ANY)) {
            pass.points.put(1, 0, 99, 98);
            pass.request.wbAvgRgb = new double[] {5, 5, 5, 5, 42};
            assertEquals(0, pass.run().code);
            assertEquals(0, QorvexInterface.GetPaperType());
            assertEquals(0, pass.pointList().length);
            int[] untouched = new int[2];
            pass.points.get(1, 0, untouched);
            assertArrayEquals(new int[] {99, 98}, untouched);
            assertEquals(0, pass.request.wbAvgRgb[0]);
            assertNotEquals(0, pass.request.wbAvgRgb[3]);
            assertEquals(42, pass.request.wbAvgRgb[4]);
            assertEquals(120, pass.located.rows());
            assertEquals(Mat.CV_8UC4, pass.located.type());
            byte[] pixel = new byte[4];
            pass.located.get(5, 5, pixel);
            assertArrayEquals(new byte[] {(byte) 200, (byte) 205, (byte) 210, (byte) 255}, pixel);
        }
    }

    @Test
    void refusedTypesAndBadRegionsReturnMinusFive() {
        try (Mat src = greyCard()) {
            for (int type : new int[] {4, 7, -1}) {
                try (Pass pass = new Pass(src, 0, 0, 160, 120, type)) {
                    assertEquals(-5, pass.run().code, "type " + type);
                    assertEquals(0, QorvexInterface.GetPaperType());
                }
            }
            try (Pass pass = new Pass(src, 100, 100, 160, 120, 0)) {
                assertEquals(-5, pass.run().code);
            }
        }
        try (Mat grey = new Mat(50, 50, Mat.CV_8UC1, 9); Pass pass = new Pass(grey, 0, 0, 50, 50, 0)) {
            assertEquals(-5, pass.run().code);
        }
    }

    @Test
    void drawFlagIsABoolean() {
        try (Mat src = greyCard(); Pass pass = new Pass(src, 10, 10, 140, 100, 0)) {
            pass.request.bDraw = -7;
            assertEquals(0, pass.run().code);
        }
    }

    /** Requests that would make the native write outside the caller's buffers; run in a child JVM. */
    @Test
    void badRequestsNeitherCrashNorWriteOutside() throws Exception {
        String java = System.getProperty("java.home") + File.separator + "bin" + File.separator + "java";
        Process child = new ProcessBuilder(java, "-Xcheck:jni",
                "-Djava.library.path=" + System.getProperty("java.library.path"),
                "-cp", System.getProperty("qorvex.classpath"), BadRequestProbe.class.getName())
                .redirectErrorStream(true).start();
        String output;
        try (BufferedReader reader = new BufferedReader(
                new InputStreamReader(child.getInputStream(), StandardCharsets.UTF_8))) {
            output = reader.lines().collect(Collectors.joining("\n"));
        }
        assertEquals(0, child.waitFor(), output);
        assertTrue(output.contains("short colour array: -6 untouched"), output);
        assertTrue(output.contains("null colour array: -6"), output);
        assertTrue(output.contains("two-row point matrix: -6 untouched"), output);
        assertTrue(output.contains("missing field: -6"), output);
        assertTrue(output.contains("failed pass: -5 colour untouched"), output);
    }
}
