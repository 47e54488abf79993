// String lists between Java (java.util.ArrayList) and native code.
#include <algorithm>
#include <string>
#include <vector>

#include "binding/Converters.h"

namespace {

// The list class, looked up once per process; the runtime guards the initialisation of
// each function's static, so concurrent first calls are safe.
jclass arrayListClass(JNIEnv* env) {
  jclass local = env->FindClass("java/util/ArrayList");
  // A local reference dies when the native call returns, while the callers keep the class in a
  // static, so it has to be a global one.
  auto global = static_cast<jclass>(env->NewGlobalRef(local));
  env->DeleteLocalRef(local);
  return global;
}

void addStrings(JNIEnv* env, jobject list, jmethodID add, const std::vector<std::string>& vs) {
  for (const std::string& s : vs) {
    // c_str() ends the text at the first zero byte, so anything after an embedded one is dropped.
    jstring element = env->NewStringUTF(s.c_str());
    env->CallBooleanMethod(list, add, element);
    // Released per element, so a long list does not fill the local reference table.
    env->DeleteLocalRef(element);
  }
}

}  // namespace

jobject vector_String_to_List(JNIEnv* env, std::vector<std::string>& vs) {
  static const jclass listClass = arrayListClass(env);
  static const jmethodID construct = env->GetMethodID(listClass, "<init>", "(I)V");
  static const jmethodID add = env->GetMethodID(listClass, "add", "(Ljava/lang/Object;)Z");
  // The int is only the initial capacity; the list starts empty and grows by the additions below.
  jobject list = env->NewObject(listClass, construct, static_cast<jint>(vs.size()));
  // A null list means a Java exception is pending, and null is returned with it.
  if (list) addStrings(env, list, add, vs);
  return list;
}

// Appends to vs and keeps what it already holds.
void List_to_vector_String(JNIEnv* env, jobject list, std::vector<std::string>& vs) {
  static const jclass listClass = arrayListClass(env);
  // The method IDs are those of java.util.ArrayList, so the list must be one or a subclass, not
  // just any List.
  static const jmethodID size = env->GetMethodID(listClass, "size", "()I");
  static const jmethodID get = env->GetMethodID(listClass, "get", "(I)Ljava/lang/Object;");
  const jint count = env->CallIntMethod(list, size);
  vs.reserve(vs.size() + static_cast<size_t>(std::max(count, 0)));
  for (jint i = 0; i < count; ++i) {
    auto element = static_cast<jstring>(env->CallObjectMethod(list, get, i));
    // A null element of the Java list reads as an empty string.
    if (!element) {
      vs.emplace_back();
      continue;
    }
    const char* text = env->GetStringUTFChars(element, nullptr);
    // The characters are null when the runtime cannot provide them; the entry is still added, so
    // positions match the list.
    vs.emplace_back(text ? text : "");
    if (text) env->ReleaseStringUTFChars(element, text);
    env->DeleteLocalRef(element);
  }
}

// Replaces the content of the caller's list, keeping the same list object.
void Copy_vector_String_to_List(JNIEnv* env, std::vector<std::string>& vs, jobject list) {
  static const jclass listClass = arrayListClass(env);
  static const jmethodID clear = env->GetMethodID(listClass, "clear", "()V");
  static const jmethodID add = env->GetMethodID(listClass, "add", "(Ljava/lang/Object;)Z");
  env->CallVoidMethod(list, clear);
  addStrings(env, list, add, vs);
}
