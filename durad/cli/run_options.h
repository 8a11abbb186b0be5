// The options of `durad-cli run`, parsed from one table that also prints
// their help, so an option and its help line cannot drift apart.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "common/pipeline.h"
#include "durad/cli/command.h"
#include "durad/basewords/runsettings.h"

namespace durad::cli {

// What the options of a run set, as typed; checked by the run afterwards.
struct RunArguments {
  std::vector<std::string> inputs;
  // What the switches set; the rest keep their defaults.
  RunSettings settings;
  std::string save, lists, sort = "alpha", stopList, listDir;
  std::string encoding = "auto", listEncoding = "auto", outputEncoding = "auto";
  // Where batch results go: -o DIR/ with --batch, once the run has checked it.
  std::string batchFolder;
};

// The arguments of `run`; nothing after a usage error, which is printed.
std::optional<RunArguments> ParseRunArguments(Args& args);

// The `run options:` part of the usage.
void PrintRunOptions(std::ostream& out);

}  // namespace durad::cli
