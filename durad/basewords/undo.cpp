/*
 * Takes back the latest recorded change of the lists in one folder. The record from LastChange
 * feeds the log lines, the question and finally UndoLastChange, so what the user agrees to is what
 * is handed over to be undone. The lists' lock is taken before that record is looked up, and no
 * undo starts until the question is confirmed.
 */
#include "common/backup.h"
#include "common/files.h"
#include "common/encoding.h"
#include "common/text.h"
#include "durad/basewords/lists.h"
#include "durad/basewords/listfiles.h"
#include "durad/basewords/tools.h"

namespace durad {
namespace {

// The files, by their names alone where they lie in the lists' folder `dir`.
std::string Names(const std::vector<std::string>& paths, const std::string& dir) {
  std::string out;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const std::string& p = paths[i];
    // Only a path that starts with dir is shortened: with dir "/l/", "/l/BASEWRD1.txt" shows as
    // "BASEWRD1.txt", while a file elsewhere keeps its full path.
    const std::string shown = !dir.empty() && p.rfind(dir, 0) == 0 ? p.substr(dir.size()) : p;
    // The test for the first name comes before the one for the last, so a single file gets no "
    // and "; three read "A, B and C".
    out += (i == 0 ? "" : i + 1 == paths.size() ? " and " : ", ") + vp::DisplayName(shown);
  }
  return out;
}

// The question an undo asks: what it puts back and removes, and what it
// would lose.
std::string Question(const vp::Undone& u, const std::string& dir) {
  std::string text;
  for (const std::string& skipped : u.skipped) text += "The backup " + skipped + ", so it is passed over.\r";
  text += "Undo the " + u.what + " of " + u.when + ":";
  if (!u.restored.empty()) text += " put back " + Names(u.restored, dir) + " as they were before it";
  if (!u.restored.empty() && !u.removed.empty()) text += ", and";
  if (!u.removed.empty()) text += " remove " + Names(u.removed, dir) + ", which it made";
  text += " (in " + vp::DisplayName(dir) + ").";
  if (!u.changedSince.empty()) {
    text += "\r" + Names(u.changedSince, dir) + (u.changedSince.size() == 1 ? " was" : " were") +
            " changed since (by hand, by another change or from another folder): undoing loses those changes.";
  }
  return text + "\r" + (u.changedSince.empty() ? "Undo it?" : "Undo it anyway?");
}

}  // namespace

bool UndoLastListChange(const ListsAccess& lists, const std::function<bool(const std::string&)>& confirm) {
  // Comes before LastChange because locklists also finishes or rolls back interrupted changes,
  // which could alter what there is to undo.
  const ListsLock lock = locklists(lists);
  // The same fallback as in locklists, so the folder locked is the folder undone.
  const std::string dir = lists.dir.empty() ? vp::CurrentDirWithSlash() : lists.dir;
  RunLog& log = lists.log;
  const vp::Undone last = vp::LastChange(dir);
  for (const std::string& skipped : last.skipped) logline(log, "The backup " + skipped, "ERROR", 0);
  if (!last.found) {
    logline(log, "No change of the lists in " + vp::DisplayName(dir) + " to undo", "", 1);
    return false;
  }
  // Logged ahead of the question, so the log keeps these lines even when the user cancels.
  for (const std::string& path : last.changedSince) {
    logline(log, vp::DisplayName(path) + " was changed since the " + last.what + " of " + last.when, "", 0);
  }
  if (!confirm(Question(last, dir))) {
    logline(log, "Nothing was undone", "", 1);
    return false;
  }
  const vp::Undone done = vp::UndoLastChange(dir, last);
  // Files put back and files removed are added up: two restored and one removed are logged as 3
  // files.
  logline(log, "Undid the " + done.what + " of " + done.when + ": " +
                       vp::Counted(static_cast<long long>(done.restored.size() + done.removed.size()), "file", "files") +
                       " put back as they were before it",
          "", 1);
  return true;
}

}  // namespace durad
