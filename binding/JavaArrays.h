// Java arrays made from native values.
#pragma once

#include <jni.h>

namespace binding {

// A new Java double array holding `values`; null (with the Java error pending) when the VM
// cannot allocate it.
inline jdoubleArray newDoubleArray(JNIEnv* env, const jdouble* values, jsize count) {
  jdoubleArray result = env->NewDoubleArray(count);
  if (result) env->SetDoubleArrayRegion(result, 0, count, values);
  return result;
}

}  // namespace binding
