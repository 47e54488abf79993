// Raising a Java exception from a native, for the natives that report bad input to the app.
#pragma once

#include <jni.h>

#include <string>

// Throws a new exception of the named class (e.g. "java/lang/IllegalArgumentException") with
// message, unless one is already pending: the first cause is the one the caller sees.
void ThrowJava(JNIEnv* env, const char* type, const std::string& message);
