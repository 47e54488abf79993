/*
 * Formats log messages as printf does, echoes those of warning priority and above to standard
 * error, and keeps every message in one process-wide list. A mutex guards that list, so threads
 * may log while another takes the lines. Taking empties the list, both for native tests and for
 * the Java entry point, which is built on the native one, so each line is handed out once.
 */
#include <android/log.h>
#include <jni.h>

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

#include "HostLog.h"

namespace {

std::mutex logMutex;
std::vector<HostLogLine> logLines;

// A test process may log without ever reading; keep memory bounded.
constexpr size_t MAX_KEPT_LINES = 100000;

}  // namespace

extern "C" int __android_log_print(int prio, const char* tag, const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  va_list copy;
  va_copy(copy, args);
  // The first pass only measures the text. It works on a copy because vsnprintf uses up its
  // va_list, and args is still needed for the second pass.
  int length = std::vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
  // The extra byte is for the terminator, which lands on the string's own closing null.
  if (length > 0) std::vsnprintf(text.data(), text.size() + 1, fmt, args);
  va_end(args);

  const char* safeTag = tag ? tag : "";
  if (prio >= ANDROID_LOG_WARN) std::fprintf(stderr, "%d %s: %s\n", prio, safeTag, text.c_str());
  std::lock_guard<std::mutex> lock(logMutex);
  // When the list is full the oldest line goes, so the latest ones survive.
  if (logLines.size() >= MAX_KEPT_LINES) logLines.erase(logLines.begin());
  logLines.push_back({prio, safeTag, text});
  return length;
}

std::vector<HostLogLine> hostLogTake() {
  std::lock_guard<std::mutex> lock(logMutex);
  std::vector<HostLogLine> taken;
  // Swapping with an empty vector takes the lines and clears the list in one step under the lock.
  taken.swap(logLines);
  return taken;
}

// Java side of the tests: com.kavrel.testing.HostLog.take() returns and forgets the lines,
// each as "priority|tag|text".
extern "C" JNIEXPORT jobjectArray JNICALL Java_com_kavrel_testing_HostLog_take(JNIEnv* env, jclass) {
  std::vector<HostLogLine> lines = hostLogTake();
  jclass stringClass = env->FindClass("java/lang/String");
  if (!stringClass) return nullptr;
  jobjectArray result = env->NewObjectArray(static_cast<jsize>(lines.size()), stringClass, nullptr);
  if (!result) return nullptr;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string joined = std::to_string(lines[i].priority) + "|" + lines[i].tag + "|" + lines[i].text;
    jstring s = env->NewStringUTF(joined.c_str());
    if (!s) return nullptr;
    env->SetObjectArrayElement(result, static_cast<jsize>(i), s);
    // Releasing each string here keeps the number of local references constant however many lines
    // there are.
    env->DeleteLocalRef(s);
  }
  return result;
}
