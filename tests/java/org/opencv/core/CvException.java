package org.opencv.core;

/** The exception class the binding raises for image-library errors, when the application ships it. */
public class CvException extends RuntimeException {
    private static final long serialVersionUID = 1L;

    public CvException(String message) {
        super(message);
    }
}
