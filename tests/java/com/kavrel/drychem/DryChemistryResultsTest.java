package com.kavrel.drychem;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.kavrel.QorvexInterface;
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
 * What the generic photo runner does not look at, for the rendered dry-chemistry strips: the paper
 * colour, score, definition and height accessors, the white sample, the cropped paper image in
 * red-green-blue order and the pad circles drawn on request.
 */
class DryChemistryResultsTest {
    private static final double MIN_DEFINITION = 1.85;

    /** 1 green, 2 red, 3 blue, from a case name such as drychem_640x480_red-bigright-request2. */
    private static int colourOf(String name) {
        String kind = name.substring(name.lastIndexOf('_') + 1);
        return kind.startsWith("green") ? 1 : kind.startsWith("red") ? 2 : 3;
    }

    private static byte[] pixels(Mat m) {
        byte[] all = new byte[(int) (m.total() * m.elemSize())];
        m.get(0, 0, all);
        return all;
    }

    private static void check(Path caseFile) throws IOException {
        String name = caseFile.getFileName().toString().replaceAll("\\.txt$", "");
        Map<String, String> c = RenderedCases.read(caseFile);
        int colour = colourOf(name);
        boolean bigOnLeft = name.contains("bigleft");
        int[] roi = Stream.of(c.get("roi").split(",")).mapToInt(Integer::parseInt).toArray();
        try (Mat source = Photos.readRgba(Paths.get(caseFile.toString().replaceAll("\\.txt$", ".png")));
                Pass pass = new Pass(source, roi[0], roi[1], roi[2], roi[3], Integer.parseInt(c.get("request")));
                Mat paper = new Mat()) {
            pass.request.bDraw = 1;
            assertEquals(0, pass.run().code, "GetPosition");
            assertEquals(2, QorvexInterface.GetPaperType(), "paper type, code " + pass.request.wbAvgRgb[3]);
            assertEquals(colour, QorvexInterface.GetPaperColor(), "paper colour");
            assertEquals(100, QorvexInterface.GetScore(), "score");
            double definition = QorvexInterface.GetDefinition();
            assertTrue(definition >= MIN_DEFINITION && !Double.isInfinite(definition), "definition " + definition);
            int height = QorvexInterface.GetPaperHeight();
            assertTrue(height >= 15 && height < roi[3], "paper height " + height);
            // The white sample: the strip's white, and code 0.
            for (int ch = 0; ch < 3; ch++)
                assertTrue(pass.request.wbAvgRgb[ch] > 200, "white sample channel " + ch + " " + pass.request.wbAvgRgb[ch]);
            assertEquals(0.0, pass.request.wbAvgRgb[3]);

            int[][] points = pass.pointList();
            assertEquals(colour == 1 ? 16 : colour == 2 ? 15 : 5, points.length, "pads and the white sample");
            assertRedCircleAbove(pass.located, roi[0] + points[0][0], roi[1] + points[0][1], height);

            QorvexInterface.GetPaperImg(paper.handle());
            assertEquals(Mat.CV_8UC3, paper.type(), "paper image type");
            assertBigMarkAtItsEnd(paper, colour, bigOnLeft, height);
        }
    }

    /** Pad circles (red in the returned red-green-blue-alpha picture) have a radius of half a unit. */
    private static void assertRedCircleAbove(Mat located, int x, int y, int stripHeight) {
        int[] pixel = new int[4];
        byte[] rgba = new byte[4];
        for (int dy = 1; dy < stripHeight; dy++) {
            located.get(y - dy, x, rgba);
            for (int i = 0; i < 4; i++) pixel[i] = rgba[i] & 0xff;
            if (pixel[0] == 255 && pixel[1] == 0 && pixel[2] == 0 && pixel[3] == 255) return;
        }
        throw new AssertionError("no red pad circle above (" + x + ", " + y + ")");
    }

    /** The crop spans both marks; the quarter at the big mark's end shows it in its own channel. */
    private static void assertBigMarkAtItsEnd(Mat paper, int colour, boolean bigOnLeft, int stripHeight) {
        int rows = paper.rows();
        int cols = paper.cols();
        assertTrue(cols > 4 * stripHeight && rows >= stripHeight - 2, "paper image " + cols + " x " + rows);
        byte[] rgb = pixels(paper);
        int strongest = colour == 1 ? 1 : colour == 2 ? 0 : 2;
        int quarter = cols / 4;
        int marked = 0;
        for (int y = 0; y < rows; y++) {
            for (int x = bigOnLeft ? 0 : cols - quarter; x < (bigOnLeft ? quarter : cols); x++) {
                int at = 3 * (y * cols + x);
                int s = rgb[at + strongest] & 0xff;
                int a = rgb[at + (strongest + 1) % 3] & 0xff;
                int b = rgb[at + (strongest + 2) % 3] & 0xff;
                if (s > a + 40 && s > b + 40) marked++;
            }
        }
        double bigArea = (colour == 3 ? 2.4 : 2.0) * stripHeight * stripHeight;
        assertTrue(marked > 0.6 * bigArea, marked + " pixels of the big mark's colour, expected about " + bigArea);
    }

    @TestFactory
    List<DynamicTest> everyLocatedDryChemistryPhoto() throws IOException {
        Path dir = Paths.get(System.getProperty("qorvex.testdata"));
        List<Path> cases;
        try (Stream<Path> files = Files.list(dir)) {
            cases = files.filter(p -> p.getFileName().toString().startsWith("drychem_")
                            && p.toString().endsWith(".txt"))
                    .sorted()
                    .collect(Collectors.toList());
        }
        cases.removeIf(p -> {
            try {
                return !"2".equals(RenderedCases.read(p).get("expectedPaperType"));
            } catch (IOException e) {
                throw new RuntimeException(e);
            }
        });
        assertFalse(cases.isEmpty(), "no rendered dry-chemistry photos in " + dir);
        return cases.stream()
                .map(file -> DynamicTest.dynamicTest(file.getFileName().toString(), () -> check(file)))
                .collect(Collectors.toList());
    }
}
