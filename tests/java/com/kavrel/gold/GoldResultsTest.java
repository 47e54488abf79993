package com.kavrel.gold;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.kavrel.QorvexInterface;
import com.kavrel.core.Mat;
import com.kavrel.testing.Pass;
import com.kavrel.testing.Photos;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.stream.Stream;

import org.junit.jupiter.api.Test;

/**
 * What the generic photo runner does not look at, for the rendered colloidal-gold cards: the paper
 * type of an automatic pass after a request, IsNegative, the line, white-reference and paper
 * images, and upright cards coming back turned.
 */
class GoldResultsTest {
    private static final double[] CARD_WHITE = {235, 238, 240};  // blue, green, red

    /** A rendered photo and its region of interest, by case name. */
    static final class Photo implements AutoCloseable {
        final Mat source;
        final int[] roi;

        Photo(String name) throws IOException {
            Path dir = Paths.get(System.getProperty("qorvex.testdata"));
            String roiLine = Files.readAllLines(dir.resolve(name + ".txt")).stream()
                    .filter(l -> l.startsWith("roi=")).findFirst().orElseThrow();
            roi = Stream.of(roiLine.substring(4).split(",")).mapToInt(Integer::parseInt).toArray();
            source = Photos.readRgba(dir.resolve(name + ".png"));
        }

        Pass pass(int paperType) {
            return new Pass(source, roi[0], roi[1], roi[2], roi[3], paperType);
        }

        @Override
        public void close() {
            source.close();
        }
    }

    private static byte[] pixels(Mat m) {
        byte[] all = new byte[(int) (m.total() * m.elemSize())];
        m.get(0, 0, all);
        return all;
    }

    private static double channelMean(Mat m, int channel) {
        byte[] all = pixels(m);
        int n = m.channels();
        double sum = 0;
        for (int i = channel; i < all.length; i += n) sum += all[i] & 0xff;
        return sum / (all.length / n);
    }

    private static void assertWhite(double[] wbAvgRgb) {
        for (int ch = 0; ch < 3; ch++)
            assertEquals(CARD_WHITE[ch], wbAvgRgb[ch], 4.0, "white reference channel " + ch);
        assertEquals(0.0, wbAvgRgb[3], "result code");
    }

    @Test
    void automaticPassAfterABlueRequestReportsBlueAsFour() throws IOException {
        try (Photo photo = new Photo("gold_colours_blue-negative-bigleft");
                Pass request = photo.pass(6);
                Pass again = photo.pass(0)) {
            assertEquals(0, request.run().code);
            assertEquals(6, QorvexInterface.GetPaperType());
            assertWhite(request.request.wbAvgRgb);
            assertEquals(0, request.pointList().length);
            assertTrue(QorvexInterface.GetDefinition() > 2.9, "definition " + QorvexInterface.GetDefinition());

            assertEquals(0, again.run().code);
            assertEquals(4, QorvexInterface.GetPaperType());
            assertWhite(again.request.wbAvgRgb);
        }
    }

    @Test
    void negativeCardShowsTheControlLineAlone() throws IOException {
        try (Photo photo = new Photo("gold_colours_blue-negative-bigleft");
                Pass pass = photo.pass(6);
                Mat left = new Mat();
                Mat right = new Mat();
                Mat white = new Mat()) {
            assertEquals(0, pass.run().code);
            assertEquals(6, QorvexInterface.GetPaperType());
            assertTrue(QorvexInterface.IsNegative());
            QorvexInterface.GetLeftImg(left.handle());
            QorvexInterface.GetRightImg(right.handle());
            QorvexInterface.GetWbImg(white.handle());
            assertTrue(channelMean(right, 1) < 200, "control line is dark in green");
            assertEquals(CARD_WHITE[1], channelMean(left, 1), 6, "no test line");
            // One line: the white reference is cut from the four-channel picture.
            assertEquals(4, white.channels());
            assertEquals(CARD_WHITE[1], channelMean(white, 1), 4);
        }
    }

    @Test
    void positiveCardsGiveBothLinesAndThePaperInRgb() throws IOException {
        for (String name : new String[] {"gold_colours_green-positive-bigright", "gold_colours_yellow-positive-bigleft"}) {
            boolean yellow = name.contains("yellow");
            try (Photo photo = new Photo(name);
                    Pass pass = photo.pass(yellow ? 5 : 3);
                    Mat left = new Mat();
                    Mat right = new Mat();
                    Mat white = new Mat();
                    Mat paper = new Mat()) {
                assertEquals(0, pass.run().code);
                assertEquals(yellow ? 5 : 3, QorvexInterface.GetPaperType(), name);
                assertFalse(QorvexInterface.IsNegative(), name);
                assertWhite(pass.request.wbAvgRgb);
                QorvexInterface.GetLeftImg(left.handle());
                QorvexInterface.GetRightImg(right.handle());
                QorvexInterface.GetWbImg(white.handle());
                QorvexInterface.GetPaperImg(paper.handle());
                double test = channelMean(left, 1), control = channelMean(right, 1);
                assertTrue(test < 215 && control < test, name + ": test line " + test + ", control line " + control);
                assertEquals(3, white.channels(), name);
                assertEquals(CARD_WHITE[1], channelMean(white, 1), 4, name);

                // The paper image is turned so that the big mark is on the right; red-green-blue.
                assertEquals(3, paper.channels(), name);
                double[] mark = paper.get(paper.rows() / 2, paper.cols() - paper.rows() / 2);
                if (yellow) {
                    assertTrue(mark[0] > 180 && mark[1] > 130 && mark[2] < 80, name + " big mark " + mark[0] + "," + mark[1] + "," + mark[2]);
                } else {
                    assertTrue(mark[1] > 130 && mark[2] > mark[0] + 15, name + " big mark " + mark[0] + "," + mark[1] + "," + mark[2]);
                }
            }
        }
    }

    @Test
    void uprightCardComesBackTurnedWithTheRegionExchanged() throws IOException {
        try (Photo photo = new Photo("gold_upright_1080x1920-bigright-positive"); Pass pass = photo.pass(3)) {
            int rows = photo.source.rows(), cols = photo.source.cols();
            assertEquals(0, pass.run().code);
            assertEquals(3, QorvexInterface.GetPaperType());
            assertEquals(cols, pass.located.rows());
            assertEquals(rows, pass.located.cols());
            assertEquals(photo.roi[3], pass.region.cols());
            assertEquals(photo.roi[2], pass.region.rows());
            assertWhite(pass.request.wbAvgRgb);
            // The caller's own source stays as it was: GetPosition works on a copy.
            assertEquals(rows, photo.source.rows());
        }
    }

    @Test
    void requestsForAnotherColourFindNothing() throws IOException {
        try (Photo photo = new Photo("gold_colours_green-positive-bigright");
                Pass yellow = photo.pass(5);
                Pass blue = photo.pass(6)) {
            assertEquals(0, yellow.run().code);
            assertEquals(0, QorvexInterface.GetPaperType());
            assertEquals(1.0, yellow.request.wbAvgRgb[3]);
            assertEquals(0, blue.run().code);
            assertEquals(0, QorvexInterface.GetPaperType());
        }
    }
}
