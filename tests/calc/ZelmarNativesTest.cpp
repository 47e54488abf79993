// The natives against a stand-in virtual machine, for the paths a real one rarely takes: arrays
// whose elements it cannot provide, and what is given back on every path.

#include <gtest/gtest.h>
#include <jni.h>

#include <string>
#include <vector>

extern "C" {
// These declarations are written by hand and have C linkage, so the linker matches them by name
// alone. A parameter list that differs from the definition would still link, and the arguments
// would then be misread.
JNIEXPORT jint JNICALL Java_com_tessin_zelmar_Zelmar_Cal(JNIEnv*, jclass, jdoubleArray, jint);
JNIEXPORT jdouble JNICALL Java_com_tessin_zelmar_Zelmar_CalT(JNIEnv*, jclass, jdoubleArray, jint);
JNIEXPORT jboolean JNICALL Java_com_tessin_zelmar_Zelmar_IsWater(JNIEnv*, jclass, jdoubleArray, jdoubleArray,
                                                                 jdoubleArray);
JNIEXPORT jint JNICALL Java_com_tessin_zelmar_Zelmar_NewCal(JNIEnv*, jclass, jdoubleArray, jint);
}

namespace {

// A Java double array as the stand-in machine holds it.
struct FakeArray {
    // Every element starts at 1.0, so the natives compute on a uniform input.
    explicit FakeArray(std::size_t size, bool elementsAvailable = true)
        : values(size, 1.0), elementsAvailable(elementsAvailable) {}

    std::vector<double> values;
    bool elementsAvailable;
    // Goes up with each get and down with each release: 0 at the end means balanced, and a
    // negative count means one release too many.
    int pinned = 0;
    // Holds one entry per release, so comparing it with {0} checks both that there was exactly one
    // release and that its mode was 0.
    std::vector<jint> releaseModes;
};

// The one stand-in machine of the running test; the JNI table has plain function pointers.
struct FakeVm {
    std::vector<std::string> thrown;  // class and message of every exception raised
    // The jclass handle carries no name, so findClass leaves it here for the throwNew that
    // follows.
    std::string lastClass;
};
// The callbacks use it unchecked, so it is valid only between SetUp and TearDown.
FakeVm* currentVm = nullptr;

// Undoes the cast in java(): a handle is simply the address of a FakeArray. A null handle must
// therefore be caught by the native before it asks for a length.
FakeArray& arrayOf(jarray array) {
    return *reinterpret_cast<FakeArray*>(array);
}

jsize JNICALL getArrayLength(JNIEnv*, jarray array) {
    return static_cast<jsize>(arrayOf(array).values.size());
}

jdouble* JNICALL getDoubleArrayElements(JNIEnv*, jdoubleArray array, jboolean*) {
    FakeArray& a = arrayOf(array);
    if (!a.elementsAvailable) {
        // As in JNI, the failing get leaves an exception pending and returns null. The entry has
        // no ": message" part, which tells it from exceptions raised through throwNew.
        currentVm->thrown.push_back("java/lang/OutOfMemoryError");
        return nullptr;
    }
    ++a.pinned;
    // Hands out the live storage, not a copy, so the release can check that the same pointer comes
    // back.
    return a.values.data();
}

void JNICALL releaseDoubleArrayElements(JNIEnv*, jdoubleArray array, jdouble* elements, jint mode) {
    FakeArray& a = arrayOf(array);
    EXPECT_EQ(elements, a.values.data());
    // The count falls whatever the mode; a JNI_COMMIT, which in JNI keeps the elements held, would
    // show only in releaseModes.
    --a.pinned;
    a.releaseModes.push_back(mode);
}

jclass JNICALL findClass(JNIEnv*, const char* name) {
    currentVm->lastClass = name;
    // Any non-null handle will do, since it is never dereferenced here.
    return reinterpret_cast<jclass>(currentVm);
}

jint JNICALL throwNew(JNIEnv*, jclass, const char* message) {
    currentVm->thrown.push_back(currentVm->lastClass + ": " + message);
    return 0;
}

void JNICALL deleteLocalRef(JNIEnv*, jobject) {}

class ZelmarNatives : public ::testing::Test {
protected:
    void SetUp() override {
        currentVm = &state;
        functions.GetArrayLength = getArrayLength;
        functions.GetDoubleArrayElements = getDoubleArrayElements;
        functions.ReleaseDoubleArrayElements = releaseDoubleArrayElements;
        functions.FindClass = findClass;
        functions.ThrowNew = throwNew;
        functions.DeleteLocalRef = deleteLocalRef;
        // The C++ JNIEnv methods forward to this table, so the natives reach the functions above
        // without a real machine.
        env.functions = &functions;
    }
    void TearDown() override { currentVm = nullptr; }

    static jdoubleArray java(FakeArray& array) { return reinterpret_cast<jdoubleArray>(&array); }

    FakeVm state;
    JNINativeInterface_ functions{};
    JNIEnv env{};
};

TEST_F(ZelmarNatives, EveryArrayIsGivenBackInMode0) {
    FakeArray input{16};
    EXPECT_EQ(Java_com_tessin_zelmar_Zelmar_Cal(&env, nullptr, java(input), 4), 0);
    EXPECT_EQ(input.pinned, 0);
    EXPECT_EQ(input.releaseModes, std::vector<jint>{0});

    FakeArray blue{12}, green{12}, red{12};
    EXPECT_EQ(Java_com_tessin_zelmar_Zelmar_IsWater(&env, nullptr, java(blue), java(green), java(red)), JNI_FALSE);
    for (const FakeArray* a : {&blue, &green, &red}) {
        EXPECT_EQ(a->pinned, 0);
        EXPECT_EQ(a->releaseModes, std::vector<jint>{0});
    }
    EXPECT_TRUE(state.thrown.empty());
}

TEST_F(ZelmarNatives, ElementsTheMachineCannotProvideGiveTheNeutralValue) {
    FakeArray unavailable{22, false};
    EXPECT_EQ(Java_com_tessin_zelmar_Zelmar_Cal(&env, nullptr, java(unavailable), 4), 0);
    EXPECT_EQ(Java_com_tessin_zelmar_Zelmar_CalT(&env, nullptr, java(unavailable), 1), 0.0);
    EXPECT_EQ(Java_com_tessin_zelmar_Zelmar_NewCal(&env, nullptr, java(unavailable), 10), 0);
    EXPECT_TRUE(unavailable.releaseModes.empty());
    // Only the machine's own error is pending, once per call.
    EXPECT_EQ(state.thrown, std::vector<std::string>(3, "java/lang/OutOfMemoryError"));
}

// The array that fails is the last argument, so blue and green are already held and each must be
// released once, while red, never obtained, must not be.
TEST_F(ZelmarNatives, IsWaterGivesBackWhatItGotWhenALaterArrayFails) {
    FakeArray blue{12}, green{12};
    FakeArray red{12, false};
    EXPECT_EQ(Java_com_tessin_zelmar_Zelmar_IsWater(&env, nullptr, java(blue), java(green), java(red)), JNI_FALSE);
    EXPECT_EQ(blue.releaseModes, std::vector<jint>{0});
    EXPECT_EQ(green.releaseModes, std::vector<jint>{0});
    EXPECT_EQ(blue.pinned + green.pinned, 0);
    EXPECT_TRUE(red.releaseModes.empty());
}

TEST_F(ZelmarNatives, ShortArraysAreNeverPinned) {
    FakeArray fifteen{15};
    FakeArray twelve{12}, eleven{11};
    EXPECT_EQ(Java_com_tessin_zelmar_Zelmar_Cal(&env, nullptr, java(fifteen), 4), 0);
    // The same sufficient array stands on both sides of the short one. Had blue been pinned before
    // green's length was checked, giving it back would have left an entry in its releaseModes.
    EXPECT_EQ(Java_com_tessin_zelmar_Zelmar_IsWater(&env, nullptr, java(twelve), java(eleven), java(twelve)),
              JNI_FALSE);
    EXPECT_EQ(Java_com_tessin_zelmar_Zelmar_NewCal(&env, nullptr, nullptr, 4), 0);
    EXPECT_TRUE(fifteen.releaseModes.empty());
    EXPECT_TRUE(twelve.releaseModes.empty());
    EXPECT_EQ(state.thrown, (std::vector<std::string>{
                                "java/lang/IllegalArgumentException: Cal: input must hold at least 16 values, has 15",
                                "java/lang/IllegalArgumentException: IsWater: green must hold at least 12 values, has 11",
                                "java/lang/NullPointerException: NewCal: input is null",
                            }));
}

}  // namespace
