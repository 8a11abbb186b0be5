// The options of `durad-cli run`, parsed from one table that also prints
// their help, so an option and its help line cannot drift apart.
#pragma once

#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "common/pipeline.h"
#include "durad/cli/command.h"
#include "durad/run/options.h"

namespace durad::cli {

// What the options of a run set, as typed; checked by the run afterwards.
struct RunArguments {
  std::vector<std::string> inputs;
  // The boxes the options tick or untick; the others keep the window's default.
  std::map<Option, bool> boxes;
  std::string save, lists, sort = "alpha", stopList, listDir;
  std::string encoding = "auto", listEncoding = "auto", outputEncoding = "auto";
  int threads = vp::DefaultThreads();
  int knownLists = 0;
  bool namesKnown = true;
  // Where batch results go: -o DIR/ with --batch, once the run has checked it.
  std::string batchFolder;
};

// The arguments of `run`; nothing after a usage error, which is printed.
std::optional<RunArguments> ParseRunArguments(Args& args);

// The `run options:` part of the usage.
void PrintRunOptions(std::ostream& out);

}  // namespace durad::cli
