package com.kavrel.testing;

import java.nio.ByteBuffer;

/** A bitmap as the host stand-in of the Android bitmap calls reads it: packed rows in a direct buffer. */
public final class HostBitmap {
    public static final int FORMAT_RGBA_8888 = 1;
    public static final int FORMAT_RGB_565 = 4;
    public static final int FORMAT_A_8 = 8;

    public int width;
    public int height;
    public int format;
    public ByteBuffer pixels;
    /** Raised by each lock, lowered by each unlock: 0 after every balanced native call. */
    public int lockCount;

    public HostBitmap(int width, int height, int format) {
        this.width = width;
        this.height = height;
        this.format = format;
        int bytesPerPixel = format == FORMAT_RGBA_8888 ? 4 : format == FORMAT_A_8 ? 1 : 2;
        this.pixels = ByteBuffer.allocateDirect(width * height * bytesPerPixel);
    }

    public byte[] bytes() {
        byte[] copy = new byte[pixels.capacity()];
        pixels.duplicate().clear().get(copy);
        return copy;
    }

    public void setBytes(byte[] data) {
        pixels.duplicate().clear().put(data);
    }
}
