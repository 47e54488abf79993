// Natives of com.kavrel.core.Mat that create matrices or change them through the library.
#include <jni.h>

#include <opencv2/core.hpp>

#include "binding/NativeSupport.h"

using binding::guarded;
using binding::MAT_TAG;
using binding::matOf;
using binding::newHandle;

// A native that returns a new handle, or 0 after the exception translation.
#define NEW_HANDLE(name, expression) \
  guarded(env, MAT_TAG, "Mat::" #name "()", jlong(0), [&] { return newHandle(expression); })
// Void counterpart of NEW_HANDLE, with no failure value to return. The label is built from the
// name, so n_1release is reported as "Mat::n_1release()". Both macros use a variable called env,
// so a native that uses them must give its JNIEnv parameter that name.
#define MAT_CALL(name, statement) guarded(env, MAT_TAG, "Mat::" #name "()", [&] { statement; })

namespace {

// Truncates toward zero, so 640.9 by 480.2 becomes 640 by 480. cv::Size takes the width first,
// while the natives taking ints pass rows first. A value outside the range of int has no defined
// result.
cv::Size sizeOf(jdouble width, jdouble height) { return cv::Size(static_cast<int>(width), static_cast<int>(height)); }

cv::Scalar scalarOf(jdouble v0, jdouble v1, jdouble v2, jdouble v3) { return cv::Scalar(v0, v1, v2, v3); }

}  // namespace

// Even an empty matrix gets its own heap object, so the handle is not 0 and has to be given to
// n_1delete.
MAT_NATIVE(jlong, n_1Mat__)(JNIEnv*, jclass) { return newHandle(cv::Mat()); }

// The name follows JNI mangling: _1 stands for an underscore and the letters after the double
// underscore are the argument types, here three ints. Changing the parameters means changing the
// name too. The elements are left uninitialised.
MAT_NATIVE(jlong, n_1Mat__III)(JNIEnv* env, jclass, jint rows, jint cols, jint type) {
  return NEW_HANDLE(n_1Mat__III, cv::Mat(rows, cols, type));
}

MAT_NATIVE(jlong, n_1Mat__IIILjava_nio_ByteBuffer_2)
(JNIEnv* env, jclass, jint rows, jint cols, jint type, jobject buffer) {
  return guarded(env, MAT_TAG, "Mat::n_1Mat__IIILByteBuffer()", jlong(0), [&] {
    // JNI gives a null address and a capacity of -1 for a buffer that is not direct.
    void* data = env->GetDirectBufferAddress(buffer);
    const jlong capacity = env->GetDirectBufferCapacity(buffer);
    // A header over a buffer that is not direct, or smaller than the matrix, would read and
    // write memory the buffer does not own.
    const double needed = static_cast<double>(rows) * cols * CV_ELEM_SIZE(type);
    // The size is computed in double because the product can exceed an int: 50000 x 50000 with
    // 4-byte elements needs 10,000,000,000 bytes. A 480 x 640 matrix of three 8-bit channels needs
    // 921,600. The signs are tested separately, since two negative dimensions would give a
    // positive product.
    if (!data || rows < 0 || cols < 0 || needed > static_cast<double>(capacity))
      throw cv::Exception(cv::Error::StsBadArg, "the buffer is not direct or too small for the matrix",
                          "n_1Mat__IIILByteBuffer", "binding/MatJni.cpp", __LINE__);
    // The matrix only points at the buffer's memory and neither copies nor frees it. No reference
    // to the buffer is kept here, so the Java side has to keep it alive as long as any matrix uses
    // these elements.
    return newHandle(cv::Mat(rows, cols, type, data));
  });
}

MAT_NATIVE(jlong, n_1Mat__DDI)(JNIEnv* env, jclass, jdouble width, jdouble height, jint type) {
  return NEW_HANDLE(n_1Mat__DDI, cv::Mat(sizeOf(width, height), type));
}

MAT_NATIVE(jlong, n_1Mat__IIIDDDD)
(JNIEnv* env, jclass, jint rows, jint cols, jint type, jdouble v0, jdouble v1, jdouble v2, jdouble v3) {
  return NEW_HANDLE(n_1Mat__IIIDDDD, cv::Mat(rows, cols, type, scalarOf(v0, v1, v2, v3)));
}

MAT_NATIVE(jlong, n_1Mat__DDIDDDD)
(JNIEnv* env, jclass, jdouble width, jdouble height, jint type, jdouble v0, jdouble v1, jdouble v2, jdouble v3) {
  return NEW_HANDLE(n_1Mat__DDIDDDD, cv::Mat(sizeOf(width, height), type, scalarOf(v0, v1, v2, v3)));
}

MAT_NATIVE(jlong, n_1Mat__JIIII)
(JNIEnv* env, jclass, jlong source, jint rowStart, jint rowEnd, jint colStart, jint colEnd) {
  // Ranges exclude their end, so rows 2 to 5 are rows 2, 3 and 4. The result shares the source's
  // elements: writes show in both, and the data outlives deletion of the source's handle when the
  // source owns it by reference count.
  return NEW_HANDLE(n_1Mat__JIIII, cv::Mat(*matOf(source), cv::Range(rowStart, rowEnd), cv::Range(colStart, colEnd)));
}

MAT_NATIVE(jlong, n_1Mat__JII)(JNIEnv* env, jclass, jlong source, jint rowStart, jint rowEnd) {
  return NEW_HANDLE(n_1Mat__JII, cv::Mat(*matOf(source), cv::Range(rowStart, rowEnd)));
}

MAT_NATIVE(jlong, n_1adjustROI)
(JNIEnv* env, jclass, jlong self, jint top, jint bottom, jint left, jint right) {
  // The library moves the borders of self itself and returns a reference to it. The new handle is
  // a second header with the adjusted borders. Positive amounts grow outward: top 1 on a view
  // starting at row 3 of its parent makes it start at row 2.
  return NEW_HANDLE(n_1adjustROI, matOf(self)->adjustROI(top, bottom, left, right));
}

MAT_NATIVE(void, n_1assignTo__JJI)(JNIEnv* env, jclass, jlong self, jlong dst, jint type) {
  MAT_CALL(n_1assignTo__JJI, matOf(self)->assignTo(*matOf(dst), type));
}

MAT_NATIVE(void, n_1assignTo__JJ)(JNIEnv* env, jclass, jlong self, jlong dst) {
  // Without a type the library assigns the header, so dst then shares the elements of self instead
  // of receiving converted ones.
  MAT_CALL(n_1assignTo__JJ, matOf(self)->assignTo(*matOf(dst)));
}

// The one copy of self here that is independent of it: later writes to either matrix do not reach
// the other.
MAT_NATIVE(jlong, n_1clone)(JNIEnv* env, jclass, jlong self) { return NEW_HANDLE(n_1clone, matOf(self)->clone()); }

MAT_NATIVE(jlong, n_1col)(JNIEnv* env, jclass, jlong self, jint col) {
  return NEW_HANDLE(n_1col, matOf(self)->col(col));
}

MAT_NATIVE(jlong, n_1colRange)(JNIEnv* env, jclass, jlong self, jint start, jint end) {
  return NEW_HANDLE(n_1colRange, matOf(self)->colRange(start, end));
}

MAT_NATIVE(void, n_1convertTo__JJIDD)
(JNIEnv* env, jclass, jlong self, jlong dst, jint type, jdouble alpha, jdouble beta) {
  // Each element becomes value * alpha + beta, saturated to the target type: 200 * 1.5 + 10 is
  // 310, stored as 255 in an 8-bit matrix. A negative type keeps the depth of self.
  MAT_CALL(n_1convertTo__JJIDD, matOf(self)->convertTo(*matOf(dst), type, alpha, beta));
}

MAT_NATIVE(void, n_1convertTo__JJID)(JNIEnv* env, jclass, jlong self, jlong dst, jint type, jdouble alpha) {
  MAT_CALL(n_1convertTo__JJID, matOf(self)->convertTo(*matOf(dst), type, alpha));
}

MAT_NATIVE(void, n_1convertTo__JJI)(JNIEnv* env, jclass, jlong self, jlong dst, jint type) {
  MAT_CALL(n_1convertTo__JJI, matOf(self)->convertTo(*matOf(dst), type));
}

MAT_NATIVE(void, n_1copyTo__JJ)(JNIEnv* env, jclass, jlong self, jlong dst) {
  MAT_CALL(n_1copyTo__JJ, matOf(self)->copyTo(*matOf(dst)));
}

MAT_NATIVE(void, n_1copyTo__JJJ)(JNIEnv* env, jclass, jlong self, jlong dst, jlong mask) {
  // Only elements whose mask is nonzero are copied. If dst has to be reallocated it is zeroed
  // first, otherwise its other elements keep their values.
  MAT_CALL(n_1copyTo__JJJ, matOf(self)->copyTo(*matOf(dst), *matOf(mask)));
}

MAT_NATIVE(void, n_1create__JIII)(JNIEnv* env, jclass, jlong self, jint rows, jint cols, jint type) {
  // Does nothing when size and type already match. Otherwise self gets new storage, and matrices
  // that shared the old elements keep them and no longer follow self.
  MAT_CALL(n_1create__JIII, matOf(self)->create(rows, cols, type));
}

MAT_NATIVE(void, n_1create__JDDI)(JNIEnv* env, jclass, jlong self, jdouble width, jdouble height, jint type) {
  MAT_CALL(n_1create__JDDI, matOf(self)->create(sizeOf(width, height), type));
}

MAT_NATIVE(jlong, n_1cross)(JNIEnv* env, jclass, jlong self, jlong other) {
  return NEW_HANDLE(n_1cross, matOf(self)->cross(*matOf(other)));
}

MAT_NATIVE(jlong, n_1diag__JI)(JNIEnv* env, jclass, jlong self, jint d) {
  // A view on the elements of self, where d 0 is the main diagonal and d 1 starts at row 0, column
  // 1.
  return NEW_HANDLE(n_1diag__JI, matOf(self)->diag(d));
}

MAT_NATIVE(jlong, n_1diag__J)(JNIEnv* env, jclass, jlong vector) {
  // The static overload goes the other way: it builds a new square matrix with the vector on its
  // diagonal.
  return NEW_HANDLE(n_1diag__J, cv::Mat::diag(*matOf(vector)));
}

MAT_NATIVE(jlong, n_1eye__III)(JNIEnv* env, jclass, jint rows, jint cols, jint type) {
  // The library returns an unevaluated expression, and constructing a cv::Mat from it computes the
  // elements before the handle is made. The same holds for inv, mul, ones, t and zeros.
  return NEW_HANDLE(n_1eye__III, cv::Mat(cv::Mat::eye(rows, cols, type)));
}

MAT_NATIVE(jlong, n_1eye__DDI)(JNIEnv* env, jclass, jdouble width, jdouble height, jint type) {
  return NEW_HANDLE(n_1eye__DDI, cv::Mat(cv::Mat::eye(sizeOf(width, height), type)));
}

MAT_NATIVE(jlong, n_1inv__JI)(JNIEnv* env, jclass, jlong self, jint method) {
  return NEW_HANDLE(n_1inv__JI, cv::Mat(matOf(self)->inv(method)));
}

MAT_NATIVE(jlong, n_1inv__J)(JNIEnv* env, jclass, jlong self) {
  // A singular matrix raises no exception with this method; the result is filled with zeros.
  return NEW_HANDLE(n_1inv__J, cv::Mat(matOf(self)->inv(cv::DECOMP_LU)));
}

MAT_NATIVE(jlong, n_1mul__JJD)(JNIEnv* env, jclass, jlong self, jlong other, jdouble scale) {
  // Multiplies element by element, not as a matrix product. For 8-bit elements 20 * 20 saturates
  // to 255, while a scale of 0.5 gives 200.
  return NEW_HANDLE(n_1mul__JJD, cv::Mat(matOf(self)->mul(*matOf(other), scale)));
}

MAT_NATIVE(jlong, n_1mul__JJ)(JNIEnv* env, jclass, jlong self, jlong other) {
  return NEW_HANDLE(n_1mul__JJ, cv::Mat(matOf(self)->mul(*matOf(other))));
}

MAT_NATIVE(jlong, n_1ones__III)(JNIEnv* env, jclass, jint rows, jint cols, jint type) {
  return NEW_HANDLE(n_1ones__III, cv::Mat(cv::Mat::ones(rows, cols, type)));
}

MAT_NATIVE(jlong, n_1ones__DDI)(JNIEnv* env, jclass, jdouble width, jdouble height, jint type) {
  return NEW_HANDLE(n_1ones__DDI, cv::Mat(cv::Mat::ones(sizeOf(width, height), type)));
}

MAT_NATIVE(void, n_1push_1back)(JNIEnv* env, jclass, jlong self, jlong other) {
  // Appends the rows of other, which must match self in type and column count. Growing may move
  // self to new storage, after which earlier views still refer to the old one.
  MAT_CALL(n_1push_1back, matOf(self)->push_back(*matOf(other)));
}

// Empties the matrix but keeps the heap object, so the handle stays usable and still needs
// n_1delete.
MAT_NATIVE(void, n_1release)(JNIEnv* env, jclass, jlong self) { MAT_CALL(n_1release, matOf(self)->release()); }

MAT_NATIVE(jlong, n_1reshape__JII)(JNIEnv* env, jclass, jlong self, jint channels, jint rows) {
  // Reinterprets the same elements without copying. Rows 0 keeps the row count: 4 x 6 with one
  // channel and channels 3 becomes 4 x 2.
  return NEW_HANDLE(n_1reshape__JII, matOf(self)->reshape(channels, rows));
}

MAT_NATIVE(jlong, n_1reshape__JI)(JNIEnv* env, jclass, jlong self, jint channels) {
  return NEW_HANDLE(n_1reshape__JI, matOf(self)->reshape(channels));
}

MAT_NATIVE(jlong, n_1row)(JNIEnv* env, jclass, jlong self, jint row) {
  return NEW_HANDLE(n_1row, matOf(self)->row(row));
}

MAT_NATIVE(jlong, n_1rowRange)(JNIEnv* env, jclass, jlong self, jint start, jint end) {
  return NEW_HANDLE(n_1rowRange, matOf(self)->rowRange(start, end));
}

MAT_NATIVE(jlong, n_1setTo__JDDDD)
(JNIEnv* env, jclass, jlong self, jdouble v0, jdouble v1, jdouble v2, jdouble v3) {
  // setTo returns self, so the result is a second handle on the same elements, not a copy. It
  // needs its own n_1delete, as do those of the other setTo overloads.
  return NEW_HANDLE(n_1setTo__JDDDD, matOf(self)->setTo(scalarOf(v0, v1, v2, v3)));
}

MAT_NATIVE(jlong, n_1setTo__JDDDDJ)
(JNIEnv* env, jclass, jlong self, jdouble v0, jdouble v1, jdouble v2, jdouble v3, jlong mask) {
  return NEW_HANDLE(n_1setTo__JDDDDJ, matOf(self)->setTo(scalarOf(v0, v1, v2, v3), *matOf(mask)));
}

MAT_NATIVE(jlong, n_1setTo__JJJ)(JNIEnv* env, jclass, jlong self, jlong value, jlong mask) {
  return NEW_HANDLE(n_1setTo__JJJ, matOf(self)->setTo(*matOf(value), *matOf(mask)));
}

MAT_NATIVE(jlong, n_1setTo__JJ)(JNIEnv* env, jclass, jlong self, jlong value) {
  return NEW_HANDLE(n_1setTo__JJ, matOf(self)->setTo(*matOf(value)));
}

MAT_NATIVE(jlong, n_1submat_1rr)
(JNIEnv* env, jclass, jlong self, jint rowStart, jint rowEnd, jint colStart, jint colEnd) {
  return NEW_HANDLE(n_1submat_1rr, (*matOf(self))(cv::Range(rowStart, rowEnd), cv::Range(colStart, colEnd)));
}

MAT_NATIVE(jlong, n_1submat)(JNIEnv* env, jclass, jlong self, jint x, jint y, jint width, jint height) {
  // x and width count columns, y and height rows. A rectangle reaching outside the matrix makes
  // the library throw, and the native returns 0.
  return NEW_HANDLE(n_1submat, (*matOf(self))(cv::Rect(x, y, width, height)));
}

MAT_NATIVE(jlong, n_1t)(JNIEnv* env, jclass, jlong self) { return NEW_HANDLE(n_1t, cv::Mat(matOf(self)->t())); }

MAT_NATIVE(jlong, n_1zeros__III)(JNIEnv* env, jclass, jint rows, jint cols, jint type) {
  return NEW_HANDLE(n_1zeros__III, cv::Mat(cv::Mat::zeros(rows, cols, type)));
}

MAT_NATIVE(jlong, n_1zeros__DDI)(JNIEnv* env, jclass, jdouble width, jdouble height, jint type) {
  return NEW_HANDLE(n_1zeros__DDI, cv::Mat(cv::Mat::zeros(sizeOf(width, height), type)));
}

// Frees the header; elements owned by the library go with the last header that shares them. A
// handle of 0 is harmless, but any other must be deleted once and not used afterwards.
MAT_NATIVE(void, n_1delete)(JNIEnv*, jclass, jlong self) { delete matOf(self); }
