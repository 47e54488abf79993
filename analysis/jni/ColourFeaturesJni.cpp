// The colour-feature natives of com.kavrel.QorvexInterface: they read the handles, run the
// reading and hand the vectors back. They touch no shared state and may run on any thread.
#include <android/log.h>
#include <jni.h>

#include <opencv2/core.hpp>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "analysis/jni/ColourFeatureRows.h"
#include "analysis/jni/JavaThrow.h"

namespace {

const cv::Mat& matOf(jlong handle) { return *reinterpret_cast<const cv::Mat*>(static_cast<intptr_t>(handle)); }

// Logs the native's entry, refuses a handle of 0 and turns every exception of `read` into a
// Java one; `read` gets the two matrices and returns the Java result (null with an exception
// pending when the virtual machine refuses an object).
template <typename Read>
auto guarded(JNIEnv* env, const char* name, jlong points, jlong image, Read read)
    -> decltype(read(matOf(0), matOf(0))) {
  __android_log_print(ANDROID_LOG_DEBUG, "NDK", "%s", name);
  if (points == 0 || image == 0) {
    ThrowJava(env, "java/lang/IllegalArgumentException", "a matrix handle is 0");
    return nullptr;
  }
  try {
    return read(matOf(points), matOf(image));
  } catch (const std::invalid_argument& e) {
    ThrowJava(env, "java/lang/IllegalArgumentException", e.what());
  } catch (const std::exception& e) {
    ThrowJava(env, "java/lang/RuntimeException", std::string("colour features failed: ") + e.what());
  } catch (...) {
    ThrowJava(env, "java/lang/RuntimeException", "colour features failed");
  }
  return nullptr;
}

jdoubleArray doubles(JNIEnv* env, const double* values, size_t count) {
  jdoubleArray array = env->NewDoubleArray(static_cast<jsize>(count));
  if (array != nullptr) env->SetDoubleArrayRegion(array, 0, static_cast<jsize>(count), values);
  return array;
}

// A com.kavrel.CorrectedColourFeatures, or null with a Java exception pending.
jobject toJava(JNIEnv* env, const CorrectedFeatures& features) {
  jclass resultClass = env->FindClass("com/kavrel/CorrectedColourFeatures");
  jclass vectorClass = env->FindClass("[D");
  jclass stringClass = env->FindClass("java/lang/String");
  if (resultClass == nullptr || vectorClass == nullptr || stringClass == nullptr) return nullptr;
  jmethodID create = env->GetMethodID(resultClass, "<init>", "([D[[D[D[Ljava/lang/String;Z)V");
  if (create == nullptr) return nullptr;
  const auto count = static_cast<jsize>(features.pads.size());
  jobjectArray pads = env->NewObjectArray(count, vectorClass, nullptr);
  jobjectArray refusals = env->NewObjectArray(count, stringClass, nullptr);
  std::vector<double> light;
  if (pads == nullptr || refusals == nullptr) return nullptr;
  for (jsize i = 0; i < count; ++i) {
    const CorrectedPad& pad = features.pads[static_cast<size_t>(i)];
    light.push_back(pad.light);
    // A refused pad has no vector, only its reason.
    jobject element = pad.features ? static_cast<jobject>(doubles(env, pad.features->data(), pad.features->size()))
                                   : static_cast<jobject>(env->NewStringUTF(pad.refusal.c_str()));
    if (element == nullptr) return nullptr;
    env->SetObjectArrayElement(pad.features ? pads : refusals, i, element);
    env->DeleteLocalRef(element);
  }
  jdoubleArray white = doubles(env, features.white.data(), features.white.size());
  jdoubleArray lights = doubles(env, light.data(), light.size());
  if (white == nullptr || lights == nullptr) return nullptr;
  return env->NewObject(resultClass, create, white, pads, lights, refusals,
                        static_cast<jboolean>(features.whiteClipped));
}

}  // namespace

extern "C" JNIEXPORT jdoubleArray JNICALL Java_com_kavrel_QorvexInterface_GetColourFeatures(JNIEnv* env, jclass,
                                                                                            jlong points, jlong image) {
  return guarded(env, "GetColourFeatures", points, image, [env](const cv::Mat& p, const cv::Mat& i) {
    const std::vector<double> rows = ColourFeatureRows(p, i);
    return doubles(env, rows.data(), rows.size());
  });
}

extern "C" JNIEXPORT jobject JNICALL Java_com_kavrel_QorvexInterface_GetCorrectedColourFeatures(
    JNIEnv* env, jclass, jlong points, jlong image, jint paperType, jboolean besidePad) {
  return guarded(env, "GetCorrectedColourFeatures", points, image, [=](const cv::Mat& p, const cv::Mat& i) {
    const WhiteChoice choice = besidePad ? WhiteChoice::BesidePad : WhiteChoice::StripReference;
    return toJava(env, CorrectedFeaturesOfPoints(p, i, static_cast<PaperType>(paperType), choice));
  });
}
