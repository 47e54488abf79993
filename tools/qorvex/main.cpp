// qorvex: analyse strip photos from the command line with the same code the app's natives run.
#include <opencv2/core/utils/logger.hpp>

#include <iostream>

#include "tools/qorvex/CommandLine.h"
#include "tools/qorvex/Commands.h"

namespace {

const char* USAGE =
    "usage:\n"
    "  qorvex locate PHOTO... [--roi X,Y,W,H] [--type any|eleven-pad|dry-chemistry|gold-green|gold-yellow|gold-blue]\n"
    "                [--draw] [--out DIR] [--json] [--list FILE]\n"
    "      FILE: one photo a line, PHOTO [--type T] [--roi X,Y,W,H]\n"
    "  qorvex check PHOTO... [--roi X,Y,W,H] [--type ...] [--json]   (can the photo be read; if not, what to change)\n"
    "  qorvex colors PHOTO [--roi X,Y,W,H] [--type ...]\n"
    "  qorvex read PHOTO... [--roi X,Y,W,H] [--type ...] [--items TABLE] [--json]   (item, level, colour vectors per pad)\n"
    "  qorvex grade --item N --pad B,G,R,H,S,V,L,a,b,u,v --ref B,G,R,H,S,V,L,a,b,u,v\n"
    "  qorvex grade --json FILE\n"
    "  qorvex render CARD [--seed N] [--size WxH] [--tilt DEG] [--tint B,G,R] --out FILE\n"
    "  qorvex render --list             (card names and the type to request)\n";

}  // namespace

int main(int argc, char** argv) {
  // The image library's own warnings (a file it cannot open) would repeat our errors.
  cv::utils::logging::setLogLevel(cv::utils::logging::LOG_LEVEL_ERROR);
  if (argc < 2) {
    std::cerr << USAGE;
    return EXIT_USAGE;
  }
  const std::string command = argv[1];
  const std::vector<std::string> words(argv + 2, argv + argc);
  try {
    if (command == "locate") return RunLocate(words);
    if (command == "check") return RunCheck(words);
    if (command == "colors") return RunColors(words);
    if (command == "read") return RunRead(words);
    if (command == "grade") return RunGrade(words);
    if (command == "render") return RunRender(words);
    if (command == "--help" || command == "help") {
      std::cout << USAGE;
      return 0;
    }
    std::cerr << "qorvex: unknown command '" << command << "'\n" << USAGE;
    return EXIT_USAGE;
  } catch (const UsageError& e) {
    std::cerr << "qorvex: " << e.what() << "\n";
    return EXIT_USAGE;
  } catch (const std::exception& e) {
    std::cerr << "qorvex: " << e.what() << "\n";
    return EXIT_SOME_FAILED;
  }
}
