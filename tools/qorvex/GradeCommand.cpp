// Grading through the same functions as the libZelmar natives.
#include <opencv2/core.hpp>

#include <cmath>
#include <iostream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "calc/ExtendedGrading.h"
#include "calc/Grading.h"
#include "tools/qorvex/CommandLine.h"
#include "tools/qorvex/Commands.h"
#include "tools/qorvex/GradeRequests.h"

namespace {

using nlohmann::json;

// The same eleven names in the same order as FEATURE_NAMES, as text for messages. The order is
// also that of the pad and ref values, so the indices in checkReference depend on it.
constexpr const char* FEATURES = "B,G,R,H,S,V,L,a,b,u,v";
const char* const FEATURE_NAMES[] = {"B", "G", "R", "H", "S", "V", "L", "a", "b", "u", "v"};
constexpr int LAST_ITEM = 10;

// An input the libraries would answer with a level that means nothing; the message names it.
struct Ungradable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The range is tested before the cast, and in negated form so that a NaN would fail too. For
// example, 10 passes, 11 is out of range and 2.5 fails the floor test.
int checkedItem(double item) {
  if (!(item >= 0 && item <= LAST_ITEM) || item != std::floor(item))
    throw Ungradable(cv::format("item %g is not a test item (0 to %d)", item, LAST_ITEM));
  return static_cast<int>(item);
}

// Every value of a colour is an 8-bit encoding.
void checkRange(const std::vector<double>& values, const std::string& what, const char* const* names) {
  // Both ends are allowed. With names a bad value is called by its feature; without them by its
  // position from 1, so values[2] is "value 3".
  for (size_t k = 0; k < values.size(); ++k)
    if (values[k] < 0 || values[k] > 255)
      throw Ungradable(what + ": " + (names ? std::string(names[k]) : "value " + std::to_string(k + 1)) + " is " +
                       cv::format("%g", values[k]) + ", outside 0 to 255");
}

// The pad is graded as a share of the reference: every feature but H, S and V divides it.
void checkReference(const std::vector<double>& ref) {
  // The indices left out, 3, 4 and 5, are H, S and V. Callers pass eleven values.
  for (int k : {0, 1, 2, 6, 7, 8, 9, 10})
    if (ref[k] == 0)
      throw Ungradable(std::string("ref: ") + FEATURE_NAMES[k] +
                       " is 0, and the pad is graded as a share of the reference (a white area reads about 245)");
}

// The checks come first because the grading function returns a level even for values that mean
// nothing. Both vectors must hold eleven values, which numbersFromJson and checkedNumbers ensure.
json gradeLevel(int item, const std::vector<double>& pad, const std::vector<double>& ref) {
  checkRange(pad, "pad", FEATURE_NAMES);
  checkRange(ref, "ref", FEATURE_NAMES);
  checkReference(ref);
  // The grading function takes one array: the pad at 0 to 10, then the reference at 11 to 21.
  std::vector<double> input(pad);
  input.insert(input.end(), ref.begin(), ref.end());
  return {{"item", item}, {"level", zelmar::gradePadExtended(input.data(), item)}};
}

std::vector<double> numbersFromJson(const json& request, const std::string& what, size_t count) {
  // A missing key becomes null and so gets the same message as a value that is no array. The
  // request must already be known to be an object, since value() throws on other types.
  const json value = request.value(what, json());
  if (!value.is_array() || value.size() != count)
    throw Ungradable(what + ": expected an array of " + std::to_string(count) + " numbers (" + FEATURES + ")");
  std::vector<double> numbers;
  for (const json& v : value) {
    if (!v.is_number()) throw Ungradable(what + ": " + v.dump() + " is not a number");
    numbers.push_back(v.get<double>());
  }
  return numbers;
}

// Types are tested before they are converted, so that a malformed request ends in Ungradable, the
// one exception gradeFromFile catches for an entry, and not in an exception of the JSON library
// that would stop the rest.
json gradeRequest(const json& request) {
  if (!request.is_object()) throw Ungradable("expected an object {\"item\": N, \"pad\": [11 numbers], \"ref\": [...]}");
  if (!request.contains("item") || !request["item"].is_number())
    throw Ungradable("item: a test item 0 to " + std::to_string(LAST_ITEM) + " is needed");
  const int item = checkedItem(request["item"].get<double>());
  return gradeLevel(item, numbersFromJson(request, "pad", 11), numbersFromJson(request, "ref", 11));
}

// --json FILE: each entry graded on its own; one that cannot be is named and the rest go on.
int gradeFromFile(const std::string& file) {
  int failed = 0;
  for (const GradeEntry& entry : GradeRequests::Read(file)) {
    // An entry that could not be parsed arrives with its error set; it skips grading and is
    // reported in the same way as one that cannot be graded.
    std::string error = entry.error;
    if (error.empty()) {
      try {
        std::cout << gradeRequest(entry.request).dump() << "\n";
      } catch (const Ungradable& e) {
        error = entry.where + ": " + e.what();
      }
    }
    if (error.empty()) continue;
    ++failed;
    // Starts from the entry's place, so that the record says which entry or line of the input
    // failed. It goes to standard output in sequence with the levels, which keeps one output line
    // for each entry.
    json report = entry.place;
    report["error"] = error;
    std::cout << report.dump(-1, ' ', false, json::error_handler_t::replace) << "\n";
    std::cerr << "qorvex: " << error << "\n";
  }
  return failed ? EXIT_SOME_FAILED : 0;
}

// Only pad and ref have eleven values, so the count decides whether messages use feature names or
// positions.
std::vector<double> checkedNumbers(const CommandLine& line, const std::string& name, size_t count) {
  std::vector<double> numbers = ParseNumbers(line.Get(name), "--" + name, count);
  checkRange(numbers, "--" + name, count == 11 ? FEATURE_NAMES : nullptr);
  return numbers;
}

}  // namespace

// The first positional word chooses the mode, and none means level. Values from the command line
// are all or nothing: an Ungradable becomes a UsageError. Entries of a --json file are instead
// reported one by one by gradeFromFile.
int RunGrade(const std::vector<std::string>& words) {
  const CommandLine line =
      CommandLine::Parse(words, {}, {"item", "pad", "ref", "json", "color", "k", "blue", "green", "red"});
  const std::string mode = line.positional.empty() ? "level" : line.positional[0];
  if (line.positional.size() > 1) throw UsageError("grade takes one mode: level, similarity or water");

  try {
    if (mode == "level") {
      // Tested first, so --json takes precedence over --item, --pad and --ref.
      if (line.Has("json")) return gradeFromFile(line.Get("json"));
      if (!line.Has("item") || !line.Has("pad") || !line.Has("ref"))
        throw UsageError(std::string("grade needs --item N --pad ") + FEATURES + " --ref " + FEATURES +
                         ", or --json FILE");
      // Parsed as a plain number, so that checkedItem gives the message for a fraction as well as
      // for an item out of range.
      const int item = checkedItem(ParseNumbers(line.Get("item"), "--item", 1)[0]);
      std::cout << gradeLevel(item, checkedNumbers(line, "pad", 11), checkedNumbers(line, "ref", 11)).dump() << "\n";
      return 0;
    }
    if (mode == "similarity") {
      if (!line.Has("color") || !line.Has("k")) throw UsageError("grade similarity needs --color B,G,R --k 1..4");
      const std::vector<double> colour = checkedNumbers(line, "color", 3);
      const int k = ParseInt(line.Get("k"), "--k");
      if (k < 1 || k > 4) throw UsageError("--k: " + std::to_string(k) + " is not a reference colour (1 to 4)");
      std::cout << json{{"k", k}, {"similarity", zelmar::colourSimilarity(colour.data(), k)}}.dump() << "\n";
      return 0;
    }
    if (mode == "water") {
      if (!line.Has("blue") || !line.Has("green") || !line.Has("red"))
        throw UsageError("grade water needs --blue, --green and --red, 12 values each");
      // The library gets bare pointers without a length, so the count of 12 has to be enforced
      // here for each channel.
      const std::vector<double> blue = checkedNumbers(line, "blue", 12);
      const std::vector<double> green = checkedNumbers(line, "green", 12);
      const std::vector<double> red = checkedNumbers(line, "red", 12);
      std::cout << json{{"water", zelmar::followsWaterProfile(blue.data(), green.data(), red.data())}}.dump() << "\n";
      return 0;
    }
  } catch (const Ungradable& e) {
    throw UsageError(e.what());  // a value of the command line: nothing was graded
  }
  // Each known mode returns or throws above, so only an unknown one gets here.
  throw UsageError("unknown grade mode '" + mode + "' (level, similarity, water)");
}
