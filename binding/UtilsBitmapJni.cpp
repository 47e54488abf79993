// Bitmap natives of com.kavrel.core.Utils.
#include <android/bitmap.h>
#include <android/log.h>
#include <jni.h>

#include <opencv2/core.hpp>

#include "analysis/core/ImageLibCompat.h"
#include "binding/BitmapConversion.h"
#include "binding/JavaExceptions.h"
#include "binding/MatHandle.h"

namespace {

// These names go into the exception text in place of the real file and function. The line numbers
// given to REQUIRE are literals too, so the text of a failed check does not change when code
// moves.
constexpr const char* SOURCE = "jni/utils_jni";
constexpr const char* TO_MAT = "Java_com_kavrel_core_Utils_nBitmapToMat2";
constexpr const char* TO_BITMAP = "Java_com_kavrel_core_Utils_nMatToBitmap2";

// Raises the library's assertion error with the condition's text, as the application's
// error reports have always named these checks.
#define REQUIRE(condition, function, line)                                                           \
  do {                                                                                               \
    if (!(condition)) throw cv::Exception(cv::Error::StsAssert, #condition, function, SOURCE, line); \
  } while (false)

// Both natives report failures the same way, under their short names.
template <typename Body>
void withBitmapHandlers(JNIEnv* env, jobject bitmap, const char* name, Body&& body) {
  // Runs the body and turns whatever it throws into a log entry and a Java exception, because a
  // C++ exception must not unwind into the Java runtime.
  try {
    body();
  } catch (const cv::Exception& e) {
    // Unlocked before throwJava, since most JNI calls are not allowed once a Java exception is
    // pending.
    AndroidBitmap_unlockPixels(env, bitmap);
    const std::string text = compat::describe(e);
    __android_log_print(ANDROID_LOG_ERROR, binding::UTILS_TAG, "%s caught cv::Exception: %s", name, text.c_str());
    binding::throwJava(env, true, text);
  } catch (...) {
    // The same order as above for anything that is not a library exception. No text is available,
    // so the message carries only the native's short name.
    AndroidBitmap_unlockPixels(env, bitmap);
    __android_log_print(ANDROID_LOG_ERROR, binding::UTILS_TAG, "%s caught unknown exception (...)", name);
    binding::throwJava(env, false, std::string("Unknown exception in JNI code {") + name + "}");
  }
}

}  // namespace

extern "C" JNIEXPORT void JNICALL Java_com_kavrel_core_Utils_nBitmapToMat2(JNIEnv* env, jclass, jobject bitmap,
                                                                           jlong dstHandle, jboolean unpremultiply) {
  // The body unlocks the bitmap itself on success and leaves that to the handlers when it throws.
  // A return added between lock and unlock would leave the bitmap locked.
  withBitmapHandlers(env, bitmap, "nBitmapToMat", [&] {
    AndroidBitmapInfo info;
    void* pixels = nullptr;
    cv::Mat& dst = *binding::matOf(dstHandle);
    REQUIRE(AndroidBitmap_getInfo(env, bitmap, &info) >= 0, TO_MAT, 59);
    // Other formats are refused before the lock, so the conversion sees only these two.
    REQUIRE(info.format == ANDROID_BITMAP_FORMAT_RGBA_8888 || info.format == ANDROID_BITMAP_FORMAT_RGB_565, TO_MAT, 61);
    REQUIRE(AndroidBitmap_lockPixels(env, bitmap, &pixels) >= 0, TO_MAT, 62);
    REQUIRE(pixels, TO_MAT, 63);
    const int width = static_cast<int>(info.width), height = static_cast<int>(info.height);
    // The matrix has four 8-bit channels for RGB_565 bitmaps as well. A matrix that already fits
    // keeps its storage, so others sharing it see the new pixels. An allocation failure here still
    // reaches the handlers, which unlock.
    dst.create(height, width, CV_8UC4);
    binding::pixelsToMat(binding::pixelView(width, height, info.format, pixels), info.format,
                         unpremultiply != JNI_FALSE, dst);
    AndroidBitmap_unlockPixels(env, bitmap);
  });
}

extern "C" JNIEXPORT void JNICALL Java_com_kavrel_core_Utils_nBitmapToMat(JNIEnv* env, jclass type, jobject bitmap,
                                                                          jlong dstHandle) {
  // Runs with unpremultiply off, and failures are reported exactly as for the longer form.
  Java_com_kavrel_core_Utils_nBitmapToMat2(env, type, bitmap, dstHandle, JNI_FALSE);
}

extern "C" JNIEXPORT void JNICALL Java_com_kavrel_core_Utils_nMatToBitmap2(JNIEnv* env, jclass, jlong srcHandle,
                                                                           jobject bitmap, jboolean premultiply) {
  // The format, size and type checks come before the lock, so a refused matrix leaves the bitmap's
  // pixels unchanged.
  withBitmapHandlers(env, bitmap, "nMatToBitmap", [&] {
    AndroidBitmapInfo info;
    void* pixels = nullptr;
    const cv::Mat& src = *binding::matOf(srcHandle);
    REQUIRE(AndroidBitmap_getInfo(env, bitmap, &info) >= 0, TO_BITMAP, 122);
    REQUIRE(info.format == ANDROID_BITMAP_FORMAT_RGBA_8888 || info.format == ANDROID_BITMAP_FORMAT_RGB_565, TO_BITMAP,
            124);
    // Nothing is resized: a bitmap 640 wide and 480 high needs 480 rows and 640 columns. A matrix
    // of more than two dimensions has -1 for both rows and cols, so dims is tested first.
    REQUIRE(src.dims == 2 && info.height == (uint32_t)src.rows && info.width == (uint32_t)src.cols, TO_BITMAP, 126);
    // One, three or four 8-bit channels are accepted; a float matrix has to be converted first.
    REQUIRE(src.type() == CV_8UC1 || src.type() == CV_8UC3 || src.type() == CV_8UC4, TO_BITMAP, 128);
    REQUIRE(AndroidBitmap_lockPixels(env, bitmap, &pixels) >= 0, TO_BITMAP, 129);
    REQUIRE(pixels, TO_BITMAP, 130);
    // The view is made after the lock because the pixel address is valid only until the unlock. It
    // must not be used after that.
    cv::Mat view = binding::pixelView(src.cols, src.rows, info.format, pixels);
    binding::matToPixels(src, info.format, premultiply != JNI_FALSE, view);
    AndroidBitmap_unlockPixels(env, bitmap);
  });
}

extern "C" JNIEXPORT void JNICALL Java_com_kavrel_core_Utils_nMatToBitmap(JNIEnv* env, jclass type, jlong srcHandle,
                                                                          jobject bitmap) {
  Java_com_kavrel_core_Utils_nMatToBitmap2(env, type, srcHandle, bitmap, JNI_FALSE);
}
