// Loading the active baseword lists against the words of the texts, and
// writing the counts of a run back into them.
#pragma once

#include <string>
#include <vector>

#include "common/filelock.h"
#include "common/replacement.h"

namespace durad {

struct RunRecords;

void loadlists(RunRecords& run);
void loadlist(RunRecords& run, int n, const std::vector<std::string>& lines);

// Writes every active list anew with this run's counts, in full and on disk,
// and adds each to `replace`, which replaces them all at the run's end. A
// list that may not be replaced (read-only, hard links) is refused, and then
// no list is written.
void updatelists(RunRecords& run, vp::ReplacementSet& replace);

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
[[nodiscard]] ListsLock locklists(RunRecords& run, const std::vector<std::string>& files = {});
// The rewritten lines of one list file.
// With `raw`, the stored bytes of the same lines, the lines come from those.
std::vector<std::string> updatelist(RunRecords& run, const std::vector<std::string>& lines,
                                    const std::vector<std::string>* raw = nullptr);

}  // namespace durad
