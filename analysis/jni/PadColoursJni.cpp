// The pad colour native of com.kavrel.QorvexInterface.
#include <android/log.h>
#include <jni.h>

#include <opencv2/core.hpp>

#include <cstdint>

#include "analysis/jni/PadColours.h"

extern "C" JNIEXPORT void JNICALL Java_com_kavrel_QorvexInterface_GetHsvLabVals(JNIEnv*, jobject, jlong points,
                                                                                jlong image, jlong output) {
  __android_log_print(ANDROID_LOG_DEBUG, "NDK", "%s", "GetHsvLabVals");
  // Handle 0 names no matrix: nothing to read or fill.
  if (points == 0 || image == 0 || output == 0) return;
  auto matOf = [](jlong handle) { return reinterpret_cast<cv::Mat*>(static_cast<intptr_t>(handle)); };
  try {
    ReadHsvLabVals(*matOf(points), *matOf(image), *matOf(output));
  } catch (...) {
    // The caller learns nothing of a failure: the rows written so far stay, the rest are not written.
  }
}
