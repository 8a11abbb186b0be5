// durad-cli: the headless front end of durad, for scripts. Here the command
// is chosen; each lives in a file of its own.
#include <iostream>
#include <string>

#include "common/charclass.h"
#include "common/signals.h"
#include "durad/cli/command.h"
#include "durad/run/version.h"

namespace {

// --help and --version anywhere on the line win over the command.
bool AsksForHelpOrVersion(const std::string& a) {
  if (a == "--help") {
    durad::cli::PrintUsage(std::cout);
    return true;
  }
  if (a == "--version") {
    std::cout << "durad-cli " << durad::kVersion << "\n";
    return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace durad::cli;
  vp::RemoveTemporariesOnSignals();
  Args args;
  for (int i = 1; i < argc; ++i) args.items.emplace_back(argv[i]);
  if (!args.more()) return Usage("no command");
  const std::string command = args.next();
  if (command == "-h") {
    PrintUsage(std::cout);
    return kDone;
  }
  for (const std::string& a : args.items) {  // the command among them
    if (AsksForHelpOrVersion(a)) return kDone;
  }
  if (command == "--print-classes") {
    std::cout << vp::ClassFileText(vp::DefaultCharClasses(vp::DefaultClasses::Durad), "durad.txt");
    return kDone;
  }
  if (command == "run") return RunCommand(args);
  if (command == "headwords") return HeadwordsCommand(args);
  if (command == "move") return MoveCommand(args);
  if (command == "recover") return RecoverCommand(args);
  if (command == "undo") return UndoCommand(args);
  if (command == "make-lists") return MakeListsCommand(args);
  if (command == "concord") return ConcordCommand(args);
  return Usage("unknown command " + command);
}
