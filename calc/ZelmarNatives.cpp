// JNI natives of com.tessin.zelmar.Zelmar: read the Java arrays, call the grading functions,
// return their result. An array too short for a native raises IllegalArgumentException and the
// native returns its neutral value (0, 0.0 or false) without reading the array.

#include "calc/ExtendedGrading.h"
#include "calc/Grading.h"
#include "calc/PinnedDoubleArray.h"
#include "calc/WaterProfile.h"

#include <jni.h>

using zelmar::PinnedDoubleArray;

extern "C" {

// Reads nothing from Java and returns the constant 4 on each call.
JNIEXPORT jint JNICALL Java_com_tessin_zelmar_Zelmar_Add(JNIEnv*, jclass) {
    return 4;
}

// The length check has to come before the pinning, because gradePad receives a bare pointer and no
// length. Passing CAL_INPUT_SIZE here is what ties the Java array to the number of doubles the
// grading expects.
JNIEXPORT jint JNICALL Java_com_tessin_zelmar_Zelmar_Cal(JNIEnv* env, jclass, jdoubleArray input, jint item) {
    if (!PinnedDoubleArray::holdsAtLeast(env, input, zelmar::CAL_INPUT_SIZE, "Cal", "input")) {
        return 0;
    }
    const PinnedDoubleArray values(env, input);
    // A null data() means the array's elements could not be obtained, so the grading is skipped
    // and 0 returned. values is a local that lives until the function ends, so the pointer stays
    // usable for the whole call.
    return values.data() ? zelmar::gradePad(values.data(), item) : 0;
}

JNIEXPORT jdouble JNICALL Java_com_tessin_zelmar_Zelmar_CalT(JNIEnv* env, jclass, jdoubleArray colour, jint k) {
    if (!PinnedDoubleArray::holdsAtLeast(env, colour, zelmar::CALT_INPUT_SIZE, "CalT", "colour")) {
        return 0.0;
    }
    const PinnedDoubleArray values(env, colour);
    return values.data() ? zelmar::colourSimilarity(values.data(), k) : 0.0;
}

JNIEXPORT jboolean JNICALL Java_com_tessin_zelmar_Zelmar_IsWater(JNIEnv* env, jclass, jdoubleArray blue,
                                                                 jdoubleArray green, jdoubleArray red) {
    const jsize positions = zelmar::WATER_POSITIONS;
    // The || chain stops at the first array that fails, so no further JNI check runs while that
    // array's exception is pending. With both green and red too short, the exception names green.
    if (!PinnedDoubleArray::holdsAtLeast(env, blue, positions, "IsWater", "blue") ||
        !PinnedDoubleArray::holdsAtLeast(env, green, positions, "IsWater", "green") ||
        !PinnedDoubleArray::holdsAtLeast(env, red, positions, "IsWater", "red")) {
        return JNI_FALSE;
    }
    // The three arrays are pinned one at a time, and each result is tested before the next pin is
    // tried. On an early return the arrays already pinned go out of scope, as they do after the
    // normal return, in the reverse order of their creation.
    const PinnedDoubleArray blueValues(env, blue);
    if (!blueValues.data()) {
        return JNI_FALSE;
    }
    const PinnedDoubleArray greenValues(env, green);
    if (!greenValues.data()) {
        return JNI_FALSE;
    }
    const PinnedDoubleArray redValues(env, red);
    if (!redValues.data()) {
        return JNI_FALSE;
    }
    return zelmar::followsWaterProfile(blueValues.data(), greenValues.data(), redValues.data()) ? JNI_TRUE
                                                                                                : JNI_FALSE;
}

JNIEXPORT jint JNICALL Java_com_tessin_zelmar_Zelmar_NewCal(JNIEnv* env, jclass, jdoubleArray input, jint item) {
    if (!PinnedDoubleArray::holdsAtLeast(env, input, zelmar::NEWCAL_INPUT_SIZE, "NewCal", "input")) {
        return 0;
    }
    const PinnedDoubleArray values(env, input);
    return values.data() ? zelmar::gradePadExtended(values.data(), item) : 0;
}

}  // extern "C"
