package com.kavrel;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.kavrel.core.Mat;
import com.kavrel.testing.Pass;
import com.kavrel.testing.Photos;
import com.kavrel.testing.Tool;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

import org.junit.jupiter.api.BeforeAll;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;

/** The desktop tool, run as a person runs it, against passes made through the natives. */
class QorvexToolTest {
    @TempDir
    static Path work;

    static List<Path> samples = new ArrayList<>();
    static List<String> sampleTypes = new ArrayList<>();
    static final java.util.Map<String, Integer> TYPES = java.util.Map.of("any", 0, "eleven-pad", 1,
            "dry-chemistry", 2, "gold-green", 3, "gold-yellow", 5, "gold-blue", 6);

    record Run(int exit, String out, String err) {}

    static Run qorvex(String... args) throws IOException, InterruptedException {
        Path out = Files.createTempFile(work, "out", ".txt");
        Path err = Files.createTempFile(work, "err", ".txt");
        Process p = Tool.command(Arrays.asList(args)).redirectOutput(out.toFile()).redirectError(err.toFile()).start();
        int exit = p.waitFor();
        return new Run(exit, Files.readString(out, StandardCharsets.UTF_8), Files.readString(err, StandardCharsets.UTF_8));
    }

    @BeforeAll
    static void renderSamples() throws Exception {
        Run list = qorvex("render", "--list");
        assertEquals(0, list.exit, list.err);
        StringBuilder photoList = new StringBuilder();
        for (String line : list.out.trim().split("\n")) {
            String[] cardAndType = line.split(" ");
            String card = cardAndType[0];
            Path photo = work.resolve(card + ".png");
            sampleTypes.add(cardAndType[1]);
            photoList.append(card).append(".png --type ").append(cardAndType[1]).append("\n");
            Run r = qorvex("render", card, "--out", photo.toString());
            assertEquals(0, r.exit, r.err);
            assertTrue(Files.exists(work.resolve(card + ".json")));
            samples.add(photo);
        }
        Files.writeString(work.resolve("photos.txt"), photoList.toString());
    }

    static int intField(String json, String name) {
        Matcher m = Pattern.compile("\"" + name + "\":(-?\\d+)").matcher(json);
        assertTrue(m.find(), name + " in " + json);
        return Integer.parseInt(m.group(1));
    }

    static List<int[]> points(String json) {
        Matcher m = Pattern.compile("\"points\":\\[((?:\\[-?\\d+,-?\\d+\\],?)*)\\]").matcher(json);
        List<int[]> result = new ArrayList<>();
        if (!m.find()) return result;
        Matcher p = Pattern.compile("\\[(-?\\d+),(-?\\d+)\\]").matcher(m.group(1));
        while (p.find()) result.add(new int[] {Integer.parseInt(p.group(1)), Integer.parseInt(p.group(2))});
        return result;
    }

    @Test
    void batchMatchesPassesThroughTheNatives() throws Exception {
        Run run = qorvex("locate", "--json", "--list", work.resolve("photos.txt").toString());
        assertEquals(0, run.exit, run.err);
        String[] lines = run.out.trim().split("\n");
        assertEquals(samples.size(), lines.length);
        for (int i = 0; i < lines.length; i++) {
            try (Mat source = Photos.readRgba(samples.get(i));
                    Pass pass = new Pass(source, 0, 0, source.cols(), source.rows(), TYPES.get(sampleTypes.get(i))).run()) {
                assertEquals(0, pass.code);
                String json = lines[i];
                assertEquals(QorvexInterface.GetPaperType(), intField(json, "paperType"), json);
                assertEquals((int) pass.request.wbAvgRgb[3], intField(json, "code"), json);
                assertEquals(QorvexInterface.GetPaperHeight(), intField(json, "stripHeight"), json);
                assertEquals(QorvexInterface.GetScore(), intField(json, "score"), json);
                assertEquals(Arrays.deepToString(pass.pointList()), Arrays.deepToString(points(json).toArray()), json);
            }
        }
    }

    @Test
    void reportReferencesEveryWrittenImage() throws Exception {
        Path out = work.resolve("report");
        Run run = qorvex("locate", "--draw", "--out", out.toString(), "--list", work.resolve("photos.txt").toString());
        assertEquals(0, run.exit, run.err);
        assertTrue(run.out.contains("report: " + out.resolve("index.html")), run.out);
        String html = Files.readString(out.resolve("index.html"));
        List<Path> images;
        try (var files = Files.list(out)) {
            images = files.filter(p -> p.toString().endsWith(".png")).toList();
        }
        assertEquals(samples.size(), images.stream().filter(p -> p.toString().endsWith("-annotated.png")).count(),
                "an annotated image of every photo");
        for (String kind : List.of("-region.png", "-paper.png", "-left.png", "-right.png", "-white-reference.png"))
            assertTrue(images.stream().anyMatch(p -> p.toString().endsWith(kind)), "some " + kind);
        for (Path image : images)
            assertTrue(html.contains("src=\"" + image.getFileName() + "\""), image.getFileName() + " not in the report");
    }

    @Test
    void badInputsGiveMessagesAndExitCodes() throws Exception {
        Path notImage = work.resolve("notes.png");
        Files.writeString(notImage, "not a picture");
        Path good = samples.get(0);
        record Case(String[] args, int exit, String message) {}
        Case[] cases = {
            new Case(new String[] {"locate", work.resolve("missing.png").toString()}, 1, "no such file"),
            new Case(new String[] {"locate", notImage.toString()}, 1, "not a readable PNG or JPEG image"),
            new Case(new String[] {"locate", good.toString(), "--roi", "10,10,99999,50"}, 1, "lies outside the photo"),
            new Case(new String[] {"locate", good.toString(), "--type", "twelve-pad"}, 2, "unknown --type 'twelve-pad'"),
            new Case(new String[] {"locate", good.toString(), "--roi", "1,2,x,4"}, 2, "'x' is not a number"),
            new Case(new String[] {"locate", good.toString(), "--roi", "1,2,3"}, 2, "expected 4 comma-separated numbers"),
            new Case(new String[] {"grade", "--item", "1", "--pad", "1,2", "--ref", "1,2"}, 2, "expected 11"),
            new Case(new String[] {"frobnicate"}, 2, "unknown command"),
        };
        for (Case c : cases) {
            Run r = qorvex(c.args);
            assertEquals(c.exit, r.exit, String.join(" ", c.args) + ": " + r.err);
            assertTrue(r.err.contains(c.message), String.join(" ", c.args) + ": " + r.err);
        }
        // One failed photo does not stop the batch; the exit code says that one failed.
        Run batch = qorvex("locate", work.resolve("missing.png").toString(), good.toString());
        assertEquals(1, batch.exit);
        assertTrue(batch.out.contains(good.toString()), batch.out);
        // A bad line of a list is named and skipped; the photos of the other lines are still done.
        Files.writeString(work.resolve("bad-list.txt"), good + " --type nine-pad\n" + good + "\n");
        Run badList = qorvex("locate", "--list", work.resolve("bad-list.txt").toString());
        assertEquals(1, badList.exit);
        assertTrue(badList.err.contains("bad-list.txt, line 1: unknown --type 'nine-pad'"), badList.err);
        assertTrue(badList.out.contains(good + ": "), badList.out);
        // The region error names both sizes.
        Run region = qorvex("locate", good.toString(), "--roi", "0,0,5000,5000");
        assertTrue(region.err.matches("(?s).*5000.*\\d+x\\d+.*"), region.err);
    }
}
