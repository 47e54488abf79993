package com.kavrel;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.kavrel.core.Mat;
import com.kavrel.testing.Pass;
import com.kavrel.testing.Photos;
import com.kavrel.testing.RenderedCases;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.List;
import java.util.Map;
import java.util.stream.Collectors;
import java.util.stream.Stream;

import org.junit.jupiter.api.DynamicTest;
import org.junit.jupiter.api.TestFactory;

/**
 * The rendered photos of the end-to-end groups marked for the JVM, each run through GetPosition as
 * the app runs it, in one process and in name order.
 */
class EndToEndPhotosTest {

    private static int[] ints(String text) {
        return Stream.of(text.split(",")).mapToInt(Integer::parseInt).toArray();
    }

    private static void check(Path caseFile) throws IOException {
        Map<String, String> c = RenderedCases.read(caseFile);
        Path photo = Paths.get(caseFile.toString().replaceAll("\\.txt$", ".png"));
        int[] roi = ints(c.get("roi"));
        int expectedType = Integer.parseInt(c.get("expectedPaperType"));
        try (Mat source = Photos.readRgba(photo);
                Pass pass = new Pass(source, roi[0], roi[1], roi[2], roi[3], Integer.parseInt(c.get("request")))) {
            assertEquals(0, pass.run().code, "GetPosition");
            assertEquals(expectedType, QorvexInterface.GetPaperType(), "paper type, code " + pass.request.wbAvgRgb[3]);
            int[][] points = pass.pointList();
            if (expectedType == 0) {
                assertEquals(0, points.length);
                if (c.containsKey("expectedCode"))
                    assertEquals(Integer.parseInt(c.get("expectedCode")), (int) pass.request.wbAvgRgb[3], "code");
                return;
            }
            assertEquals(0.0, pass.request.wbAvgRgb[3]);
            String[] expected = c.get("points").isEmpty() ? new String[0] : c.get("points").split(";");
            assertEquals(expected.length, points.length, "point count");
            double tolerance = Double.parseDouble(c.get("tolerance"));
            double growth = Double.parseDouble(c.get("growth"));
            for (int i = 0; i < expected.length; i++) {
                String[] xy = expected[i].split(",");
                double dx = points[i][0] - Double.parseDouble(xy[0]);
                double dy = points[i][1] - Double.parseDouble(xy[1]);
                double allowed = tolerance + growth * i;
                assertTrue(Math.hypot(dx, dy) <= allowed, "point " + i + " (" + points[i][0] + ", " + points[i][1]
                        + ") expected (" + expected[i] + ") within " + allowed);
            }
        }
    }

    @TestFactory
    List<DynamicTest> everyRenderedPhoto() throws IOException {
        Path dir = Paths.get(System.getProperty("qorvex.testdata"));
        List<Path> cases;
        try (Stream<Path> files = Files.list(dir)) {
            cases = files.filter(p -> p.toString().endsWith(".txt")).sorted().collect(Collectors.toList());
        }
        assertFalse(cases.isEmpty(), "no rendered photos in " + dir);
        return cases.stream()
                .map(file -> DynamicTest.dynamicTest(file.getFileName().toString(), () -> check(file)))
                .collect(Collectors.toList());
    }
}
