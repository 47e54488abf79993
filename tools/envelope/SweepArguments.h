// The command line of the sweep programs (envelope, capture_sweep): a command, then --name value
// pairs and the rest in order.
#pragma once

#include <opencv2/core.hpp>

#include <map>
#include <string>
#include <vector>

#include "tools/envelope/EnvelopeSweep.h"

class SweepArguments {
 public:
  // Reads argv[from] on; an option without its value is an error (std::invalid_argument).
  SweepArguments(int argc, char** argv, int from);

  bool Has(const std::string& name) const { return options.count(name) > 0; }
  // The option's value; otherwise when it is not given, an error when otherwise is empty too.
  std::string Get(const std::string& name, const std::string& otherwise = "") const;
  int GetInt(const std::string& name, int otherwise) const;
  // "WxH", both positive.
  cv::Size GetSize(const std::string& name) const;
  const std::vector<std::string>& Rest() const { return rest; }

  // The selection --family F,..., --factor X,..., --size WxH,... over the given defaults.
  SweepOptions Selection(SweepOptions defaults) const;

 private:
  std::map<std::string, std::string> options;
  std::vector<std::string> rest;
};
