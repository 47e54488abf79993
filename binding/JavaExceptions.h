// Native exceptions reach Java as pending Java exceptions: the binding natives run their bodies
// through guarded(), which returns the native's failure value after the translation.
#pragma once

#include <jni.h>

#include <exception>
#include <string>
#include <utility>

namespace binding {

// Log tags of the translation, as the Java classes of the binding are known by.
constexpr const char* MAT_TAG = "org.opencv.core.Mat";
constexpr const char* UTILS_TAG = "org.opencv.android.Utils";

// Throws the Java counterpart of `error` (nullptr: an exception of unknown type) and logs
// "<label> caught <message>" under `tag`.
void throwJavaException(JNIEnv* env, const char* tag, const char* label, const std::exception* error);

// Throws org.opencv.core.CvException for an image-library error when the application has that
// class, else java.lang.Exception.
void throwJava(JNIEnv* env, bool libraryError, const std::string& message);

// The Java message for an exception: "cv::Exception: …", "std::exception: …" or
// "unknown exception".
std::string javaMessage(const std::exception* error);

template <typename Result, typename Body>
Result guarded(JNIEnv* env, const char* tag, const char* label, Result failure, Body&& body) {
  try {
    return std::forward<Body>(body)();
  } catch (const std::exception& e) {
    throwJavaException(env, tag, label, &e);
  } catch (...) {
    throwJavaException(env, tag, label, nullptr);
  }
  return failure;
}

template <typename Body>
void guarded(JNIEnv* env, const char* tag, const char* label, Body&& body) {
  try {
    std::forward<Body>(body)();
  } catch (const std::exception& e) {
    throwJavaException(env, tag, label, &e);
  } catch (...) {
    throwJavaException(env, tag, label, nullptr);
  }
}

}  // namespace binding
