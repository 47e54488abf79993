#ifndef ZELMAR_PINNED_DOUBLE_ARRAY_H
#define ZELMAR_PINNED_DOUBLE_ARRAY_H

#include <jni.h>

namespace zelmar {

// The elements of a Java double array for the lifetime of this object, given back in mode 0
// on every path out of a native. The natives never write into them.
class PinnedDoubleArray {
public:
    PinnedDoubleArray(JNIEnv* env, jdoubleArray array);
    ~PinnedDoubleArray();
    PinnedDoubleArray(const PinnedDoubleArray&) = delete;
    PinnedDoubleArray& operator=(const PinnedDoubleArray&) = delete;

    // nullptr when the virtual machine could not provide the elements; its error is pending.
    const double* data() const { return elements; }

    // Whether `array` holds at least `length` values. When it does not, a Java exception is
    // pending (IllegalArgumentException naming the length, NullPointerException for null) and
    // the native must return without reading the array.
    static bool holdsAtLeast(JNIEnv* env, jdoubleArray array, jsize length, const char* native,
                             const char* argument);

private:
    JNIEnv* env;
    jdoubleArray array;
    jdouble* elements;
};

}  // namespace zelmar

#endif
