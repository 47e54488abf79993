// The capture check natives of com.kavrel.QorvexInterface: they read the arguments, run the
// check and build its Java result. They touch no shared state and may run on any thread.
#include <android/log.h>
#include <jni.h>

#include <opencv2/core.hpp>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "analysis/capture/CaptureCheck.h"
#include "analysis/jni/JavaThrow.h"

namespace {

// A com.kavrel.CaptureVerdict, or null with a Java exception pending.
jobject toJava(JNIEnv* env, const CaptureVerdict& verdict) {
  jclass reasonClass = env->FindClass("com/kavrel/CaptureReason");
  jclass verdictClass = env->FindClass("com/kavrel/CaptureVerdict");
  // A failed lookup leaves its Java error pending, so returning null here passes that error on to
  // the caller.
  if (reasonClass == nullptr || verdictClass == nullptr) return nullptr;
  // The signature fixes the argument order of the NewObject call in the loop: factor name, value,
  // limit, hint. It must change together with the Java constructor, or the lookup returns null
  // with an error pending.
  jmethodID newReason = env->GetMethodID(reasonClass, "<init>", "(Ljava/lang/String;DDLjava/lang/String;)V");
  jmethodID newVerdict = env->GetMethodID(verdictClass, "<init>", "(Z[Lcom/kavrel/CaptureReason;)V");
  if (newReason == nullptr || newVerdict == nullptr) return nullptr;
  // A verdict without reasons gives Java an array of length 0, not null.
  jobjectArray reasons = env->NewObjectArray(static_cast<jsize>(verdict.reasons.size()), reasonClass, nullptr);
  if (reasons == nullptr) return nullptr;
  for (size_t i = 0; i < verdict.reasons.size(); ++i) {
    const CaptureReason& r = verdict.reasons[i];
    jstring factor = env->NewStringUTF(FactorName(r.factor));
    jstring hint = env->NewStringUTF(r.hint.c_str());
    if (factor == nullptr || hint == nullptr) return nullptr;
    jobject reason = env->NewObject(reasonClass, newReason, factor, r.value, r.limit, hint);
    if (reason == nullptr) return nullptr;
    env->SetObjectArrayElement(reasons, static_cast<jsize>(i), reason);
    // The array now keeps the reason alive. Freeing the three local references each round stops
    // them piling up with the number of reasons, since they would otherwise last until the native
    // returns.
    env->DeleteLocalRef(reason);
    env->DeleteLocalRef(factor);
    env->DeleteLocalRef(hint);
  }
  return env->NewObject(verdictClass, newVerdict, static_cast<jboolean>(verdict.Ok()), reasons);
}

jobject check(JNIEnv* env, const char* name, jlong photo, jint x, jint y, jint width, jint height, jint paperType,
              CaptureCheck::Speed speed) {
  __android_log_print(ANDROID_LOG_DEBUG, "NDK", "%s", name);
  // This has to come before the cast below, which would turn 0 into a null matrix reference.
  if (photo == 0) {
    ThrowJava(env, "java/lang/IllegalArgumentException", "no photo: the matrix handle is 0");
    return nullptr;
  }
  // No C++ exception may cross into the VM, so the catches cover both the check and the building
  // of its Java result.
  try {
    // The handle is the address of a matrix the caller owns. It is only borrowed, so it must stay
    // alive until the call returns.
    const cv::Mat& rgba = *reinterpret_cast<const cv::Mat*>(static_cast<intptr_t>(photo));
    const cv::Rect roi(x, y, width, height);
    return toJava(env, CaptureCheck::Run(rgba, roi, static_cast<PaperType>(paperType), speed));
  } catch (const std::invalid_argument& e) {
    // This catch stands before the std::exception one because invalid_argument derives from it; in
    // the other order bad input would reach Java as a RuntimeException.
    ThrowJava(env, "java/lang/IllegalArgumentException", e.what());
  } catch (const std::exception& e) {
    ThrowJava(env, "java/lang/RuntimeException", std::string("capture check failed: ") + e.what());
  } catch (...) {
    ThrowJava(env, "java/lang/RuntimeException", "capture check failed");
  }
  // Reached only after a catch; Java sees the pending exception, not this null.
  return nullptr;
}

// The points GetPosition wrote: the count in row 0, x in row 1, y in row 2 (32-bit integers).
std::vector<cv::Point> pointsOf(const cv::Mat& matrix) {
  if (matrix.empty()) return {};
  if (matrix.type() != CV_32SC1 || matrix.rows < 3)
    throw std::invalid_argument("the points must be 3 rows of 32-bit integers");
  const int count = matrix.at<int>(0, 0);
  if (count < 0 || count > matrix.cols)
    throw std::invalid_argument("the point count " + std::to_string(count) + " does not fit the matrix");
  std::vector<cv::Point> points;
  points.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) points.emplace_back(matrix.at<int>(1, i), matrix.at<int>(2, i));
  return points;
}

}  // namespace

extern "C" JNIEXPORT jobject JNICALL Java_com_kavrel_QorvexInterface_ConfirmPass(JNIEnv* env, jclass, jlong region,
                                                                                 jlong points, jint paperType,
                                                                                 jint resultCode) {
  __android_log_print(ANDROID_LOG_DEBUG, "NDK", "%s", "ConfirmPass");
  const bool located = paperType != PAPER_ANY;
  if (located && (region == 0 || points == 0)) {
    ThrowJava(env, "java/lang/IllegalArgumentException", "no region or no points: a matrix handle is 0");
    return nullptr;
  }
  try {
    const cv::Mat none;
    const cv::Mat& regionImage = located ? *reinterpret_cast<const cv::Mat*>(static_cast<intptr_t>(region)) : none;
    const std::vector<cv::Point> pads =
        located ? pointsOf(*reinterpret_cast<const cv::Mat*>(static_cast<intptr_t>(points))) : std::vector<cv::Point>();
    return toJava(env, CaptureCheck::ConfirmPass(regionImage, pads, located, resultCode));
  } catch (const std::invalid_argument& e) {
    ThrowJava(env, "java/lang/IllegalArgumentException", e.what());
  } catch (const std::exception& e) {
    ThrowJava(env, "java/lang/RuntimeException", std::string("pad confirmation failed: ") + e.what());
  } catch (...) {
    ThrowJava(env, "java/lang/RuntimeException", "pad confirmation failed");
  }
  return nullptr;
}

extern "C" JNIEXPORT jobject JNICALL Java_com_kavrel_QorvexInterface_CheckCapture(JNIEnv* env, jclass, jlong photo,
                                                                                  jint x, jint y, jint width,
                                                                                  jint height, jint paperType) {
  return check(env, "CheckCapture", photo, x, y, width, height, paperType, CaptureCheck::Speed::Full);
}

extern "C" JNIEXPORT jobject JNICALL Java_com_kavrel_QorvexInterface_CheckPreview(JNIEnv* env, jclass, jlong photo,
                                                                                  jint x, jint y, jint width,
                                                                                  jint height, jint paperType) {
  return check(env, "CheckPreview", photo, x, y, width, height, paperType, CaptureCheck::Speed::Preview);
}
