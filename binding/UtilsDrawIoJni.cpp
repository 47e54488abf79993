// Image-operation natives of com.kavrel.core.Utils: drawing and image files.
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include "analysis/core/ImageLibCompat.h"
#include "binding/NativeSupport.h"
#include "binding/Utf8Chars.h"

using binding::mat;

// The point is the bottom-left corner of the text, truncated to whole pixels, so 10.9 becomes 10.
// A null text draws nothing, because Utf8Chars reads it as empty.
UTILS_NATIVE(void, putText0)
(JNIEnv* env, jclass, jlong img, jstring text, jdouble x, jdouble y, jint fontFace, jdouble fontScale, jdouble c0,
 jdouble c1, jdouble c2, jdouble c3, jint thickness) {
  UTILS_CALL("putText", {
    const binding::Utf8Chars chars(env, text);
    cv::putText(mat(img), chars.get(), cv::Point(static_cast<int>(x), static_cast<int>(y)), fontFace, fontScale,
                cv::Scalar(c0, c1, c2, c3), thickness, cv::LINE_8, false);
  });
}

// A negative thickness fills the circle. The centre is truncated like the text position.
UTILS_NATIVE(void, circle0)
(JNIEnv* env, jclass, jlong img, jdouble x, jdouble y, jint radius, jdouble c0, jdouble c1, jdouble c2, jdouble c3,
 jint thickness) {
  UTILS_CALL("circle", {
    cv::circle(mat(img), cv::Point(static_cast<int>(x), static_cast<int>(y)), radius, cv::Scalar(c0, c1, c2, c3),
               thickness, cv::LINE_8, 0);
  });
}

// A file that cannot be read gives an empty matrix with a nonzero handle, so callers must test for
// emptiness too; 0 comes only after an exception.
UTILS_NATIVE(jlong, imread0)(JNIEnv* env, jclass, jstring path, jint flags) {
  return UTILS_GUARD("imread", jlong(0), {
    const binding::Utf8Chars file(env, path);
    return binding::newHandle(cv::imread(file.get(), compat::imreadFlags(flags)));
  });
}

// False covers both a write the library reports as failed and an exception. The path's extension
// selects the format.
UTILS_NATIVE(jboolean, imwrite0)(JNIEnv* env, jclass, jstring path, jlong img) {
  return UTILS_GUARD("imwrite", jboolean(JNI_FALSE), {
    const binding::Utf8Chars file(env, path);
    return cv::imwrite(file.get(), mat(img)) ? JNI_TRUE : JNI_FALSE;
  });
}
