// Natives of com.kavrel.core.Mat that copy elements between a matrix and Java arrays.
#include <jni.h>

#include <opencv2/core.hpp>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "binding/ElementCopy.h"
#include "binding/JavaArrays.h"
#include "binding/NativeSupport.h"

using binding::CopyDirection;
using binding::guarded;
using binding::MAT_TAG;
using binding::matOf;

namespace {

// Copies between the Java array (from element `offset` on) and the matrix from (row, col) on.
// The count is taken as the caller's, but never past the end of the array or the matrix.
jint copyWithArray(JNIEnv* env, jlong self, jint row, jint col, jint count, jint offset, jarray array,
                   size_t elementSize, std::initializer_list<int> depths, CopyDirection direction) {
  cv::Mat* m = matOf(self);
  // A missing matrix or array, a start outside the matrix or a depth not listed yields 0 without a
  // Java exception.
  if (!binding::acceptsElementCopy(m, row, col, depths) || !array) return 0;
  const jint length = env->GetArrayLength(array);
  // The offset is clamped first so that length - offset cannot go negative. With 10 array
  // elements, offset 8 and count 5 come out as 8 and 2.
  offset = std::clamp(offset, 0, length);
  count = std::clamp(count, 0, length - offset);
  // Until the release below, this thread must make no other JNI calls and must not block;
  // copyElements only copies memory.
  auto* values = static_cast<uchar*>(env->GetPrimitiveArrayCritical(array, nullptr));
  if (!values) return 0;
  const size_t bytes = binding::copyElements(*m, row, col, values + static_cast<size_t>(offset) * elementSize,
                                             static_cast<size_t>(count) * elementSize, direction);
  // JNI_ABORT skips the write-back, since the array was only read; 0 commits the values copied out
  // of the matrix.
  env->ReleasePrimitiveArrayCritical(array, values, direction == CopyDirection::IntoMatrix ? JNI_ABORT : 0);
  // The result counts bytes, not elements: 5 shorts give 10.
  return static_cast<jint>(bytes);
}

// Signed and unsigned depths share one Java type because the bits are copied unchanged: byte -1
// lands in a CV_8U matrix as 255.
const std::initializer_list<int> BYTE_DEPTHS = {CV_8U, CV_8S};
const std::initializer_list<int> SHORT_DEPTHS = {CV_16U, CV_16S};
const std::initializer_list<int> INT_DEPTHS = {CV_32S};
const std::initializer_list<int> FLOAT_DEPTHS = {CV_32F};
const std::initializer_list<int> DOUBLE_DEPTHS = {CV_64F};

}  // namespace

// Picks up env, self, row, col, count and values by name from the native that uses it, so those
// parameter names must stay. `elementType` must match the Java array, because its size turns
// counts into bytes.
#define ELEMENT_COPY(label, offset, elementType, depths, direction)                               \
  guarded(env, MAT_TAG, label, jint(0), [&] {                                                     \
    return copyWithArray(env, self, row, col, count, offset, values, sizeof(elementType), depths, \
                         CopyDirection::direction);                                               \
  })

MAT_NATIVE(jint, nPutB)(JNIEnv* env, jclass, jlong self, jint row, jint col, jint count, jbyteArray values) {
  return ELEMENT_COPY("Mat::nPutB()", 0, jbyte, BYTE_DEPTHS, IntoMatrix);
}

// `offset` skips elements of the Java array; the position in the matrix is still (row, col).
MAT_NATIVE(jint, nPutBwOffset)
(JNIEnv* env, jclass, jlong self, jint row, jint col, jint count, jint offset, jbyteArray values) {
  return ELEMENT_COPY("Mat::nPutB()", offset, jbyte, BYTE_DEPTHS, IntoMatrix);
}

MAT_NATIVE(jint, nPutS)(JNIEnv* env, jclass, jlong self, jint row, jint col, jint count, jshortArray values) {
  return ELEMENT_COPY("Mat::nPutS()", 0, jshort, SHORT_DEPTHS, IntoMatrix);
}

// `count` is in channel values, not matrix elements: one CV_32SC3 element takes 3 ints.
MAT_NATIVE(jint, nPutI)(JNIEnv* env, jclass, jlong self, jint row, jint col, jint count, jintArray values) {
  return ELEMENT_COPY("Mat::nPutI()", 0, jint, INT_DEPTHS, IntoMatrix);
}

MAT_NATIVE(jint, nPutF)(JNIEnv* env, jclass, jlong self, jint row, jint col, jint count, jfloatArray values) {
  return ELEMENT_COPY("Mat::nPutF()", 0, jfloat, FLOAT_DEPTHS, IntoMatrix);
}

// Array elements beyond the copied ones keep their values.
MAT_NATIVE(jint, nGetB)(JNIEnv* env, jclass, jlong self, jint row, jint col, jint count, jbyteArray values) {
  return ELEMENT_COPY("Mat::nGetB()", 0, jbyte, BYTE_DEPTHS, OutOfMatrix);
}

MAT_NATIVE(jint, nGetS)(JNIEnv* env, jclass, jlong self, jint row, jint col, jint count, jshortArray values) {
  return ELEMENT_COPY("Mat::nGetS()", 0, jshort, SHORT_DEPTHS, OutOfMatrix);
}

MAT_NATIVE(jint, nGetI)(JNIEnv* env, jclass, jlong self, jint row, jint col, jint count, jintArray values) {
  return ELEMENT_COPY("Mat::nGetI()", 0, jint, INT_DEPTHS, OutOfMatrix);
}

MAT_NATIVE(jint, nGetF)(JNIEnv* env, jclass, jlong self, jint row, jint col, jint count, jfloatArray values) {
  return ELEMENT_COPY("Mat::nGetF()", 0, jfloat, FLOAT_DEPTHS, OutOfMatrix);
}

// Reads CV_64F only and returns bytes, while nPutD below converts to the matrix's depth and
// returns the number of values: three doubles count as 24 here and as 3 there.
MAT_NATIVE(jint, nGetD)(JNIEnv* env, jclass, jlong self, jint row, jint col, jint count, jdoubleArray values) {
  return ELEMENT_COPY("Mat::nGetD()", 0, jdouble, DOUBLE_DEPTHS, OutOfMatrix);
}

MAT_NATIVE(jint, nPutD)(JNIEnv* env, jclass, jlong self, jint row, jint col, jint count, jdoubleArray values) {
  return guarded(env, MAT_TAG, "Mat::nPutD()", jint(0), [&]() -> jint {
    cv::Mat* m = matOf(self);
    if (!m || !m->data || !binding::startsInside(*m, row, col) || !values) return 0;
    // A negative count passes through here; putDoubles raises it to 0.
    count = std::min(count, env->GetArrayLength(values));
    auto* array = static_cast<jdouble*>(env->GetPrimitiveArrayCritical(values, nullptr));
    if (!array) return 0;
    const int written = binding::putDoubles(*m, row, col, array, count);
    env->ReleasePrimitiveArrayCritical(values, array, 0);
    return written;
  });
}

// Gives one Java double per channel, so a CV_8UC3 element yields three. A position outside the
// matrix returns null without a Java exception.
MAT_NATIVE(jdoubleArray, nGet)(JNIEnv* env, jclass, jlong self, jint row, jint col) {
  return guarded(env, MAT_TAG, "Mat::nGet()", jdoubleArray(nullptr), [&]() -> jdoubleArray {
    const cv::Mat* m = matOf(self);
    if (!m || !binding::startsInside(*m, row, col)) return nullptr;
    std::vector<jdouble> channels(static_cast<size_t>(m->channels()));
    binding::elementAsDoubles(*m, row, col, channels.data());
    return binding::newDoubleArray(env, channels.data(), static_cast<jsize>(channels.size()));
  });
}

MAT_NATIVE(jstring, nDump)(JNIEnv* env, jclass, jlong self) {
  return guarded(env, MAT_TAG, "Mat::nDump()", jstring(nullptr), [&] {
    std::string text;
    cv::Ptr<cv::Formatted> pieces = cv::format(*matOf(self), cv::Formatter::FMT_DEFAULT);
    // The formatter hands out the text piece by piece until it returns null; each piece is
    // appended before the next is asked for, so no earlier pointer has to stay valid.
    for (const char* piece = pieces->next(); piece; piece = pieces->next()) text += piece;
    return env->NewStringUTF(text.c_str());
  });
}
