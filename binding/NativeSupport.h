// Shared by the natives of com.kavrel.core.Mat and com.kavrel.core.Utils.
#pragma once

#include <jni.h>

#include <opencv2/core.hpp>

#include "binding/JavaExceptions.h"
#include "binding/MatHandle.h"

#define MAT_NATIVE(result, name) extern "C" JNIEXPORT result JNICALL Java_com_kavrel_core_Mat_##name
#define UTILS_NATIVE(result, name) extern "C" JNIEXPORT result JNICALL Java_com_kavrel_core_Utils_##name
// Runs the body under the translation with the native's label, returning `failure` after it.
#define UTILS_GUARD(label, failure, ...) binding::guarded(env, binding::UTILS_TAG, label, failure, [&] __VA_ARGS__)
#define UTILS_CALL(label, ...) binding::guarded(env, binding::UTILS_TAG, label, [&] __VA_ARGS__)

namespace binding {

inline cv::Mat& mat(jlong handle) { return *matOf(handle); }

}  // namespace binding
