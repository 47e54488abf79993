// A Java VM started once in the test process, for code that calls through JNI.
#pragma once

#include <jni.h>

inline JNIEnv* testJvmEnv() {
  static JNIEnv* env = [] {
    JavaVM* vm = nullptr;
    JNIEnv* created = nullptr;
    JavaVMOption options[] = {{const_cast<char*>("-Xcheck:jni"), nullptr}};
    JavaVMInitArgs args{JNI_VERSION_1_8, 1, options, JNI_FALSE};
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&created), &args) != JNI_OK)
      return static_cast<JNIEnv*>(nullptr);
    return created;
  }();
  return env;
}
