// The translation of native exceptions into Java exceptions, in a real Java VM.
#include <gtest/gtest.h>

#include <opencv2/core.hpp>

#include <stdexcept>

#include "HostLog.h"
#include "binding/JavaExceptions.h"
#include "tests/binding/TestJvm.h"

namespace {

// Both strings stay empty when no exception was pending, so a missing throw shows up as a failed
// comparison of the class name.
struct Thrown {
  std::string className, message;
};

// Takes the pending Java exception.
Thrown takePending(JNIEnv* env) {
  jthrowable pending = env->ExceptionOccurred();
  if (!pending) return {};
  // The exception must be cleared before the lookups and calls below, since JNI allows very few
  // functions while one is pending. The local reference in pending keeps the object usable.
  env->ExceptionClear();
  jclass type = env->GetObjectClass(pending);
  jclass classClass = env->FindClass("java/lang/Class");
  // type is itself a java.lang.Class object, so getName is looked up on Class and not on the
  // exception's own class.
  auto name = static_cast<jstring>(
      env->CallObjectMethod(type, env->GetMethodID(classClass, "getName", "()Ljava/lang/String;")));
  jclass throwable = env->FindClass("java/lang/Throwable");
  auto message = static_cast<jstring>(
      env->CallObjectMethod(pending, env->GetMethodID(throwable, "getMessage", "()Ljava/lang/String;")));
  // Copies the characters into a std::string before giving the VM its buffer back.
  auto text = [env](jstring s) {
    const char* chars = env->GetStringUTFChars(s, nullptr);
    std::string copy(chars);
    env->ReleaseStringUTFChars(s, chars);
    return copy;
  };
  return {text(name), text(message)};
}

}  // namespace

// A null pointer stands for something thrown that is no std::exception. cv::Exception derives from
// std::exception, so the last case checks that the more specific kind is the one named. Its text
// is the one OpenCV composes from file, line, code and function, line break included.
TEST(JavaExceptions, MessagesNameTheKindOfException) {
  EXPECT_EQ("unknown exception", binding::javaMessage(nullptr));
  const std::runtime_error plain("bad size");
  EXPECT_EQ("std::exception: bad size", binding::javaMessage(&plain));
  const cv::Exception library(cv::Error::StsAssert, "rows > 0", "f", "m.cpp", 12);
  EXPECT_EQ("cv::Exception: m.cpp:12: error: (-215) rows > 0 in function f\n", binding::javaMessage(&library));
}

TEST(JavaExceptions, WithoutCvExceptionEveryErrorIsAPlainException) {
  JNIEnv* env = testJvmEnv();
  ASSERT_NE(nullptr, env);
  // Discards whatever was logged earlier in this process; otherwise the count of three lines below
  // could be wrong.
  hostLogTake();
  const cv::Exception library(cv::Error::StsBadArg, "no", "g", "x.cpp", 3);
  binding::throwJavaException(env, binding::MAT_TAG, "Mat::n_1t()", &library);
  Thrown thrown = takePending(env);
  // The VM of this test has no org.opencv.core.CvException.
  EXPECT_EQ("java.lang.Exception", thrown.className);
  EXPECT_EQ("cv::Exception: x.cpp:3: error: (-5) no in function g\n", thrown.message);

  const std::out_of_range range("index");
  binding::throwJavaException(env, binding::UTILS_TAG, "split", &range);
  thrown = takePending(env);
  EXPECT_EQ("java.lang.Exception", thrown.className);
  EXPECT_EQ("std::exception: index", thrown.message);

  binding::throwJavaException(env, binding::UTILS_TAG, "merge", nullptr);
  EXPECT_EQ("unknown exception", takePending(env).message);

  // Each of the three throws must have logged one line, in the order of the calls, with the tag it
  // was given and the method name in front of the message.
  const std::vector<HostLogLine> lines = hostLogTake();
  ASSERT_EQ(3u, lines.size());
  // 6 is ANDROID_LOG_ERROR.
  EXPECT_EQ(6, lines[0].priority);
  EXPECT_EQ("org.opencv.core.Mat", lines[0].tag);
  EXPECT_EQ("Mat::n_1t() caught cv::Exception: x.cpp:3: error: (-5) no in function g\n", lines[0].text);
  EXPECT_EQ("org.opencv.android.Utils", lines[1].tag);
  EXPECT_EQ("split caught std::exception: index", lines[1].text);
  EXPECT_EQ("merge caught unknown exception", lines[2].text);
}
