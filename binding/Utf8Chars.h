// The UTF-8 text of a Java string for the length of a native call.
#pragma once

#include <jni.h>

namespace binding {

// The UTF-8 text of a Java string, released when it goes out of scope.
class Utf8Chars {
 public:
  Utf8Chars(JNIEnv* env, jstring text)
      : env_(env), text_(text), chars_(text ? env->GetStringUTFChars(text, nullptr) : nullptr) {}
  ~Utf8Chars() {
    if (chars_) env_->ReleaseStringUTFChars(text_, chars_);
  }
  Utf8Chars(const Utf8Chars&) = delete;
  Utf8Chars& operator=(const Utf8Chars&) = delete;

  const char* get() const { return chars_ ? chars_ : ""; }

 private:
  JNIEnv* env_;
  jstring text_;
  const char* chars_;
};

}  // namespace binding
