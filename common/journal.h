// A journal for changes of several files that must happen together, also in
// several folders, as a database's log: before the first rename, each folder
// the change touches holds a small file naming, by their bare names, the
// temporaries to rename over their targets and the files to remove there; the
// journal of the primary folder (the lists', in a change of the lists) is
// written last and is the commit point. Then the renames, then the journals
// go, the primary's last.
//
// A process killed in between leaves journals. The next one to look
// (RecoverFolder) rolls a change forward when its primary journal is there,
// and back (removing its temporaries) when it is not. Journals and
// temporaries are acted on only when they are this user's own plain files
// (common/ownfiles.h); a journal of anyone else is reported and left alone.
// While its process still commits, a journal is locked, and left alone too.
#pragma once

#include <string>
#include <vector>

namespace vp {

// What a change does in one folder (ending with '/'): bare names only.
struct FolderChange {
  std::string dir;
  std::vector<std::pair<std::string, std::string>> renames;  // temporary, target
  std::vector<std::string> removals;
};

// Commits `folders` as one change; the first is the primary. `listsLocked`:
// the change is made under the lists' lock, and only a holder of that lock
// may roll it forward. Throws IoError: before the commit point nothing has
// changed and nothing of the journals is left; after it, what failed is left
// for RecoverFolder. `committed` is set at the commit point.
void CommitWithJournal(const std::vector<FolderChange>& folders, bool listsLocked, bool& committed);

struct Recovery {
  int putInPlace = 0;        // files renamed or removed to finish a change
  int rolledBack = 0;        // temporaries of a change that never committed
  int staleTemporaries = 0;  // temporaries of a stopped run no journal names
  std::vector<std::string> leftAlone;  // "NAME: why", journals not acted on
};

// Finishes or rolls back what stopped processes left in `dir` (ending with
// '/', "" for the current folder), then removes their other temporaries.
// `listsLocked`: the caller holds the lists' lock of `dir`, so a change of
// the lists there may be rolled forward. Throws IoError.
Recovery RecoverFolder(const std::string& dir, bool listsLocked);

}  // namespace vp
