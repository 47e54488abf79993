/*
 * Raises a Java exception by class name; a failed lookup leaves its own error pending.
 */
#include "analysis/jni/JavaThrow.h"

void ThrowJava(JNIEnv* env, const char* type, const std::string& message) {
  if (env->ExceptionCheck()) return;
  jclass exception = env->FindClass(type);
  if (exception != nullptr) env->ThrowNew(exception, message.c_str());
}
