// Loading the active baseword lists against the words of the texts, and
// writing the counts of a run back into them.
#pragma once

#include <string>
#include <vector>

#include "common/filelock.h"

namespace durad {

struct RunRecords;

void loadlists(RunRecords& run);
void loadlist(RunRecords& run, int n, const std::vector<std::string>& lines);

// Rewrites every active list with this run's counts: all are written in full
// before the first replaces its list, so a failure leaves every list old. A
// read-only list is refused, and then no list is changed.
void updatelists(RunRecords& run);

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

// Takes the lock; waits (and says so) while another run holds it.
[[nodiscard]] ListsLock locklists(RunRecords& run);
// The rewritten lines of one list file.
std::vector<std::string> updatelist(RunRecords& run, const std::vector<std::string>& lines);

}  // namespace durad
