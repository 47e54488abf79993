package com.kavrel;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.kavrel.core.Mat;
import com.kavrel.testing.ChildJvm;
import com.kavrel.testing.Pass;
import com.kavrel.testing.Photos;
import com.kavrel.testing.Tool;

import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.List;
import java.util.regex.Matcher;
import java.util.regex.Pattern;
import java.util.stream.Collectors;

import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;

/** The capture check natives on photos rendered by the desktop tool, and on bad input. */
class CaptureCheckTest {
    @TempDir
    static Path work;

    record Rendered(Path photo, int[] roi) {}

    static String run(String... args) throws Exception {
        Process p = Tool.command(List.of(args)).redirectErrorStream(true).start();
        String out = new String(p.getInputStream().readAllBytes(), StandardCharsets.UTF_8);
        assertEquals(0, p.waitFor(), out);
        return out;
    }

    static Rendered render(String card, String... options) throws Exception {
        Path photo = work.resolve(card + String.join("", options) + ".png");
        List<String> args = new ArrayList<>(List.of("render", card, "--out", photo.toString()));
        args.addAll(List.of(options));
        run(args.toArray(new String[0]));
        String json = Files.readString(Paths.get(photo.toString().replace(".png", ".json")));
        Matcher m = Pattern.compile("\"roi\":\\s*\\[\\s*(\\d+),\\s*(\\d+),\\s*(\\d+),\\s*(\\d+)\\s*\\]").matcher(json);
        assertTrue(m.find(), json);
        return new Rendered(photo, new int[] {Integer.parseInt(m.group(1)), Integer.parseInt(m.group(2)),
                Integer.parseInt(m.group(3)), Integer.parseInt(m.group(4))});
    }

    static List<String> factors(CaptureVerdict v) {
        return v.reasons().stream().map(r -> r.factor).collect(Collectors.toList());
    }

    @Test
    void samplePhotoIsOkAtBothSpeedsAndAsTheToolSaysIt() throws Exception {
        Rendered r = render("dry-chemistry-green");
        try (Mat rgba = Photos.readRgba(r.photo)) {
            int[] roi = r.roi;
            CaptureVerdict full = QorvexInterface.CheckCapture(rgba.handle(), roi[0], roi[1], roi[2], roi[3], 2);
            CaptureVerdict preview = QorvexInterface.CheckPreview(rgba.handle(), roi[0], roi[1], roi[2], roi[3], 2);
            assertTrue(full.isOk(), full.toString());
            assertEquals("ok", full.verdict());
            assertTrue(full.reasons().isEmpty());
            assertTrue(preview.isOk(), preview.toString());
            String roiText = roi[0] + "," + roi[1] + "," + roi[2] + "," + roi[3];
            String tool = run("check", r.photo.toString(), "--roi", roiText, "--type", "dry-chemistry", "--json");
            assertTrue(tool.contains("\"verdict\":\"ok\""), tool);
        }
    }

    @Test
    void retakeNamesTheFactorWithValueLimitAndHint() throws Exception {
        Rendered blank = render("blank");
        Rendered tilted = render("dry-chemistry-green", "--tilt", "14");
        try (Mat none = Photos.readRgba(blank.photo); Mat turned = Photos.readRgba(tilted.photo)) {
            for (boolean live : new boolean[] {false, true}) {
                CaptureVerdict v = live ? QorvexInterface.CheckPreview(none.handle(), 0, 0, none.cols(), none.rows(), 0)
                                        : QorvexInterface.CheckCapture(none.handle(), 0, 0, none.cols(), none.rows(), 0);
                assertFalse(v.isOk());
                assertEquals("retake", v.verdict());
                CaptureReason first = v.reasons().get(0);
                assertEquals("not-found", first.factor);
                assertEquals(0.0, first.value);
                assertEquals(2.0, first.limit);
                assertFalse(first.hint.isEmpty());
            }
            int[] roi = tilted.roi;
            CaptureVerdict v = QorvexInterface.CheckCapture(turned.handle(), roi[0], roi[1], roi[2], roi[3], 2);
            assertTrue(factors(v).contains("tilt"), v.toString());
            CaptureReason tilt = v.reasons().get(factors(v).indexOf("tilt"));
            assertEquals(14, tilt.value, 2.5);
            assertEquals("Turn the phone until the strip lies level in the frame", tilt.hint);
        }
    }

    @Test
    void aLocatedPassIsConfirmedAndPointsOffTheirPadsAreRefused() throws Exception {
        Rendered r = render("dry-chemistry-green");
        try (Mat rgba = Photos.readRgba(r.photo)) {
            int[] roi = r.roi;
            try (Pass pass = new Pass(rgba, roi[0], roi[1], roi[2], roi[3], 2).run()) {
                assertEquals(0, pass.code);
                int paperType = QorvexInterface.GetPaperType();
                int code = (int) pass.request.wbAvgRgb[3];
                CaptureVerdict read = QorvexInterface.ConfirmPass(pass.region.handle(), pass.points.handle(), paperType,
                        code);
                assertTrue(read.isOk(), read.toString());

                // Every pad half a pad further along the strip: the squares reach the white between pads.
                int[][] p = pass.pointList();
                int shift = (p[1][0] - p[0][0]) / 2;
                int[] xs = new int[p.length];
                for (int i = 0; i < p.length; i++) xs[i] = p[i][0] + (i < p.length - 1 ? shift : 0);
                pass.points.put(1, 0, xs);
                CaptureVerdict off = QorvexInterface.ConfirmPass(pass.region.handle(), pass.points.handle(), paperType,
                        code);
                assertFalse(off.isOk());
                assertEquals("pads", off.reasons().get(0).factor, off.toString());
                assertFalse(off.reasons().get(0).hint.isEmpty());
            }
            CaptureVerdict none = QorvexInterface.ConfirmPass(0, 0, 0, 1);
            assertEquals("not-located", none.reasons().get(0).factor);
            assertEquals(1.0, none.reasons().get(0).value);
        }
    }

    @Test
    void badInputRaisesJavaExceptionsWithoutCrashing() throws Exception {
        ChildJvm.Result child = ChildJvm.run(CaptureProbe.class);
        String output = child.output();
        assertEquals(0, child.exit(), output);
        String refused = "java.lang.IllegalArgumentException: ";
        assertTrue(output.contains("no handle: " + refused + "no photo"), output);
        assertTrue(output.contains("empty: " + refused + "the photo is empty"), output);
        assertTrue(output.contains("three channels: " + refused + "the photo must be 8-bit with 4 channels"), output);
        assertTrue(output.contains("16-bit: " + refused + "the photo must be 8-bit with 4 channels"), output);
        assertTrue(output.contains("region outside: " + refused + "the region 100,0,100,120 is not inside"), output);
        assertTrue(output.contains("empty region: " + refused + "the region 0,0,0,120 is not inside"), output);
        assertTrue(output.contains("type 4: " + refused + "unknown strip type 4"), output);
        assertTrue(output.contains("type 7: " + refused + "unknown strip type 7"), output);
        assertTrue(output.contains("plain card: returned retake[not-found"), output);
    }
}
