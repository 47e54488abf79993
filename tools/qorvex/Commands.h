// The tool's subcommands; each returns the process exit code.
#pragma once

#include <string>
#include <vector>

// Exit codes: 0 every photo or input was handled, 1 at least one failed, 2 a usage error.
constexpr int EXIT_SOME_FAILED = 1;
constexpr int EXIT_USAGE = 2;

int RunLocate(const std::vector<std::string>& words);
int RunColors(const std::vector<std::string>& words);
int RunGrade(const std::vector<std::string>& words);
int RunRender(const std::vector<std::string>& words);
int RunCheck(const std::vector<std::string>& words);
int RunRead(const std::vector<std::string>& words);
