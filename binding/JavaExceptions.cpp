/*
 * Turns a caught native exception into a pending Java exception and a log line. throwJavaException
 * builds the message, lets throwJava pick the class and raise it, then logs the same text.
 */
#include "binding/JavaExceptions.h"

#include <android/log.h>

#include <opencv2/core.hpp>

#include "analysis/core/ImageLibCompat.h"

namespace binding {

std::string javaMessage(const std::exception* error) {
  if (!error) return "unknown exception";
  // cv::Exception derives from std::exception, so it must be tested first.
  if (auto cvError = dynamic_cast<const cv::Exception*>(error)) return "cv::Exception: " + compat::describe(*cvError);
  return std::string("std::exception: ") + error->what();
}

void throwJava(JNIEnv* env, bool libraryError, const std::string& message) {
  jclass type = libraryError ? env->FindClass("org/opencv/core/CvException") : nullptr;
  if (!type) {
    // The application need not ship CvException: drop the failed lookup's error.
    env->ExceptionClear();
    type = env->FindClass("java/lang/Exception");
  }
  if (type) {
    // This only marks the exception as pending; native code runs on until it returns to Java.
    env->ThrowNew(type, message.c_str());
    env->DeleteLocalRef(type);
  }
}

void throwJavaException(JNIEnv* env, const char* tag, const char* label, const std::exception* error) {
  const std::string message = javaMessage(error);
  // A null `error` casts to null, so an exception of unknown type becomes java.lang.Exception.
  throwJava(env, dynamic_cast<const cv::Exception*>(error) != nullptr, message);
  __android_log_print(ANDROID_LOG_ERROR, tag, "%s caught %s", label, message.c_str());
}

}  // namespace binding
