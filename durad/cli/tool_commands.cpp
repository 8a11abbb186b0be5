// durad-cli headwords and move: the Make Headword List and Move/Copy
// Basewords dialogs, with their edits set by the options, then OK.
#include <string>

#include "durad/basewords/tools.h"
#include "durad/cli/command.h"
#include "durad/run/run.h"

namespace durad::cli {

namespace {

// Both dialogs share --from, --to and --list-dir; move has options of its own.
int Tool(Args& args, bool move) {
  MoveCopyRequest request;
  std::string from = "basewrd1", to = move ? "basewrd4" : "headwords", listDir;
  int comparisons = 0;
  while (args.more()) {
    const std::string a = args.next();
    if (TakeAnswerFlag(a)) continue;
    auto value = [&](std::string& into) {
      if (!args.more()) return false;
      into = args.next();
      return true;
    };
    if (a == "--from") {
      if (!value(from)) return Usage("--from needs a name");
    } else if (a == "--to") {
      if (!value(to)) return Usage("--to needs a name");
    } else if (a == "--list-dir") {
      if (!value(listDir)) return Usage("--list-dir needs a folder");
    } else if (move && (a == "--greater" || a == "--equal" || a == "--less")) {
      const CountTest test = a == "--greater" ? CountTest::Greater
                             : a == "--equal" ? CountTest::Equal
                                              : CountTest::Less;
      if (comparisons++ > 0 && test != request.test) return Usage("--greater, --equal and --less exclude each other");
      request.test = test;
    } else if (move && a == "--count") {
      if (!value(request.filterNum) || !IsCount(request.filterNum)) return Usage("--count needs a whole number");
    } else if (move && a == "--copy") {
      request.copyWords = true;
    } else if (move && a == "--headwords-only") {
      request.headwordsOnly = true;
    } else if (move && a == "--family-totals") {
      request.familyTotals = true;
    } else if (move && a == "--no-append") {
      request.append = false;
    } else {
      return Usage("unknown option " + a);
    }
  }
  return WithLists(listDir, [&](ConsoleView& console, const ListsAccess& lists) {
    if (!move) return MakeHeadwordList(lists, from, to);
    request.from = from;
    request.to = to;
    // --no answers Cancel to the question before the change: what it would move is all there is to tell.
    request.dryRun = Answers() == vp::AnswerPolicy::AlwaysCancel;
    return MoveCopyBasewords(lists, request, [&](const std::string& text, bool changes) {
      return console.ConfirmChange(text, changes);
    });
  });
}

}  // namespace

int HeadwordsCommand(Args& args) { return Tool(args, false); }

int MoveCommand(Args& args) { return Tool(args, true); }

}  // namespace durad::cli
