// qorvex: analyse strip photos from the command line with the same code the app's natives run.
#include <opencv2/core/utils/logger.hpp>

#include <iostream>

#include "tools/qorvex/CommandLine.h"
#include "tools/qorvex/Commands.h"

namespace {

const char* USAGE =
    "usage:\n"
    "  qorvex locate PHOTO... [--roi X,Y,W,H] [--type any|eleven-pad|dry-chemistry|gold-green|gold-yellow|gold-blue]\n"
    "                [--draw] [--out DIR] [--json] [--list FILE] [--max-megapixels M]\n"
    "      FILE: one photo a line, PHOTO [--type T] [--roi X,Y,W,H]; quote a name with spaces\n"
    "  qorvex check PHOTO... [--roi X,Y,W,H] [--type ...] [--json] [--max-megapixels M]\n"
    "      (can the photo be read; if not, what to change)\n"
    "  qorvex colors PHOTO [--roi X,Y,W,H] [--type ...] [--max-megapixels M]\n"
    "  qorvex read PHOTO... [--roi X,Y,W,H] [--type ...] [--items TABLE] [--json] [--max-megapixels M]\n"
    "      (item, level, local level and colour vectors per pad)\n"
    "  qorvex grade --item N --pad B,G,R,H,S,V,L,a,b,u,v --ref B,G,R,H,S,V,L,a,b,u,v   (N: 0 to 10)\n"
    "  qorvex grade --json FILE         (FILE or - for standard input: an object, an array or JSON Lines)\n"
    "  qorvex grade similarity --color B,G,R --k 1..4\n"
    "  qorvex grade water --blue V1,...,V12 --green ... --red ...\n"
    "  qorvex render CARD [--seed N] [--size WxH] [--tilt DEG] [--tint GAIN_B,GAIN_G,GAIN_R] --out FILE\n"
    "  qorvex render --list             (card names and the type to request)\n"
    "photos larger than M megapixels (default 100) are refused before decoding.\n"
    "exit: 0 every input handled, 1 some input could not be (the rest was done), 2 a mistake in the command line\n";

}  // namespace

// The first word selects the command, the remaining words go to it unparsed, and its return value
// becomes the exit code. Exceptions that leave a command are turned into exit codes here, so none
// of those derived from std::exception ends the program abruptly.
int main(int argc, char** argv) {
  // The image library's own warnings (a file it cannot open) would repeat our errors.
  cv::utils::logging::setLogLevel(cv::utils::logging::LOG_LEVEL_ERROR);
  // Must precede the reads below: without a command word argv[1] is null, and argv + 2 would lie
  // past the end of the list.
  if (argc < 2) {
    std::cerr << USAGE;
    return EXIT_USAGE;
  }
  const std::string command = argv[1];
  // For "qorvex check a.jpg --json" this holds "a.jpg" and "--json"; for a command alone it is
  // empty.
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
    // Handlers are tried in order, so the specific one stands before the general one; a mistake in
    // the command line then exits with EXIT_USAGE and not EXIT_SOME_FAILED.
    std::cerr << "qorvex: " << e.what() << "\n";
    return EXIT_USAGE;
  } catch (const std::exception& e) {
    // An exception that gets this far has already left the command, so any inputs it had still to
    // handle are not processed.
    std::cerr << "qorvex: " << e.what() << "\n";
    return EXIT_SOME_FAILED;
  }
}
