// The main of a sweep program (envelope, capture_sweep, results): argv[1] names the command,
// the rest are its arguments.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "tools/envelope/SweepArguments.h"

using SweepCommands = std::map<std::string, std::function<int(const SweepArguments&)>>;

// Runs the command with the arguments after it; an unknown command or a bad argument prints
// what was wrong and the usage, and gives 2.
int RunSweepCommand(int argc, char** argv, const char* program, const SweepCommands& commands, const char* usage);
