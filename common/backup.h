// Copies of files kept before a change replaces them, so that the change can
// be undone: a folder "durad-backups" beside the lists holds one dated folder
// per change (the newest kMaxBackups), each with a copy of every file the
// change replaced or removed, the names of those it created, and what it
// left in each, so that an undo can tell a file changed since.
//
// Nothing in the folder is trusted for being there: only folders with a
// backup's name that are this user's (common/ownfiles.h) count as backups,
// a manifest names files of the lists' folder only, by their bare names, and
// a damaged backup is reported and passed over, never acted on.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vp {

constexpr const char* kBackupFolder = "durad-backups";
constexpr std::size_t kMaxBackups = 10;

// Backs up, in `dir` (ending with '/'), what `change` will replace or remove
// before `what` (a few words: "Update BaseWords") is committed: existing
// targets are copied, missing ones noted as created, with what the change
// leaves in each. A target outside `dir` cannot be named by a backup and is
// not kept: the paths of those are returned, for the caller to say so. The
// backup is complete on disk before this returns, and counts as a backup
// only once `change` commits (it removes the backup's pending mark). Throws
// IoError, before anything changed.
class ReplacementSet;
std::vector<std::string> BackUpBeforeChange(const std::string& dir, ReplacementSet& change, const std::string& what);

// Removes what stopped changes left in the backups of `dir`: backups half
// built, backups already undone, and the temporaries of an undo that never
// reached its commit. The caller holds the lists' lock. Returns how many.
int RemoveBackupLeftovers(const std::string& dir);

struct Undone {
  bool found = false;  // there was a backup to restore
  std::string backup;  // its folder's name
  std::string what;    // the change undone
  std::string when;    // its time, "2026-12-18 10:45:12"
  std::vector<std::string> restored, removed;  // paths
  std::vector<std::string> changedSince;       // paths no longer as the change left them
  std::vector<std::string> skipped;            // newer backups passed over: "NAME is damaged (why)"
};
// What the newest sound backup in `dir` would restore, changing nothing.
Undone LastChange(const std::string& dir);
// Puts back every file of the backup `last` names (LastChange's), each
// replaced whole, removes the files that change created, and marks the
// backup undone, all in one journaled change, so that the one before it is
// next. The caller holds the lists' lock. Throws IoError, leaving all as it was.
Undone UndoLastChange(const std::string& dir, const Undone& last);

}  // namespace vp
