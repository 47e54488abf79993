package com.kavrel.core;

/** Strips and point matrices for the pad-reading natives, made through the binding. */
final class PadStrips {
    private PadStrips() {}

    /** A grey RGBA strip with 16 x 16 patches of the given RGB colours centred on (x, y). */
    static Mat strip(int[][] patches) {
        Mat image = new Mat(40, 100, Mat.CV_8UC4, 128, 128, 128, 255);
        for (int[] p : patches) {
            try (Mat patch = image.region(p[0] - 8, p[1] - 8, 16, 16)) {
                patch.setTo(p[2], p[3], p[4], 255).close();
            }
        }
        return image;
    }

    /** The 2 x 16 point matrix the natives take: x in row 0, y in row 1, the rest 0. */
    static Mat points(int... xy) {
        Mat m = Mat.zeros(2, 16, Mat.CV_32SC1);
        for (int i = 0; i < xy.length / 2; i++) {
            m.put(0, i, xy[2 * i]);
            m.put(1, i, xy[2 * i + 1]);
        }
        return m;
    }
}
