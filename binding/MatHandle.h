// A matrix handle is the address of a heap-allocated cv::Mat, owned by the Java side.
#pragma once

#include <jni.h>

#include <opencv2/core.hpp>

#include <cstdint>

namespace binding {

inline cv::Mat* matOf(jlong handle) { return reinterpret_cast<cv::Mat*>(static_cast<intptr_t>(handle)); }

// Hands a new matrix (sharing the data of `m`) to the Java side.
inline jlong newHandle(const cv::Mat& m) { return static_cast<jlong>(reinterpret_cast<intptr_t>(new cv::Mat(m))); }

}  // namespace binding
