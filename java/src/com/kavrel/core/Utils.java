package com.kavrel.core;

import java.util.ArrayList;
import java.util.List;

/**
 * Image operations of the native library on {@link Mat}s, and the exchange of pixels with
 * bitmaps. Library errors arrive as {@code org.opencv.core.CvException} when the application
 * provides that class, else as {@code java.lang.Exception}.
 */
public final class Utils {
    static {
        System.loadLibrary("QorvexInterface");
    }

    public static final int COLOR_RGBA2RGB = 1;
    public static final int COLOR_RGBA2BGRA = 5;
    public static final int COLOR_GRAY2RGBA = 9;
    public static final int COLOR_RGBA2GRAY = 11;
    public static final int COLOR_RGB2HSV = 41;
    public static final int COLOR_RGB2Lab = 45;

    public static final int IMREAD_UNCHANGED = -1;
    public static final int IMREAD_GRAYSCALE = 0;
    public static final int IMREAD_COLOR = 1;

    public static final int MORPH_RECT = 0;
    public static final int MORPH_CROSS = 1;
    public static final int MORPH_ELLIPSE = 2;

    public static final int RETR_EXTERNAL = 0;
    public static final int RETR_LIST = 1;
    public static final int RETR_CCOMP = 2;
    public static final int RETR_TREE = 3;
    public static final int CHAIN_APPROX_NONE = 1;
    public static final int CHAIN_APPROX_SIMPLE = 2;

    private Utils() {}

    // Bitmaps: an android.graphics.Bitmap in RGBA_8888 or RGB_565 on the phone.

    /** The bitmap's pixels into {@code dst} as 8-bit RGBA; optionally turns premultiplied colour straight. */
    public static void bitmapToMat(Object bitmap, Mat dst, boolean unpremultiplyAlpha) {
        nBitmapToMat2(bitmap, dst.handle(), unpremultiplyAlpha);
    }

    public static void bitmapToMat(Object bitmap, Mat dst) {
        nBitmapToMat(bitmap, dst.handle());
    }

    /** An 8-bit grey, RGB or RGBA matrix of the bitmap's size into the bitmap; optionally premultiplies alpha. */
    public static void matToBitmap(Mat src, Object bitmap, boolean premultiplyAlpha) {
        nMatToBitmap2(src.handle(), bitmap, premultiplyAlpha);
    }

    public static void matToBitmap(Mat src, Object bitmap) {
        nMatToBitmap(src.handle(), bitmap);
    }

    // Colour and filters

    /** Converts the colours of src into dst; returns the rows of src. */
    public static int cvtColor(Mat src, Mat dst, int code, int dstCn) {
        return convertColor0(src.handle(), dst.handle(), code, dstCn);
    }

    public static int cvtColor(Mat src, Mat dst, int code) {
        return convertColor1(src.handle(), dst.handle(), code);
    }

    public static void convertScaleAbs(Mat src, Mat dst, double alpha, double beta) {
        convertScaleAbs0(src.handle(), dst.handle(), alpha, beta);
    }

    /** 0 flips about the horizontal axis, positive about the vertical axis, negative both. */
    public static void flip(Mat src, Mat dst, int flipCode) { flip0(src.handle(), dst.handle(), flipCode); }
    public static void transpose(Mat src, Mat dst) { transpose0(src.handle(), dst.handle()); }
    public static void pyrDown(Mat src, Mat dst) { pyrDown0(src.handle(), dst.handle()); }
    public static void pyrUp(Mat src, Mat dst) { pyrUp0(src.handle(), dst.handle()); }
    public static void medianBlur(Mat src, Mat dst, int ksize) { medianBlur0(src.handle(), dst.handle(), ksize); }

    /** dst = 255 where every channel of src lies within [lower, upper], else 0. */
    public static void inRange(Mat src, double[] lower, double[] upper, Mat dst) {
        double[] l = scalar(lower);
        double[] u = scalar(upper);
        inRange0(src.handle(), l[0], l[1], l[2], l[3], u[0], u[1], u[2], u[3], dst.handle());
    }

    public static Mat getStructuringElement(int shape, double width, double height) {
        return Mat.adopt(getStructuringElement0(shape, width, height));
    }

    public static void erode(Mat src, Mat dst, Mat kernel) { erode0(src.handle(), dst.handle(), kernel.handle()); }
    public static void dilate(Mat src, Mat dst, Mat kernel) { dilate0(src.handle(), dst.handle(), kernel.handle()); }

    /** One new single-channel matrix per channel of src. */
    public static List<Mat> split(Mat src) {
        List<Mat> channels = new ArrayList<>();
        for (long handle : split0(src.handle())) channels.add(Mat.adopt(handle));
        return channels;
    }

    public static void merge(List<Mat> channels, Mat dst) {
        long[] handles = new long[channels.size()];
        for (int i = 0; i < handles.length; i++) handles[i] = channels.get(i).handle();
        merge0(handles, dst.handle());
    }

    // Statistics

    public static double[] mean(Mat src) { return mean0(src.handle()); }
    public static double[] sumElems(Mat src) { return sumElems0(src.handle()); }

    public static void meanStdDev(Mat src, Mat mean, Mat stddev) {
        meanStdDev0(src.handle(), mean.handle(), stddev.handle());
    }

    /** min, max, min x, min y, max x, max y; {@code mask} may be null. */
    public static double[] minMaxLoc(Mat src, Mat mask) {
        return minMaxLocResult0(src.handle(), mask == null ? 0 : mask.handle());
    }

    /** Histogram of the images into hist; {@code mask} may be null. */
    public static void calcHist(List<Mat> images, int[] channels, Mat mask, Mat hist, int[] histSize, float[] ranges) {
        try (Mat imageList = handleList(images);
                Mat channelList = column(Mat.CV_32SC1, channels.length);
                Mat sizeList = column(Mat.CV_32SC1, histSize.length);
                Mat rangeList = column(Mat.CV_32FC1, ranges.length);
                Mat noMask = new Mat()) {
            channelList.put(0, 0, channels);
            sizeList.put(0, 0, histSize);
            rangeList.put(0, 0, ranges);
            calcHist0(imageList.handle(), channelList.handle(), (mask == null ? noMask : mask).handle(),
                    hist.handle(), sizeList.handle(), rangeList.handle());
        }
    }

    // Contours. Point lists are n x 1 matrices of two-channel points.

    /** Area enclosed by the integer points (CV_32SC2), unsigned. */
    public static double contourArea(Mat points) { return contourArea0(points.handle()); }

    /** Centre x, centre y, width, height and angle of the smallest rectangle around the float points (CV_32FC2). */
    public static double[] minAreaRect(Mat points) { return minAreaRect0(points.handle()); }

    /**
     * The contours of the image as integer point lists, one new matrix each. The image is
     * changed: its border is cleared and its nonzero pixels become 1.
     */
    public static List<Mat> findContours(Mat image, Mat hierarchy, int mode, int method, double offsetX, double offsetY) {
        try (Mat list = new Mat()) {
            findContours0(image.handle(), list.handle(), hierarchy.handle(), mode, method, offsetX, offsetY);
            return adoptHandleList(list);
        }
    }

    public static List<Mat> findContours(Mat image, Mat hierarchy, int mode, int method) {
        return findContours(image, hierarchy, mode, method, 0, 0);
    }

    // Drawing

    public static void putText(Mat img, String text, double x, double y, int fontFace, double fontScale,
            double[] colour, int thickness) {
        double[] c = scalar(colour);
        putText0(img.handle(), text, x, y, fontFace, fontScale, c[0], c[1], c[2], c[3], thickness);
    }

    public static void circle(Mat img, double x, double y, int radius, double[] colour, int thickness) {
        double[] c = scalar(colour);
        circle0(img.handle(), x, y, radius, c[0], c[1], c[2], c[3], thickness);
    }

    // Image files

    /** The image of the file; an empty matrix when it cannot be read. */
    public static Mat imread(String path, int flags) { return Mat.adopt(imread0(path, flags)); }

    /** Writes the image in the format of the path's extension; false when the library could not. */
    public static boolean imwrite(String path, Mat img) { return imwrite0(path, img.handle()); }

    // Handle lists: row i holds the upper and the lower 32 bits of a matrix handle.

    static Mat handleList(List<Mat> mats) {
        Mat list = new Mat(mats.size(), 1, Mat.CV_32SC2);
        int[] halves = new int[mats.size() * 2];
        for (int i = 0; i < mats.size(); i++) {
            long handle = mats.get(i).handle();
            halves[2 * i] = (int) (handle >>> 32);
            halves[2 * i + 1] = (int) handle;
        }
        list.put(0, 0, halves);
        return list;
    }

    static List<Mat> adoptHandleList(Mat list) {
        int[] halves = new int[list.rows() * 2];
        list.get(0, 0, halves);
        List<Mat> mats = new ArrayList<>();
        for (int i = 0; i < list.rows(); i++) {
            mats.add(Mat.adopt(((long) halves[2 * i] << 32) | (halves[2 * i + 1] & 0xffffffffL)));
        }
        return mats;
    }

    private static Mat column(int type, int length) {
        return new Mat(length, 1, type);
    }

    private static double[] scalar(double[] values) {
        double[] s = new double[4];
        System.arraycopy(values, 0, s, 0, Math.min(values.length, 4));
        return s;
    }

    private static native void nBitmapToMat2(Object bitmap, long dst, boolean unpremultiplyAlpha);
    private static native void nBitmapToMat(Object bitmap, long dst);
    private static native void nMatToBitmap2(long src, Object bitmap, boolean premultiplyAlpha);
    private static native void nMatToBitmap(long src, Object bitmap);

    private static native int convertColor0(long src, long dst, int code, int dstCn);
    private static native int convertColor1(long src, long dst, int code);
    private static native void putText0(long img, String text, double x, double y, int fontFace, double fontScale,
            double c0, double c1, double c2, double c3, int thickness);
    private static native double[] minAreaRect0(long points);
    private static native double[] mean0(long src);
    private static native void circle0(long img, double x, double y, int radius, double c0, double c1, double c2,
            double c3, int thickness);
    private static native void meanStdDev0(long src, long mean, long stddev);
    private static native void convertScaleAbs0(long src, long dst, double alpha, double beta);
    private static native long[] split0(long src);
    private static native void merge0(long[] channels, long dst);
    private static native double[] sumElems0(long src);
    private static native void flip0(long src, long dst, int flipCode);
    private static native void pyrDown0(long src, long dst);
    private static native void pyrUp0(long src, long dst);
    private static native void medianBlur0(long src, long dst, int ksize);
    private static native void inRange0(long src, double l0, double l1, double l2, double l3, double u0, double u1,
            double u2, double u3, long dst);
    private static native long getStructuringElement0(int shape, double width, double height);
    private static native void erode0(long src, long dst, long kernel);
    private static native void dilate0(long src, long dst, long kernel);
    private static native double contourArea0(long points);
    private static native void findContours0(long image, long contours, long hierarchy, int mode, int method,
            double offsetX, double offsetY);
    private static native double[] minMaxLocResult0(long src, long mask);
    private static native void calcHist0(long images, long channels, long mask, long hist, long histSize, long ranges);
    private static native long imread0(String path, int flags);
    private static native boolean imwrite0(String path, long img);
    private static native void transpose0(long src, long dst);
}
