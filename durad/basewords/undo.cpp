/*
 * Takes back the last recorded change of the lists in the run's folder. The lock is taken first
 * and held until the return, so no other holder of it can change the lists between the question
 * and the undoing. Names and Describe only word the question; vp::LastChange looks, and
 * vp::UndoLastChange acts.
 */
#include "common/backup.h"
#include "common/encoding.h"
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
  // With files of both kinds the text ends " put back A, B; remove C, which it made".
  std::string text = "Undo the " + u.what + " of " + u.when + ":";
  if (!u.restored.empty()) text += " put back " + Names(u.restored);
  if (!u.restored.empty() && !u.removed.empty()) text += ";";
  if (!u.removed.empty()) text += " remove " + Names(u.removed) + ", which it made";
  return text;
}

}  // namespace

bool UndoLastListChange(RunRecords& run, const std::function<bool(const std::string&)>& confirm) {
  const ListsLock lock = locklists(run);
  const std::string dir = run.state.startDir;
  const vp::Undone last = vp::LastChange(dir);
  if (!last.found) {
    logline(run.log, "No change of the lists in " + vp::DisplayName(dir) + " to undo", "", 1);
    return false;
  }
  if (!confirm(Describe(last) + "?")) {
    logline(run.log, "Nothing was undone", "", 1);
    return false;
  }
  const vp::Undone done = vp::UndoLastChange(dir);
  logline(run.log, "Undid the " + done.what + " of " + done.when + ": " +
                       std::to_string(done.restored.size() + done.removed.size()) + " files as they were before it",
          "", 1);
  return true;
}

}  // namespace durad
