// Image-operation natives of com.kavrel.core.Utils: conversions, filters, channels.
#include <opencv2/imgproc.hpp>

#include <vector>

#include "analysis/core/ImageLibCompat.h"
#include "binding/NativeSupport.h"

using binding::mat;

// Returns the row count of the source, not of the result, read after the conversion; -1 means it
// failed. If both handles name the same matrix, it is the converted matrix's count.
UTILS_NATIVE(jint, convertColor0)(JNIEnv* env, jclass, jlong src, jlong dst, jint code, jint dstCn) {
  return UTILS_GUARD("cvtColor0", jint(-1), {
    compat::cvtColor(mat(src), mat(dst), code, dstCn);
    return jint(mat(src).rows);
  });
}

// As convertColor0, with the number of result channels left to the default of compat::cvtColor.
UTILS_NATIVE(jint, convertColor1)(JNIEnv* env, jclass, jlong src, jlong dst, jint code) {
  return UTILS_GUARD("cvtColor1", jint(-1), {
    compat::cvtColor(mat(src), mat(dst), code);
    return jint(mat(src).rows);
  });
}

// Stores |value * alpha + beta| saturated to 8 bits: -100 with alpha 2 and beta 50 gives -150,
// stored as 150.
UTILS_NATIVE(void, convertScaleAbs0)(JNIEnv* env, jclass, jlong src, jlong dst, jdouble alpha, jdouble beta) {
  UTILS_CALL("convertScaleAbs", { cv::convertScaleAbs(mat(src), mat(dst), alpha, beta); });
}

// A flipCode of 0 turns the image upside down, a positive one mirrors left to right, a negative
// one does both.
UTILS_NATIVE(void, flip0)(JNIEnv* env, jclass, jlong src, jlong dst, jint flipCode) {
  UTILS_CALL("flip", { cv::flip(mat(src), mat(dst), flipCode); });
}

UTILS_NATIVE(void, transpose0)(JNIEnv* env, jclass, jlong src, jlong dst) {
  UTILS_CALL("transpose", { cv::transpose(mat(src), mat(dst)); });
}

// The empty size makes the library halve each side, rounding up: 641 x 481 becomes 321 x 241.
UTILS_NATIVE(void, pyrDown0)(JNIEnv* env, jclass, jlong src, jlong dst) {
  UTILS_CALL("pyrDown", { cv::pyrDown(mat(src), mat(dst), cv::Size(), cv::BORDER_DEFAULT); });
}

// Doubles each side, so 321 x 241 becomes 642 x 482. An odd-sized image put through pyrDown0 and
// back therefore does not regain its size.
UTILS_NATIVE(void, pyrUp0)(JNIEnv* env, jclass, jlong src, jlong dst) {
  UTILS_CALL("pyrUp", { cv::pyrUp(mat(src), mat(dst), cv::Size(), cv::BORDER_DEFAULT); });
}

// ksize must be odd; the library throws for an even one.
UTILS_NATIVE(void, medianBlur0)(JNIEnv* env, jclass, jlong src, jlong dst, jint ksize) {
  UTILS_CALL("medianBlur", { cv::medianBlur(mat(src), mat(dst), ksize); });
}

// Both bounds are inclusive. An element becomes 255 in dst when each of its channels lies within
// its own bounds, otherwise 0. Note that dst comes last here.
UTILS_NATIVE(void, inRange0)
(JNIEnv* env, jclass, jlong src, jdouble l0, jdouble l1, jdouble l2, jdouble l3, jdouble u0, jdouble u1, jdouble u2,
 jdouble u3, jlong dst) {
  UTILS_CALL("inRange", { cv::inRange(mat(src), cv::Scalar(l0, l1, l2, l3), cv::Scalar(u0, u1, u2, u3), mat(dst)); });
}

// The anchor (-1, -1) is the centre of the element. The sizes are truncated, so 3.9 gives 3.
UTILS_NATIVE(jlong, getStructuringElement0)(JNIEnv* env, jclass, jint shape, jdouble width, jdouble height) {
  return UTILS_GUARD("getStructuringElement", jlong(0), {
    const cv::Size size(static_cast<int>(width), static_cast<int>(height));
    return binding::newHandle(cv::getStructuringElement(shape, size, cv::Point(-1, -1)));
  });
}

// Runs once with the kernel centred. The default border value keeps pixels outside the image from
// affecting the minimum. An empty kernel matrix means a 3 x 3 square, but the handle itself must
// not be 0.
UTILS_NATIVE(void, erode0)(JNIEnv* env, jclass, jlong src, jlong dst, jlong kernel) {
  UTILS_CALL("erode", {
    cv::erode(mat(src), mat(dst), mat(kernel), cv::Point(-1, -1), 1, cv::BORDER_CONSTANT,
              cv::morphologyDefaultBorderValue());
  });
}

// The same fixed settings as erode0, taking the maximum under the kernel instead.
UTILS_NATIVE(void, dilate0)(JNIEnv* env, jclass, jlong src, jlong dst, jlong kernel) {
  UTILS_CALL("dilate", {
    cv::dilate(mat(src), mat(dst), mat(kernel), cv::Point(-1, -1), 1, cv::BORDER_CONSTANT,
               cv::morphologyDefaultBorderValue());
  });
}

// The handles follow channel order, and each names a separate matrix that the Java side must
// delete.
UTILS_NATIVE(jlongArray, split0)(JNIEnv* env, jclass, jlong src) {
  return UTILS_GUARD("split", jlongArray(nullptr), {
    std::vector<cv::Mat> channels;
    cv::split(mat(src), channels);
    std::vector<jlong> handles;
    handles.reserve(channels.size());
    for (const cv::Mat& channel : channels) handles.push_back(binding::newHandle(channel.clone()));
    jlongArray result = env->NewLongArray(static_cast<jsize>(handles.size()));
    if (result) env->SetLongArrayRegion(result, 0, static_cast<jsize>(handles.size()), handles.data());
    return result;
  });
}

// Only headers are collected, so no pixels are copied before the merge. They also keep an input's
// data alive when dst names that same matrix. The channels must agree in size and depth, and their
// order in the array is their order in the result.
UTILS_NATIVE(void, merge0)(JNIEnv* env, jclass, jlongArray handles, jlong dst) {
  UTILS_CALL("merge", {
    std::vector<jlong> values(static_cast<size_t>(env->GetArrayLength(handles)));
    env->GetLongArrayRegion(handles, 0, static_cast<jsize>(values.size()), values.data());
    // The whole 64-bit handle names the matrix.
    std::vector<cv::Mat> channels;
    channels.reserve(values.size());
    for (jlong handle : values) channels.push_back(mat(handle));
    cv::merge(channels, mat(dst));
  });
}
