// A journal for changes of several files that must happen together, as a
// database's log or LevelDB's manifest: before the first rename, a small file
// names every temporary and the target it replaces, and is put on disk; then
// the renames; then the journal goes. A process killed in between leaves the
// journal, and the next one to look (RecoverJournal) finishes the renames, so
// the targets end all old or all new.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vp {

// The journal of the folder `dir` (ending with '/'), a hidden file.
std::string JournalPath(const std::string& dir);

// Renames each temporary over its target, in order, under the journal at
// `journal`. Throws IoError; a failure after the journal is on disk leaves it
// for RecoverJournal.
void RenameWithJournal(const std::string& journal, const std::vector<std::pair<std::string, std::string>>& renames);

// Finishes the renames of a journal left at `journal` (those whose temporary
// is still there) and removes it. Returns how many files it put in place.
// Throws IoError.
int RecoverJournal(const std::string& journal);

// Removes the temporaries in `dir` that a process now gone left behind (their
// names carry its process id), but for those a journal there still names.
// Returns how many it removed.
int RemoveStaleTemporaries(const std::string& dir);

// The name of a temporary beside `path`, made by this process ("XXXXXX" for mkstemp).
std::string TemporaryTemplate(const std::string& path);

}  // namespace vp
