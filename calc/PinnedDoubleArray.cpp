/*
 * Gives natives read access to a Java double array and reports unusable arguments as Java
 * exceptions. A native calls holdsAtLeast first and returns if it is false, then constructs the
 * object and checks data() for null before reading.
 */
#include "calc/PinnedDoubleArray.h"

#include <cstdio>

namespace zelmar {

PinnedDoubleArray::PinnedDoubleArray(JNIEnv* env, jdoubleArray array)
    : env(env), array(array), elements(env->GetDoubleArrayElements(array, nullptr)) {}

PinnedDoubleArray::~PinnedDoubleArray() {
    if (elements) {
        // Mode 0 also frees the buffer if the virtual machine handed out a copy. The guard skips
        // the release when no elements were obtained.
        env->ReleaseDoubleArrayElements(array, elements, 0);
    }
}

bool PinnedDoubleArray::holdsAtLeast(JNIEnv* env, jdoubleArray array, jsize length, const char* native,
                                     const char* argument) {
    char message[128];
    const char* exceptionClass = "java/lang/IllegalArgumentException";
    if (!array) {
        exceptionClass = "java/lang/NullPointerException";
        std::snprintf(message, sizeof message, "%s: %s is null", native, argument);
    } else {
        const jsize actual = env->GetArrayLength(array);
        if (actual >= length) {
            return true;
        }
        // snprintf cuts an overlong message to the buffer and still terminates it.
        std::snprintf(message, sizeof message, "%s: %s must hold at least %d values, has %d", native, argument,
                      static_cast<int>(length), static_cast<int>(actual));
    }
    // If the class cannot be found, the lookup's own error is left pending instead.
    const jclass type = env->FindClass(exceptionClass);
    if (type) {
        env->ThrowNew(type, message);
        // DeleteLocalRef is among the JNI calls permitted while an exception is pending.
        env->DeleteLocalRef(type);
    }
    return false;
}

}  // namespace zelmar
