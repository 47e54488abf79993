// Test access to the host log stand-in: every line written through __android_log_print is
// kept (and echoed to standard error) until a test takes it.
#pragma once

#include <string>
#include <vector>

struct HostLogLine {
  int priority;
  std::string tag;
  std::string text;
};

__attribute__((visibility("default"))) std::vector<HostLogLine> hostLogTake();
