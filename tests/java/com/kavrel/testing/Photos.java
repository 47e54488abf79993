package com.kavrel.testing;

import com.kavrel.core.Mat;

import java.awt.image.BufferedImage;
import java.io.IOException;
import java.nio.file.Path;
import javax.imageio.ImageIO;

/** Photos as the app hands them to the natives: 8-bit RGBA matrices. */
public final class Photos {
    private Photos() {}

    /** Reads a PNG or JPEG file into a new RGBA matrix the caller closes. */
    public static Mat readRgba(Path file) throws IOException {
        BufferedImage image = ImageIO.read(file.toFile());
        if (image == null) throw new IOException("not an image: " + file);
        int width = image.getWidth();
        int height = image.getHeight();
        byte[] rgba = new byte[width * height * 4];
        int[] argb = image.getRGB(0, 0, width, height, null, 0, width);
        for (int i = 0; i < argb.length; i++) {
            rgba[4 * i] = (byte) (argb[i] >> 16);
            rgba[4 * i + 1] = (byte) (argb[i] >> 8);
            rgba[4 * i + 2] = (byte) argb[i];
            rgba[4 * i + 3] = (byte) (argb[i] >>> 24);
        }
        Mat mat = new Mat(height, width, Mat.CV_8UC4);
        mat.put(0, 0, rgba);
        return mat;
    }
}
