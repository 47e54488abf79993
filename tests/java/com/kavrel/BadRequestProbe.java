package com.kavrel;

import com.kavrel.core.Mat;

/** Runs malformed requests in a JVM of its own and prints what came back. */
public final class BadRequestProbe {
    /** A request without the draw flag. */
    static final class NoDrawFlag {
        public long pSrcImgBuff, pRetImgBuff, pRoiRotImgBuff, pXYBuff;
        public int roiX, roiY, roiW, roiH, paperType;
        public double[] wbAvgRgb = new double[4];
    }

    public static void main(String[] args) {
        try (Mat src = new Mat(120, 160, Mat.CV_8UC4, 200, 205, 210, 255);
                Mat located = new Mat(); Mat region = new Mat();
                Mat points = Mat.zeros(3, 4, Mat.CV_32SC1);
                Mat twoRows = new Mat(2, 4, Mat.CV_32SC1, 5)) {
            PositionRequest r = new PositionRequest();
            r.pSrcImgBuff = src.handle();
            r.pRetImgBuff = located.handle();
            r.pRoiRotImgBuff = region.handle();
            r.pXYBuff = points.handle();
            r.roiW = 160;
            r.roiH = 120;

            r.wbAvgRgb = new double[] {1, 2, 3};
            long code = QorvexInterface.GetPosition(r);
            System.out.println("short colour array: " + code
                    + (r.wbAvgRgb[0] == 1 && r.wbAvgRgb[2] == 3 ? " untouched" : " CHANGED"));

            r.wbAvgRgb = null;
            System.out.println("null colour array: " + QorvexInterface.GetPosition(r));

            r.wbAvgRgb = new double[4];
            r.pXYBuff = twoRows.handle();
            code = QorvexInterface.GetPosition(r);
            int[] row = new int[4];
            twoRows.get(1, 0, row);
            System.out.println("two-row point matrix: " + code + (row[3] == 5 ? " untouched" : " CHANGED"));

            NoDrawFlag n = new NoDrawFlag();
            n.pSrcImgBuff = src.handle();
            n.pRetImgBuff = located.handle();
            n.pRoiRotImgBuff = region.handle();
            n.pXYBuff = points.handle();
            System.out.println("missing field: " + QorvexInterface.GetPosition(n));

            r.pXYBuff = points.handle();
            r.paperType = 4;
            r.wbAvgRgb = new double[] {9, 9, 9, 9};
            code = QorvexInterface.GetPosition(r);
            System.out.println("failed pass: " + code + (r.wbAvgRgb[3] == 9 ? " colour untouched" : " colour CHANGED"));
        }
    }
}
