// Copies of files kept before a change replaces them, so that the change can
// be undone: a folder "durad-backups" beside the lists holds one dated folder
// per change (the newest kMaxBackups), each with a copy of every file the
// change replaced and the names of those it created.
#pragma once

#include <string>
#include <vector>

namespace vp {

constexpr const char* kBackupFolder = "durad-backups";
constexpr std::size_t kMaxBackups = 10;

// Backs up `targets` (paths) in `dir` (ending with '/') before `what` (a few
// words: "Update BaseWords") changes them: existing files are copied, missing
// ones noted as created. The backup is complete on disk before this returns,
// and only then visible. Throws IoError.
void BackUpBeforeChange(const std::string& dir, const std::vector<std::string>& targets, const std::string& what);

struct Undone {
  bool found = false;  // there was a backup to restore
  std::string what;    // the change undone
  std::string when;    // its time, "2026-12-18 10:45:12"
  std::vector<std::string> restored, removed;  // paths
};
// What the newest backup in `dir` would restore, changing nothing.
Undone LastChange(const std::string& dir);
// Puts back every file of the newest backup in `dir` (each replaced whole, all
// renames journaled as one change), removes the files that change created,
// then drops the backup, so that the one before it is next. The caller holds
// the lists' lock. Throws IoError, leaving the backup in place.
Undone UndoLastChange(const std::string& dir);

}  // namespace vp
