package com.kavrel.core;

import java.nio.ByteBuffer;

/**
 * A matrix of the native image library. The object owns its native matrix and frees it in
 * {@link #close()}; use it in try-with-resources. Views (rows, columns, regions) are matrices
 * of their own that share the elements of their parent and must be closed too.
 *
 * <p>Errors of the native library arrive as the exception {@code org.opencv.core.CvException}
 * when the application provides that class, else as {@code java.lang.Exception}.
 */
public final class Mat implements AutoCloseable {
    static {
        System.loadLibrary("QorvexInterface");
    }

    public static final int CV_8U = 0;
    public static final int CV_8S = 1;
    public static final int CV_16U = 2;
    public static final int CV_16S = 3;
    public static final int CV_32S = 4;
    public static final int CV_32F = 5;
    public static final int CV_64F = 6;

    public static final int CV_8UC1 = makeType(CV_8U, 1);
    public static final int CV_8UC2 = makeType(CV_8U, 2);
    public static final int CV_8UC3 = makeType(CV_8U, 3);
    public static final int CV_8UC4 = makeType(CV_8U, 4);
    public static final int CV_16UC1 = makeType(CV_16U, 1);
    public static final int CV_16SC1 = makeType(CV_16S, 1);
    public static final int CV_32SC1 = makeType(CV_32S, 1);
    public static final int CV_32SC2 = makeType(CV_32S, 2);
    public static final int CV_32SC4 = makeType(CV_32S, 4);
    public static final int CV_32FC1 = makeType(CV_32F, 1);
    public static final int CV_32FC2 = makeType(CV_32F, 2);
    public static final int CV_32FC6 = makeType(CV_32F, 6);
    public static final int CV_64FC1 = makeType(CV_64F, 1);
    public static final int CV_64FC3 = makeType(CV_64F, 3);

    /** The type code of a matrix of {@code channels} elements of {@code depth}. */
    public static int makeType(int depth, int channels) {
        return (depth & 7) + ((channels - 1) << 3);
    }

    private long handle;

    private Mat(long handle) {
        this.handle = handle;
    }

    /** An empty matrix. */
    public Mat() {
        this(n_Mat());
    }

    public Mat(int rows, int cols, int type) {
        this(n_Mat(rows, cols, type));
    }

    /** A matrix with every element set to {@code scalar} (up to four channel values). */
    public Mat(int rows, int cols, int type, double... scalar) {
        this(0);
        double[] s = scalar4(scalar);
        handle = n_Mat(rows, cols, type, s[0], s[1], s[2], s[3]);
    }

    /**
     * A matrix over the memory of a direct buffer (no copy): the buffer must hold the whole
     * matrix and outlive it.
     */
    public Mat(int rows, int cols, int type, ByteBuffer buffer) {
        this(n_Mat(rows, cols, type, buffer));
    }

    /** A matrix of {@code width} × {@code height} elements. */
    public static Mat ofSize(double width, double height, int type) {
        return new Mat(n_Mat(width, height, type));
    }

    public static Mat ofSize(double width, double height, int type, double... scalar) {
        double[] s = scalar4(scalar);
        return new Mat(n_Mat(width, height, type, s[0], s[1], s[2], s[3]));
    }

    /** Takes ownership of a matrix handle returned by a native; closing frees it. */
    public static Mat adopt(long handle) {
        if (handle == 0) throw new IllegalArgumentException("no matrix");
        return new Mat(handle);
    }

    public static Mat zeros(int rows, int cols, int type) {
        return new Mat(n_zeros(rows, cols, type));
    }

    public static Mat zerosOfSize(double width, double height, int type) {
        return new Mat(n_zeros(width, height, type));
    }

    public static Mat ones(int rows, int cols, int type) {
        return new Mat(n_ones(rows, cols, type));
    }

    public static Mat onesOfSize(double width, double height, int type) {
        return new Mat(n_ones(width, height, type));
    }

    public static Mat eye(int rows, int cols, int type) {
        return new Mat(n_eye(rows, cols, type));
    }

    public static Mat eyeOfSize(double width, double height, int type) {
        return new Mat(n_eye(width, height, type));
    }

    /** A square matrix with the elements of the column vector {@code d} on its diagonal. */
    public static Mat diag(Mat d) {
        return new Mat(n_diag(d.handle()));
    }

    /** The native address of the matrix, as the strip-analysis natives take it. */
    public long handle() {
        if (handle == 0) throw new IllegalStateException("matrix is closed");
        return handle;
    }

    @Override
    public void close() {
        if (handle != 0) {
            n_delete(handle);
            handle = 0;
        }
    }

    // Header

    public int rows() { return n_rows(handle()); }
    public int cols() { return n_cols(handle()); }
    public int type() { return n_type(handle()); }
    public int depth() { return n_depth(handle()); }
    public int channels() { return n_channels(handle()); }
    public int dims() { return n_dims(handle()); }
    public boolean empty() { return n_empty(handle()); }
    public long total() { return n_total(handle()); }
    public long elemSize() { return n_elemSize(handle()); }
    public long elemSize1() { return n_elemSize1(handle()); }
    public long step1() { return n_step1(handle()); }
    public long step1(int dimension) { return n_step1(handle(), dimension); }
    public boolean isContinuous() { return n_isContinuous(handle()); }
    public boolean isSubmatrix() { return n_isSubmatrix(handle()); }
    public long dataAddr() { return n_dataAddr(handle()); }

    /** Width (columns) and height (rows). */
    public double[] size() { return n_size(handle()); }

    /** Number of elements of a vector of {@code elementChannels} channels, or -1. */
    public int checkVector(int elementChannels, int depth, boolean requireContinuous) {
        return n_checkVector(handle(), elementChannels, depth, requireContinuous);
    }

    public int checkVector(int elementChannels, int depth) { return n_checkVector(handle(), elementChannels, depth); }
    public int checkVector(int elementChannels) { return n_checkVector(handle(), elementChannels); }

    /** Size of the parent matrix ({@code wholeSize}: width, height) and this view's offset (x, y). */
    public void locateROI(double[] wholeSize, double[] offset) {
        locateROI_0(handle(), wholeSize, offset);
    }

    // Views sharing the elements

    public Mat row(int y) { return new Mat(n_row(handle(), y)); }
    public Mat col(int x) { return new Mat(n_col(handle(), x)); }
    public Mat rowRange(int start, int end) { return new Mat(n_rowRange(handle(), start, end)); }
    public Mat colRange(int start, int end) { return new Mat(n_colRange(handle(), start, end)); }
    public Mat diag(int d) { return new Mat(n_diag(handle(), d)); }
    public Mat reshape(int channels, int rows) { return new Mat(n_reshape(handle(), channels, rows)); }
    public Mat reshape(int channels) { return new Mat(n_reshape(handle(), channels)); }

    /** Rows [rowStart, rowEnd) and columns [colStart, colEnd). */
    public Mat submat(int rowStart, int rowEnd, int colStart, int colEnd) {
        return new Mat(n_submat_rr(handle(), rowStart, rowEnd, colStart, colEnd));
    }

    /** The rectangle at (x, y) of {@code width} × {@code height}. */
    public Mat region(int x, int y, int width, int height) {
        return new Mat(n_submat(handle(), x, y, width, height));
    }

    /** Rows [rowStart, rowEnd) and columns [colStart, colEnd) of {@code source}. */
    public static Mat view(Mat source, int rowStart, int rowEnd, int colStart, int colEnd) {
        return new Mat(n_Mat(source.handle(), rowStart, rowEnd, colStart, colEnd));
    }

    public static Mat view(Mat source, int rowStart, int rowEnd) {
        return new Mat(n_Mat(source.handle(), rowStart, rowEnd));
    }

    /** Moves this view's edges outwards within its parent; returns a new view of the result. */
    public Mat adjustROI(int top, int bottom, int left, int right) {
        return new Mat(n_adjustROI(handle(), top, bottom, left, right));
    }

    // Operations

    public Mat clone() { return new Mat(n_clone(handle())); }
    public Mat t() { return new Mat(n_t(handle())); }
    public Mat inv() { return new Mat(n_inv(handle())); }
    public Mat inv(int method) { return new Mat(n_inv(handle(), method)); }
    public Mat cross(Mat other) { return new Mat(n_cross(handle(), other.handle())); }
    public double dot(Mat other) { return n_dot(handle(), other.handle()); }
    public Mat mul(Mat other) { return new Mat(n_mul(handle(), other.handle())); }
    public Mat mul(Mat other, double scale) { return new Mat(n_mul(handle(), other.handle(), scale)); }

    public void assignTo(Mat dst, int type) { n_assignTo(handle(), dst.handle(), type); }
    public void assignTo(Mat dst) { n_assignTo(handle(), dst.handle()); }
    public void copyTo(Mat dst) { n_copyTo(handle(), dst.handle()); }
    public void copyTo(Mat dst, Mat mask) { n_copyTo(handle(), dst.handle(), mask.handle()); }
    public void convertTo(Mat dst, int type, double alpha, double beta) { n_convertTo(handle(), dst.handle(), type, alpha, beta); }
    public void convertTo(Mat dst, int type, double alpha) { n_convertTo(handle(), dst.handle(), type, alpha); }
    public void convertTo(Mat dst, int type) { n_convertTo(handle(), dst.handle(), type); }
    public void create(int rows, int cols, int type) { n_create(handle(), rows, cols, type); }
    public void createOfSize(double width, double height, int type) { n_create(handle(), width, height, type); }
    public void pushBack(Mat rows) { n_push_back(handle(), rows.handle()); }
    public void release() { n_release(handle()); }

    /** Sets every element to {@code scalar}; returns a new header of this matrix. */
    public Mat setTo(double... scalar) {
        double[] s = scalar4(scalar);
        return new Mat(n_setTo(handle(), s[0], s[1], s[2], s[3]));
    }

    public Mat setTo(double[] scalar, Mat mask) {
        double[] s = scalar4(scalar);
        return new Mat(n_setTo(handle(), s[0], s[1], s[2], s[3], mask.handle()));
    }

    public Mat setTo(Mat value, Mat mask) { return new Mat(n_setTo(handle(), value.handle(), mask.handle())); }
    public Mat setTo(Mat value) { return new Mat(n_setTo(handle(), value.handle())); }

    // Elements. The copies start at (row, col), run on row by row and stop at the end of the
    // matrix or the array; they return the bytes copied, or 0 when the array type does not
    // fit the matrix's depth.

    public int put(int row, int col, byte... data) { return nPutB(handle(), row, col, data.length, data); }

    /** Puts {@code count} bytes of {@code data} from {@code offset} on. */
    public int put(int row, int col, byte[] data, int offset, int count) {
        return nPutBwOffset(handle(), row, col, count, offset, data);
    }

    public int put(int row, int col, short... data) { return nPutS(handle(), row, col, data.length, data); }
    public int put(int row, int col, int... data) { return nPutI(handle(), row, col, data.length, data); }
    public int put(int row, int col, float... data) { return nPutF(handle(), row, col, data.length, data); }

    /** Puts values of any depth, rounded and saturated; returns the values written. */
    public int put(int row, int col, double... data) { return nPutD(handle(), row, col, data.length, data); }

    public int get(int row, int col, byte[] data) { return nGetB(handle(), row, col, data.length, data); }
    public int get(int row, int col, short[] data) { return nGetS(handle(), row, col, data.length, data); }
    public int get(int row, int col, int[] data) { return nGetI(handle(), row, col, data.length, data); }
    public int get(int row, int col, float[] data) { return nGetF(handle(), row, col, data.length, data); }
    public int get(int row, int col, double[] data) { return nGetD(handle(), row, col, data.length, data); }

    /** The channels of one element as doubles, or null outside the matrix. */
    public double[] get(int row, int col) { return nGet(handle(), row, col); }

    /** The library's text form of the matrix. */
    public String dump() { return nDump(handle()); }

    @Override
    public String toString() {
        return handle == 0 ? "Mat [closed]" : "Mat [" + rows() + "*" + cols() + ", type " + type() + "]";
    }

    private static double[] scalar4(double[] values) {
        double[] s = new double[4];
        System.arraycopy(values, 0, s, 0, Math.min(values.length, 4));
        return s;
    }

    private static native long n_Mat();
    private static native long n_Mat(int rows, int cols, int type);
    private static native long n_Mat(int rows, int cols, int type, ByteBuffer data);
    private static native long n_Mat(double width, double height, int type);
    private static native long n_Mat(int rows, int cols, int type, double v0, double v1, double v2, double v3);
    private static native long n_Mat(double width, double height, int type, double v0, double v1, double v2, double v3);
    private static native long n_Mat(long source, int rowStart, int rowEnd, int colStart, int colEnd);
    private static native long n_Mat(long source, int rowStart, int rowEnd);
    private static native long n_adjustROI(long self, int top, int bottom, int left, int right);
    private static native void n_assignTo(long self, long dst, int type);
    private static native void n_assignTo(long self, long dst);
    private static native int n_channels(long self);
    private static native int n_checkVector(long self, int elementChannels, int depth, boolean requireContinuous);
    private static native int n_checkVector(long self, int elementChannels, int depth);
    private static native int n_checkVector(long self, int elementChannels);
    private static native long n_clone(long self);
    private static native long n_col(long self, int x);
    private static native long n_colRange(long self, int start, int end);
    private static native int n_dims(long self);
    private static native int n_cols(long self);
    private static native void n_convertTo(long self, long dst, int type, double alpha, double beta);
    private static native void n_convertTo(long self, long dst, int type, double alpha);
    private static native void n_convertTo(long self, long dst, int type);
    private static native void n_copyTo(long self, long dst);
    private static native void n_copyTo(long self, long dst, long mask);
    private static native void n_create(long self, int rows, int cols, int type);
    private static native void n_create(long self, double width, double height, int type);
    private static native long n_cross(long self, long other);
    private static native long n_dataAddr(long self);
    private static native int n_depth(long self);
    private static native long n_diag(long self, int d);
    private static native long n_diag(long vector);
    private static native double n_dot(long self, long other);
    private static native long n_elemSize(long self);
    private static native long n_elemSize1(long self);
    private static native boolean n_empty(long self);
    private static native long n_eye(int rows, int cols, int type);
    private static native long n_eye(double width, double height, int type);
    private static native long n_inv(long self, int method);
    private static native long n_inv(long self);
    private static native boolean n_isContinuous(long self);
    private static native boolean n_isSubmatrix(long self);
    private static native void locateROI_0(long self, double[] wholeSize, double[] offset);
    private static native long n_mul(long self, long other, double scale);
    private static native long n_mul(long self, long other);
    private static native long n_ones(int rows, int cols, int type);
    private static native long n_ones(double width, double height, int type);
    private static native void n_push_back(long self, long other);
    private static native void n_release(long self);
    private static native long n_reshape(long self, int channels, int rows);
    private static native long n_reshape(long self, int channels);
    private static native long n_row(long self, int y);
    private static native long n_rowRange(long self, int start, int end);
    private static native int n_rows(long self);
    private static native long n_setTo(long self, double v0, double v1, double v2, double v3);
    private static native long n_setTo(long self, double v0, double v1, double v2, double v3, long mask);
    private static native long n_setTo(long self, long value, long mask);
    private static native long n_setTo(long self, long value);
    private static native double[] n_size(long self);
    private static native long n_step1(long self, int dimension);
    private static native long n_step1(long self);
    private static native long n_submat_rr(long self, int rowStart, int rowEnd, int colStart, int colEnd);
    private static native long n_submat(long self, int x, int y, int width, int height);
    private static native long n_t(long self);
    private static native long n_total(long self);
    private static native int n_type(long self);
    private static native long n_zeros(int rows, int cols, int type);
    private static native long n_zeros(double width, double height, int type);
    private static native void n_delete(long self);
    private static native int nPutB(long self, int row, int col, int count, byte[] data);
    private static native int nPutBwOffset(long self, int row, int col, int count, int offset, byte[] data);
    private static native int nPutS(long self, int row, int col, int count, short[] data);
    private static native int nPutI(long self, int row, int col, int count, int[] data);
    private static native int nPutF(long self, int row, int col, int count, float[] data);
    private static native int nPutD(long self, int row, int col, int count, double[] data);
    private static native int nGetB(long self, int row, int col, int count, byte[] data);
    private static native int nGetS(long self, int row, int col, int count, short[] data);
    private static native int nGetI(long self, int row, int col, int count, int[] data);
    private static native int nGetF(long self, int row, int col, int count, float[] data);
    private static native int nGetD(long self, int row, int col, int count, double[] data);
    private static native double[] nGet(long self, int row, int col);
    private static native String nDump(long self);
}
