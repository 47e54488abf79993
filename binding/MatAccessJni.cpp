// Natives of com.kavrel.core.Mat that read a matrix's header or compute a value from it.
#include <jni.h>

#include <opencv2/core.hpp>

#include "binding/JavaArrays.h"
#include "binding/NativeSupport.h"

using binding::guarded;
using binding::MAT_TAG;
using binding::matOf;

// Plain accessors: no exception can arise from reading a header.
MAT_NATIVE(jint, n_1channels)(JNIEnv*, jclass, jlong self) { return matOf(self)->channels(); }
MAT_NATIVE(jint, n_1dims)(JNIEnv*, jclass, jlong self) { return matOf(self)->dims; }
// Columns and rows both read -1 when the matrix has more than two dimensions.
MAT_NATIVE(jint, n_1cols)(JNIEnv*, jclass, jlong self) { return matOf(self)->cols; }
MAT_NATIVE(jint, n_1rows)(JNIEnv*, jclass, jlong self) { return matOf(self)->rows; }
MAT_NATIVE(jint, n_1depth)(JNIEnv*, jclass, jlong self) { return matOf(self)->depth(); }
// Packs depth and channels into one number: CV_8UC3 is 0 + (3 - 1) * 8 = 16.
MAT_NATIVE(jint, n_1type)(JNIEnv*, jclass, jlong self) { return matOf(self)->type(); }

// The address owns nothing: it goes stale once the matrix's data is released or reallocated.
MAT_NATIVE(jlong, n_1dataAddr)(JNIEnv*, jclass, jlong self) {
  return static_cast<jlong>(reinterpret_cast<intptr_t>(matOf(self)->data));
}

MAT_NATIVE(jlong, n_1elemSize)(JNIEnv*, jclass, jlong self) {
  const cv::Mat& m = *matOf(self);
  // A matrix with no dimensions has no last step to take an element size from, so it reports 0.
  return m.dims > 0 ? static_cast<jlong>(m.elemSize()) : 0;
}

// Covers one channel only: CV_16SC3 gives 2 here and 6 from n_1elemSize.
MAT_NATIVE(jlong, n_1elemSize1)(JNIEnv*, jclass, jlong self) { return static_cast<jlong>(matOf(self)->elemSize1()); }

MAT_NATIVE(jboolean, n_1isContinuous)(JNIEnv*, jclass, jlong self) {
  return matOf(self)->isContinuous() ? JNI_TRUE : JNI_FALSE;
}

MAT_NATIVE(jboolean, n_1isSubmatrix)(JNIEnv*, jclass, jlong self) {
  return matOf(self)->isSubmatrix() ? JNI_TRUE : JNI_FALSE;
}

MAT_NATIVE(jlong, n_1step1__JI)(JNIEnv*, jclass, jlong self, jint dimension) {
  return static_cast<jlong>(matOf(self)->step1(dimension));
}

MAT_NATIVE(jlong, n_1step1__J)(JNIEnv*, jclass, jlong self) { return static_cast<jlong>(matOf(self)->step1()); }

// checkVector answers -1 when the matrix does not fit, so a mismatch differs from the 0 returned
// with a pending exception. For two channels, a 10 x 1 CV_32FC2 matrix and a 10 x 2 CV_32FC1 one
// both give 10.
MAT_NATIVE(jint, n_1checkVector__JIIZ)
(JNIEnv* env, jclass, jlong self, jint elementChannels, jint depth, jboolean requireContinuous) {
  return guarded(env, MAT_TAG, "Mat::n_1checkVector__JIIZ()", jint(0),
                 [&] { return matOf(self)->checkVector(elementChannels, depth, requireContinuous != JNI_FALSE); });
}

MAT_NATIVE(jint, n_1checkVector__JII)(JNIEnv* env, jclass, jlong self, jint elementChannels, jint depth) {
  return guarded(env, MAT_TAG, "Mat::n_1checkVector__JII()", jint(0),
                 [&] { return matOf(self)->checkVector(elementChannels, depth); });
}

// Accepts any depth but, like the overload above, requires continuous data.
MAT_NATIVE(jint, n_1checkVector__JI)(JNIEnv* env, jclass, jlong self, jint elementChannels) {
  return guarded(env, MAT_TAG, "Mat::n_1checkVector__JI()", jint(0),
                 [&] { return matOf(self)->checkVector(elementChannels); });
}

// Products are summed over all channels. Matrices that differ in size or type raise an error,
// which becomes a Java exception and a result of 0.
MAT_NATIVE(jdouble, n_1dot)(JNIEnv* env, jclass, jlong self, jlong other) {
  return guarded(env, MAT_TAG, "Mat::n_1dot()", jdouble(0), [&] { return matOf(self)->dot(*matOf(other)); });
}

MAT_NATIVE(jboolean, n_1empty)(JNIEnv* env, jclass, jlong self) {
  // The cast matters: guarded() deduces its return type from this argument, and a bare JNI_FALSE
  // is an int.
  return guarded(env, MAT_TAG, "Mat::n_1empty()", jboolean(JNI_FALSE),
                 [&] { return matOf(self)->empty() ? JNI_TRUE : JNI_FALSE; });
}

MAT_NATIVE(jlong, n_1total)(JNIEnv* env, jclass, jlong self) {
  return guarded(env, MAT_TAG, "Mat::n_1total()", jlong(0), [&] { return static_cast<jlong>(matOf(self)->total()); });
}

MAT_NATIVE(jdoubleArray, n_1size)(JNIEnv* env, jclass, jlong self) {
  return guarded(env, MAT_TAG, "Mat::n_1size()", jdoubleArray(nullptr), [&] {
    // Width comes first: 480 rows by 640 columns give {640, 480}.
    const cv::Size size = matOf(self)->size();
    const jdouble values[2] = {static_cast<jdouble>(size.width), static_cast<jdouble>(size.height)};
    return binding::newDoubleArray(env, values, 2);
  });
}

MAT_NATIVE(void, locateROI_10)(JNIEnv* env, jclass, jlong self, jdoubleArray wholeSize, jdoubleArray offset) {
  guarded(env, MAT_TAG, "core::locateROI_10()", [&] {
    cv::Size whole;
    cv::Point at;
    // For a part cut at row 10, column 20 of a matrix with 100 rows and 200 columns, the whole
    // size is {200, 100} and the offset {20, 10}.
    matOf(self)->locateROI(whole, at);
    const jdouble wholeValues[2] = {static_cast<jdouble>(whole.width), static_cast<jdouble>(whole.height)};
    const jdouble offsetValues[2] = {static_cast<jdouble>(at.x), static_cast<jdouble>(at.y)};
    // A region store into an array shorter than 2 raises the Java index error instead.
    env->SetDoubleArrayRegion(wholeSize, 0, 2, wholeValues);
    if (!env->ExceptionCheck()) env->SetDoubleArrayRegion(offset, 0, 2, offsetValues);
  });
}
