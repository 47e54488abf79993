// Natives of com.kavrel.QorvexInterface: read the request, run the pass, write the results back.
#include <android/log.h>
#include <jni.h>

#include <opencv2/core.hpp>

#include <algorithm>
#include <cstring>

#include "analysis/dispatch/ImageLocation.h"
#include "analysis/jni/PositionPass.h"

ImageLocation imgLoc;

namespace {

constexpr const char* LOG_TAG = "NDK";

// Returned when a request field is missing or a destination matrix or array is too small to
// take what the pass produced: nothing is written to the caller's matrices and array.
constexpr jlong BAD_REQUEST = -6;

cv::Mat* matFromHandle(jlong handle) { return reinterpret_cast<cv::Mat*>(handle); }

// Field access that turns a missing field into false instead of a pending Java error.
class RequestReader {
 public:
  RequestReader(JNIEnv* env, jobject request) : env_(env), request_(request), class_(env->GetObjectClass(request)) {}
  ~RequestReader() { env_->DeleteLocalRef(class_); }

  bool Long(const char* name, jlong& value) {
    jfieldID id = Field(name, "J");
    if (id) value = env_->GetLongField(request_, id);
    return id != nullptr;
  }
  bool Int(const char* name, jint& value) {
    jfieldID id = Field(name, "I");
    if (id) value = env_->GetIntField(request_, id);
    return id != nullptr;
  }
  bool DoubleArray(const char* name, jdoubleArray& value) {
    jfieldID id = Field(name, "[D");
    if (id) value = static_cast<jdoubleArray>(env_->GetObjectField(request_, id));
    return id != nullptr;
  }

 private:
  jfieldID Field(const char* name, const char* signature) {
    jfieldID id = env_->GetFieldID(class_, name, signature);
    if (!id) env_->ExceptionClear();
    return id;
  }
  JNIEnv* env_;
  jobject request_;
  jclass class_;
};

// Pinned elements of the colour array; handed back on every path, copied back only when the
// pass completed.
class PinnedDoubles {
 public:
  PinnedDoubles(JNIEnv* env, jdoubleArray array)
      : env_(env), array_(array), elements_(env->GetDoubleArrayElements(array, nullptr)) {}
  ~PinnedDoubles() {
    if (elements_) env_->ReleaseDoubleArrayElements(array_, elements_, committed_ ? 0 : JNI_ABORT);
  }
  jdouble* get() const { return elements_; }
  void Commit() { committed_ = true; }

 private:
  JNIEnv* env_;
  jdoubleArray array_;
  jdouble* elements_;
  bool committed_ = false;
};

bool pointMatrixFits(const cv::Mat* matrix, size_t count) {
  if (matrix->dims != 2 || matrix->rows < 3 || !matrix->data) return false;
  const size_t rowBytes = static_cast<size_t>(matrix->cols) * matrix->elemSize();
  return rowBytes >= sizeof(int) * std::max<size_t>(count, 1);
}

// The caller's rows need not be aligned for ints (any element type is accepted), so each
// value is copied bytewise.
void writeInt(uchar* row, size_t column, int value) { std::memcpy(row + column * sizeof(int), &value, sizeof(int)); }

void writePoints(cv::Mat& matrix, const std::vector<cv::Point>& points) {
  writeInt(matrix.ptr(0), 0, static_cast<int>(points.size()));
  for (size_t i = 0; i < points.size(); ++i) {
    writeInt(matrix.ptr(1), i, points[i].x);
    writeInt(matrix.ptr(2), i, points[i].y);
  }
}

jlong getPosition(JNIEnv* env, jobject request) {
  RequestReader read(env, request);
  jlong srcHandle = 0, retHandle = 0, regionHandle = 0, pointsHandle = 0;
  if (!read.Long("pSrcImgBuff", srcHandle)) return BAD_REQUEST;
  if (srcHandle == 0 || matFromHandle(srcHandle)->empty()) return -1;
  if (!read.Long("pRetImgBuff", retHandle)) return BAD_REQUEST;
  if (retHandle == 0) return -2;
  if (!read.Long("pRoiRotImgBuff", regionHandle)) return BAD_REQUEST;
  if (regionHandle == 0) return -3;
  if (!read.Long("pXYBuff", pointsHandle)) return BAD_REQUEST;
  if (pointsHandle == 0) return -4;

  jint roiX = 0, roiY = 0, roiW = 0, roiH = 0, paperType = 0, draw = 0;
  jdoubleArray colourArray = nullptr;
  if (!read.Int("roiX", roiX) || !read.Int("roiY", roiY) || !read.Int("roiW", roiW) || !read.Int("roiH", roiH) ||
      !read.Int("paperType", paperType) || !read.Int("bDraw", draw) || !read.DoubleArray("wbAvgRgb", colourArray))
    return BAD_REQUEST;
  if (!colourArray || env->GetArrayLength(colourArray) < 4) return BAD_REQUEST;
  cv::Mat* pointMatrix = matFromHandle(pointsHandle);
  if (!pointMatrixFits(pointMatrix, 0)) return BAD_REQUEST;

  PinnedDoubles colour(env, colourArray);
  if (!colour.get()) return -5;

  PositionPassResult pass =
      LocatePosition(imgLoc, *matFromHandle(srcHandle), cv::Rect(roiX, roiY, roiW, roiH), paperType, draw != 0);
  if (!pointMatrixFits(pointMatrix, pass.points.size())) return BAD_REQUEST;
  WriteLocated(pass.located, *matFromHandle(retHandle));
  pass.region.copyTo(*matFromHandle(regionHandle));
  writePoints(*pointMatrix, pass.points);
  for (int i = 0; i < 4; ++i) colour.get()[i] = pass.colour[i];
  colour.Commit();
  return 0;
}

// The accessors copy a stored image only when it holds pixels; a destination of 0 is ignored.
void copyStoredImage(const cv::Mat& stored, jlong destination) {
  if (stored.empty() || destination == 0) return;
  try {
    stored.copyTo(*matFromHandle(destination));
  } catch (...) {
    // An exception must not cross into the VM; the destination keeps what it had.
  }
}

}  // namespace

extern "C" {

JNIEXPORT jstring JNICALL Java_com_kavrel_QorvexInterface_stringFromJNI(JNIEnv* env, jobject) {
  return env->NewStringUTF("Qorvex strip analysis");
}

JNIEXPORT jlong JNICALL Java_com_kavrel_QorvexInterface_GetPosition(JNIEnv* env, jobject, jobject request) {
  __android_log_print(ANDROID_LOG_DEBUG, LOG_TAG, "%s", "GetPosition");
  if (!request) return BAD_REQUEST;
  try {
    return getPosition(env, request);
  } catch (...) {
    // The caller learns of the failure from the return value alone.
    return -5;
  }
}

JNIEXPORT jboolean JNICALL Java_com_kavrel_QorvexInterface_IsNegative(JNIEnv*, jobject) {
  __android_log_print(ANDROID_LOG_DEBUG, LOG_TAG, "IsNegative");
  return imgLoc.IsNegative() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_kavrel_QorvexInterface_GetLeftImg(JNIEnv*, jobject, jlong destination) {
  __android_log_print(ANDROID_LOG_DEBUG, LOG_TAG, "GetLeftImg");
  copyStoredImage(imgLoc.GetLeftImg(), destination);
}

JNIEXPORT void JNICALL Java_com_kavrel_QorvexInterface_GetRightImg(JNIEnv*, jobject, jlong destination) {
  __android_log_print(ANDROID_LOG_DEBUG, LOG_TAG, "GetRightImg");
  copyStoredImage(imgLoc.GetRightImg(), destination);
}

JNIEXPORT void JNICALL Java_com_kavrel_QorvexInterface_GetWbImg(JNIEnv*, jobject, jlong destination) {
  __android_log_print(ANDROID_LOG_DEBUG, LOG_TAG, "GetWbImg");
  copyStoredImage(imgLoc.GetWbImg(), destination);
}

JNIEXPORT void JNICALL Java_com_kavrel_QorvexInterface_GetPaperImg(JNIEnv*, jobject, jlong destination) {
  __android_log_print(ANDROID_LOG_DEBUG, LOG_TAG, "GetPaperImg");
  copyStoredImage(imgLoc.GetPaperImg(), destination);
}

JNIEXPORT jdouble JNICALL Java_com_kavrel_QorvexInterface_GetDefinition(JNIEnv*, jobject) {
  __android_log_print(ANDROID_LOG_DEBUG, LOG_TAG, "GetDefinition");
  return imgLoc.GetDefinition();
}

JNIEXPORT jint JNICALL Java_com_kavrel_QorvexInterface_GetScore(JNIEnv*, jobject) {
  __android_log_print(ANDROID_LOG_DEBUG, LOG_TAG, "GetScore");
  return imgLoc.score;
}

JNIEXPORT jint JNICALL Java_com_kavrel_QorvexInterface_GetPaperType(JNIEnv*, jobject) {
  __android_log_print(ANDROID_LOG_DEBUG, LOG_TAG, "GetPaperType");
  return imgLoc.paperType;
}

JNIEXPORT jint JNICALL Java_com_kavrel_QorvexInterface_GetPaperHeight(JNIEnv*, jobject) {
  __android_log_print(ANDROID_LOG_DEBUG, LOG_TAG, "GetPaperHeight");
  return imgLoc.paperHeight;
}

JNIEXPORT jint JNICALL Java_com_kavrel_QorvexInterface_GetPaperColor(JNIEnv*, jobject) {
  __android_log_print(ANDROID_LOG_DEBUG, LOG_TAG, "GetPaperColor");
  return imgLoc.GetPaperColor();
}

}  // extern "C"
