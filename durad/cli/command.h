// What every durad-cli command shares: its arguments, the usage error, the
// answer flags, the exit statuses and the frame of a command on the lists.
#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "common/console.h"
#include "durad/cli/console_view.h"
#include "durad/basewords/listsaccess.h"

namespace durad::cli {

// Exit statuses, as the man page states them.
constexpr int kDone = 0;
constexpr int kFailed = 1;      // refused, cancelled, or an input/output error
constexpr int kUsageError = 2;
constexpr int kLeftOut = 3;     // ran to its end but went on without something

// The arguments after the command's name, taken one by one.
struct Args {
  std::vector<std::string> items;
  std::size_t at = 0;
  bool more() const { return at < items.size(); }
  const std::string& next() { return items[at++]; }
};

// Prints the whole usage, as --help does.
void PrintUsage(std::ostream& out);

// Says what is wrong with the command line, then the usage; kUsageError.
int Usage(const std::string& problem);

// --yes and --no answer every question of the command; without them a
// terminal is asked and anything else is answered Cancel.
bool TakeAnswerFlag(const std::string& argument);
void SetAnswers(vp::AnswerPolicy policy);
vp::AnswerPolicy Answers();

// A whole number that fits a count: an optional sign and up to ten digits.
bool IsCount(const std::string& text);

// Work on the lists, which says whether it did it.
using ListsJob = std::function<bool(ConsoleView&, const ListsAccess&)>;

// Runs `job` on the lists of `listDir` (the current folder when empty). Exit
// kDone when it did its work, kLeftOut when it left something out, kFailed
// when it did not or an input/output error ended it.
int WithLists(const std::string& listDir, const ListsJob& job);

// The commands, each in a file of its own.
int RunCommand(Args& args);
int HeadwordsCommand(Args& args);
int MoveCommand(Args& args);
int RecoverCommand(Args& args);
int UndoCommand(Args& args);
int MakeListsCommand(Args& args);
int ConcordCommand(Args& args);

}  // namespace durad::cli
