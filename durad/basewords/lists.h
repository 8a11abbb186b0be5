// Loading the active baseword lists against the words of the texts, and
// writing the counts of a run back into them.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "common/filelock.h"
#include "common/journal.h"
#include "common/replacement.h"
#include "common/textio.h"
#include "durad/basewords/listsaccess.h"
#include "durad/basewords/compounds.h"
#include "durad/basewords/listrun.h"

namespace durad {

void loadlists(ListRun& run);
// With `compounds`, the family of each headword also takes the compounds given for it (word rules).
void loadlist(ListRun& run, int n, const std::vector<std::string>& lines, const CompoundMembers* compounds = nullptr);
// loadlists when the word rules count compounds: every list read first, then loaded.
void LoadListsWithCompounds(ListRun& run);

// Writes every active list anew with this run's counts, in full and on disk,
// and adds each to `replace`, which replaces them all at the run's end. A
// list that may not be replaced (read-only, hard links) is refused, and then
// no list is written.
void updatelists(ListRun& run, vp::ReplacementSet& replace);

// Says in the log what RecoverFolder did in `folder` ("": the current one).
void logrecovery(const ListsAccess& lists, const std::string& folder, const vp::Recovery& r);

// Backs up what `change` will replace in the run's lists folder, before any
// of it is replaced (the backup counts once `change` commits), and says which of its files, lying elsewhere, an undo
// will not put back. Throws vp::IoError.
void backupchange(const ListsAccess& lists, vp::ReplacementSet& change, const std::string& what);

// The lock of the lists' folder that every run changing lists holds, from
// loading to its last rename, released when this guard goes, on every path.
class ListsLock {
 public:
  explicit ListsLock(vp::FileLock& lock) : lock_(&lock) {}
  ~ListsLock() {
    if (lock_) lock_->Release();
  }
  ListsLock(ListsLock&& other) noexcept : lock_(other.lock_) { other.lock_ = nullptr; }
  ListsLock(const ListsLock&) = delete;
  ListsLock& operator=(const ListsLock&) = delete;
  ListsLock& operator=(ListsLock&&) = delete;

 private:
  vp::FileLock* lock_;
};

// Takes the lock of the lists' folder and of every folder where one of its
// lists, or one of `files`, really lies; waits (and says so) while another
// run holds any of them.
[[nodiscard]] ListsLock locklists(const ListsAccess& lists, const std::vector<std::string>& files = {});
// One update of the lists, list by list: a word of the texts is counted in
// the entry that loading claims it for, the first that names it (a family
// whose headword an earlier entry has is counted in none of its words), and
// in no other.
struct ListUpdate {
  int list = 1;  // the list being rewritten
  std::unordered_map<std::string, int> countedIn;  // word -> the list whose entry took its frequency
};

// The rewritten lines of one list file, `lines` as read. With `raw`, the
// file's bytes, the lines come from those, each in the file's encoding and
// without its line end; every byte but a count's stays as it was.
std::vector<std::string> updatelist(ListRun& run, ListUpdate& update, const std::vector<std::string>& lines,
                                    const vp::RawTextLines* raw);
// The same for a list on its own.
std::vector<std::string> updatelist(ListRun& run, const std::vector<std::string>& lines);

}  // namespace durad
