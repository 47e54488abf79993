package com.kavrel.testing;

import com.kavrel.PositionRequest;
import com.kavrel.QorvexInterface;
import com.kavrel.core.Mat;

/** One GetPosition call as the app makes it, with every matrix it needs; close() frees them. */
public final class Pass implements AutoCloseable {
    public final Mat located = new Mat();
    public final Mat region = new Mat();
    public final Mat points;
    public final PositionRequest request = new PositionRequest();
    public long code;

    public Pass(Mat source, int roiX, int roiY, int roiW, int roiH, int paperType) {
        points = Mat.zeros(3, 32, Mat.CV_32SC1);
        request.pSrcImgBuff = source.handle();
        request.pRetImgBuff = located.handle();
        request.pRoiRotImgBuff = region.handle();
        request.pXYBuff = points.handle();
        request.roiX = roiX;
        request.roiY = roiY;
        request.roiW = roiW;
        request.roiH = roiH;
        request.paperType = paperType;
    }

    public Pass run() {
        code = QorvexInterface.GetPosition(request);
        return this;
    }

    /** The points written back: [i][0] = x, [i][1] = y. */
    public int[][] pointList() {
        int[] count = new int[1];
        points.get(0, 0, count);
        int[] xs = new int[Math.max(count[0], 1)];
        int[] ys = new int[Math.max(count[0], 1)];
        points.get(1, 0, xs);
        points.get(2, 0, ys);
        int[][] result = new int[count[0]][];
        for (int i = 0; i < count[0]; i++) result[i] = new int[] {xs[i], ys[i]};
        return result;
    }

    @Override
    public void close() {
        located.close();
        region.close();
        points.close();
    }
}
