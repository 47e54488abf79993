// The colour feature native of com.kavrel.QorvexInterface: it reads the handles, runs the
// reading and hands the vectors back. It touches no shared state and may run on any thread.
#include <android/log.h>
#include <jni.h>

#include <opencv2/core.hpp>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "analysis/jni/ColourFeatureRows.h"
#include "analysis/jni/JavaThrow.h"

extern "C" JNIEXPORT jdoubleArray JNICALL Java_com_kavrel_QorvexInterface_GetColourFeatures(JNIEnv* env, jclass,
                                                                                            jlong points, jlong image) {
  __android_log_print(ANDROID_LOG_DEBUG, "NDK", "%s", "GetColourFeatures");
  if (points == 0 || image == 0) {
    ThrowJava(env, "java/lang/IllegalArgumentException", "a matrix handle is 0");
    return nullptr;
  }
  auto matOf = [](jlong handle) { return reinterpret_cast<const cv::Mat*>(static_cast<intptr_t>(handle)); };
  try {
    const std::vector<double> rows = ColourFeatureRows(*matOf(points), *matOf(image));
    jdoubleArray result = env->NewDoubleArray(static_cast<jsize>(rows.size()));
    if (result != nullptr) env->SetDoubleArrayRegion(result, 0, static_cast<jsize>(rows.size()), rows.data());
    return result;
  } catch (const std::invalid_argument& e) {
    ThrowJava(env, "java/lang/IllegalArgumentException", e.what());
  } catch (const std::exception& e) {
    ThrowJava(env, "java/lang/RuntimeException", std::string("colour features failed: ") + e.what());
  } catch (...) {
    ThrowJava(env, "java/lang/RuntimeException", "colour features failed");
  }
  return nullptr;
}
