#include "tools/envelope/SweepCommand.h"

#include <opencv2/core/utils/logger.hpp>

#include <iostream>
#include <stdexcept>

int RunSweepCommand(int argc, char** argv, const char* program, const SweepCommands& commands, const char* usage) {
  cv::utils::logging::setLogLevel(cv::utils::logging::LOG_LEVEL_ERROR);
  try {
    const auto command = commands.find(argc > 1 ? argv[1] : "");
    if (command != commands.end()) return command->second(SweepArguments(argc, argv, 2));
  } catch (const std::invalid_argument& e) {
    std::cerr << program << ": " << e.what() << "\n";
  }
  std::cerr << usage;
  return 2;
}
