// Grading through the same functions as the libZelmar natives.
#include <fstream>
#include <iostream>

#include <nlohmann/json.hpp>

#include "calc/ExtendedGrading.h"
#include "calc/Grading.h"
#include "tools/qorvex/CommandLine.h"
#include "tools/qorvex/Commands.h"

namespace {

constexpr const char* FEATURES = "B,G,R,H,S,V,L,a,b,u,v";

nlohmann::json gradeLevel(int item, const std::vector<double>& pad, const std::vector<double>& ref) {
  std::vector<double> input(pad);
  input.insert(input.end(), ref.begin(), ref.end());
  return {{"item", item}, {"level", zelmar::gradePadExtended(input.data(), item)}};
}

std::vector<double> numbersFromJson(const nlohmann::json& value, const std::string& what, size_t count) {
  if (!value.is_array() || value.size() != count)
    throw UsageError(what + ": expected an array of " + std::to_string(count) + " numbers");
  std::vector<double> numbers;
  for (const nlohmann::json& v : value) {
    if (!v.is_number()) throw UsageError(what + ": " + v.dump() + " is not a number");
    numbers.push_back(v.get<double>());
  }
  return numbers;
}

int itemFromJson(const nlohmann::json& request) {
  if (!request.contains("item") || !request["item"].is_number_integer()) throw UsageError("item: a whole number is needed");
  return request["item"].get<int>();
}

// --json FILE: one request {"item": N, "pad": [11], "ref": [11]} or an array of them.
int gradeFromFile(const std::string& file) {
  std::ifstream in(file);
  if (!in) throw UsageError("cannot read " + file);
  nlohmann::json requests;
  try {
    requests = nlohmann::json::parse(in);
  } catch (const nlohmann::json::parse_error& e) {
    throw UsageError(file + " is not valid JSON: " + e.what());
  }
  if (!requests.is_array()) requests = nlohmann::json::array({requests});
  for (const nlohmann::json& r : requests) {
    if (!r.is_object()) throw UsageError(file + ": each request must be an object");
    std::cout << gradeLevel(itemFromJson(r), numbersFromJson(r.value("pad", nlohmann::json()), "pad", 11),
                            numbersFromJson(r.value("ref", nlohmann::json()), "ref", 11))
                     .dump()
              << "\n";
  }
  return 0;
}

}  // namespace

int RunGrade(const std::vector<std::string>& words) {
  const CommandLine line =
      CommandLine::Parse(words, {}, {"item", "pad", "ref", "json", "color", "k", "blue", "green", "red"});
  const std::string mode = line.positional.empty() ? "level" : line.positional[0];
  if (line.positional.size() > 1) throw UsageError("grade takes one mode: level, similarity or water");

  if (mode == "level") {
    if (line.Has("json")) return gradeFromFile(line.Get("json"));
    if (!line.Has("item") || !line.Has("pad") || !line.Has("ref"))
      throw UsageError(std::string("grade needs --item N --pad ") + FEATURES + " --ref " + FEATURES);
    std::cout << gradeLevel(ParseInt(line.Get("item"), "--item"), ParseNumbers(line.Get("pad"), "--pad", 11),
                            ParseNumbers(line.Get("ref"), "--ref", 11))
                     .dump()
              << "\n";
    return 0;
  }
  if (mode == "similarity") {
    if (!line.Has("color") || !line.Has("k")) throw UsageError("grade similarity needs --color B,G,R --k 1..4");
    const std::vector<double> colour = ParseNumbers(line.Get("color"), "--color", 3);
    const int k = ParseInt(line.Get("k"), "--k");
    std::cout << nlohmann::json{{"k", k}, {"similarity", zelmar::colourSimilarity(colour.data(), k)}}.dump() << "\n";
    return 0;
  }
  if (mode == "water") {
    if (!line.Has("blue") || !line.Has("green") || !line.Has("red"))
      throw UsageError("grade water needs --blue, --green and --red, 12 values each");
    const std::vector<double> blue = ParseNumbers(line.Get("blue"), "--blue", 12);
    const std::vector<double> green = ParseNumbers(line.Get("green"), "--green", 12);
    const std::vector<double> red = ParseNumbers(line.Get("red"), "--red", 12);
    std::cout << nlohmann::json{{"water", zelmar::followsWaterProfile(blue.data(), green.data(), red.data())}}.dump()
              << "\n";
    return 0;
  }
  throw UsageError("unknown grade mode '" + mode + "' (level, similarity, water)");
}
