// The string-list converters against a real Java VM started in this process.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "binding/Converters.h"
#include "tests/binding/TestJvm.h"

namespace {

// Builds an ArrayList through JNI. A null item is added as a Java null, which lets a test check
// how the converters read one. The list is returned as a local reference.
jobject newList(JNIEnv* env, const std::vector<const char*>& items) {
  jclass type = env->FindClass("java/util/ArrayList");
  jobject list = env->NewObject(type, env->GetMethodID(type, "<init>", "()V"));
  jmethodID add = env->GetMethodID(type, "add", "(Ljava/lang/Object;)Z");
  for (const char* item : items) {
    jstring s = item ? env->NewStringUTF(item) : nullptr;
    env->CallBooleanMethod(list, add, s);
    if (s) env->DeleteLocalRef(s);
  }
  env->DeleteLocalRef(type);
  return list;
}

// Reads a Java list back into native strings through the List interface, so it does not depend on
// the implementing class. The list must not contain null, because the characters of each element
// are fetched without a check.
std::vector<std::string> itemsOf(JNIEnv* env, jobject list) {
  jclass type = env->FindClass("java/util/List");
  jmethodID size = env->GetMethodID(type, "size", "()I");
  jmethodID get = env->GetMethodID(type, "get", "(I)Ljava/lang/Object;");
  std::vector<std::string> items;
  for (jint i = 0, n = env->CallIntMethod(list, size); i < n; ++i) {
    auto s = static_cast<jstring>(env->CallObjectMethod(list, get, i));
    const char* chars = env->GetStringUTFChars(s, nullptr);
    items.emplace_back(chars);
    env->ReleaseStringUTFChars(s, chars);
    // Dropped in each round so that long lists do not pile up local references.
    env->DeleteLocalRef(s);
  }
  env->DeleteLocalRef(type);
  return items;
}

}  // namespace

TEST(StringLists, NativeListToNewJavaList) {
  JNIEnv* env = testJvmEnv();
  ASSERT_NE(nullptr, env);
  // The strings include an empty one and a two-byte UTF-8 character, which must both come back
  // byte for byte.
  std::vector<std::string> strings{"pH", "", "Glukose \xc3\xbc"};
  jobject list = vector_String_to_List(env, strings);
  ASSERT_NE(nullptr, list);
  EXPECT_FALSE(env->ExceptionCheck());
  jclass arrayList = env->FindClass("java/util/ArrayList");
  EXPECT_TRUE(env->IsInstanceOf(list, arrayList));
  EXPECT_EQ(strings, itemsOf(env, list));
}

TEST(StringLists, JavaListAppendsToTheNativeList) {
  JNIEnv* env = testJvmEnv();
  ASSERT_NE(nullptr, env);
  jobject list = newList(env, {"x", nullptr, "yz"});
  // The entry already present shows that this converter adds to the vector and does not clear it:
  // one kept string plus three list elements give four.
  std::vector<std::string> strings{"kept"};
  List_to_vector_String(env, list, strings);
  EXPECT_FALSE(env->ExceptionCheck());
  // A null element reads as an empty string.
  EXPECT_EQ((std::vector<std::string>{"kept", "x", "", "yz"}), strings);
}

TEST(StringLists, CopyReplacesWhatTheJavaListHeld) {
  JNIEnv* env = testJvmEnv();
  ASSERT_NE(nullptr, env);
  jobject list = newList(env, {"old", "older", "oldest"});
  // Two strings replace three, so a copy that only overwrote positions would leave "oldest" at the
  // end.
  std::vector<std::string> strings{"new", "newer"};
  Copy_vector_String_to_List(env, strings, list);
  EXPECT_FALSE(env->ExceptionCheck());
  EXPECT_EQ(strings, itemsOf(env, list));
  std::vector<std::string> none;
  // Copying an empty vector must empty the Java list and not leave the two strings from before.
  Copy_vector_String_to_List(env, none, list);
  EXPECT_TRUE(itemsOf(env, list).empty());
}
