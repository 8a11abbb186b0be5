// durad-cli recover and undo: commands on the lists folder alone.
#include <iostream>
#include <string>

#include "common/files.h"
#include "common/journal.h"
#include "common/text.h"
#include "durad/basewords/lists.h"
#include "durad/cli/command.h"
#include "durad/run/run.h"

namespace durad::cli {

namespace {

// Takes --list-dir and the answer flags, then runs `job` on that folder's lists.
int ListsFolderCommand(Args& args, const ListsJob& job) {
  std::string listDir;
  while (args.more()) {
    const std::string a = args.next();
    if (TakeAnswerFlag(a)) continue;
    if (a == "--list-dir" && args.more()) {
      listDir = args.next();
    } else {
      return Usage(a == "--list-dir" ? "--list-dir needs a folder" : "unknown option " + a);
    }
  }
  return WithLists(listDir, job);
}

}  // namespace

// Takes the lists' lock, which finishes a change a stopped run left half done
// and removes its temporaries; says what it found.
int RecoverCommand(Args& args) {
  return ListsFolderCommand(args, [](ConsoleView& window, const ListsAccess& lists) {
    const int before = window.ProgressLineCount();
    const ListsLock lock = locklists(lists);
    // The current folder too, where results and their temporaries lie.
    if (!vp::SamePath(vp::CurrentDirWithSlash(), lists.dir)) {
      logrecovery(lists, "", vp::RecoverFolder("", false));
    }
    if (window.ProgressLineCount() == before) {
      logline(lists.log, "The lists in " + vp::DisplayName(lists.dir) + " hold no unfinished change", "", 0);
    }
    return true;
  });
}

// The window's Edit > Undo Last List Change.
int UndoCommand(Args& args) {
  return ListsFolderCommand(args, [](ConsoleView& window, const ListsAccess& lists) {
    const bool undone =
        UndoLastListChange(lists, [&](const std::string& text) { return window.ConfirmChange(text, true); });
    // Nothing to undo is a failure of the command: it is said where failures are.
    if (!undone && !window.cancelled()) {
      for (int i = window.ProgressLineCount() - 1; i >= 0; --i) {
        const std::string line = vp::Trim(window.ProgressLine(i));
        if (line.empty()) continue;
        std::cerr << "durad-cli: " << line << "\n";
        break;
      }
    }
    return undone;
  });
}

}  // namespace durad::cli
