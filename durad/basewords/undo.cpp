#include "common/backup.h"
#include "common/encoding.h"
#include "common/text.h"
#include "durad/basewords/lists.h"
#include "durad/basewords/runrecords.h"
#include "durad/basewords/tools.h"

namespace durad {
namespace {

std::string Names(const std::vector<std::string>& paths) {
  std::string out;
  for (const std::string& p : paths) out += (out.empty() ? "" : ", ") + vp::DisplayName(p);
  return out;
}

std::string Describe(const vp::Undone& u) {
  std::string text;
  for (const std::string& skipped : u.skipped) text += "The backup " + skipped + ", so it is passed over.\r";
  text += "Undo the " + u.what + " of " + u.when + ":";
  if (!u.restored.empty()) text += " put back " + Names(u.restored);
  if (!u.restored.empty() && !u.removed.empty()) text += ";";
  if (!u.removed.empty()) text += " remove " + Names(u.removed) + ", which it made";
  if (!u.changedSince.empty()) {
    text += "\r" + Names(u.changedSince) + (u.changedSince.size() == 1 ? " was" : " were") +
            " changed since (by hand, by another change or from another folder): undoing loses those changes";
  }
  return text;
}

}  // namespace

bool UndoLastListChange(RunRecords& run, const std::function<bool(const std::string&)>& confirm) {
  const ListsLock lock = locklists(run);
  const std::string dir = run.state.startDir;
  const vp::Undone last = vp::LastChange(dir);
  for (const std::string& skipped : last.skipped) logline(run.log, "The backup " + skipped, "ERROR", 0);
  if (!last.found) {
    logline(run.log, "No change of the lists in " + vp::DisplayName(dir) + " to undo", "", 1);
    return false;
  }
  for (const std::string& path : last.changedSince) {
    logline(run.log, vp::DisplayName(path) + " was changed since the " + last.what + " of " + last.when, "", 0);
  }
  if (!confirm(Describe(last) + "?")) {
    logline(run.log, "Nothing was undone", "", 1);
    return false;
  }
  const vp::Undone done = vp::UndoLastChange(dir, last);
  logline(run.log, "Undid the " + done.what + " of " + done.when + ": " +
                       vp::Counted(static_cast<long long>(done.restored.size() + done.removed.size()), "file", "files") +
                       " as they were before it",
          "", 1);
  return true;
}

}  // namespace durad
