// The paged node store: nodes 1..179,999 in memory pages of 3,000 records,
// higher numbers in the scratch file tree.dvp. Everything is addressed by number.
// The scratch file is the run's own and has no name (see common/scratch.h):
// "tree.dvp" only names it in messages.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <sys/types.h>
#include <vector>

#include "durad/store/wordnode.h"

namespace durad {

constexpr std::int32_t CACHE_LIMIT = 179999;
constexpr std::int32_t PAGE_NODES = 3000;
constexpr int kMaxPages = (CACHE_LIMIT + 1) / PAGE_NODES;  // 60
constexpr const char* kTreeFile = "tree.dvp";

// A read of a node that does not exist: a fatal internal error.
class StoreFault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class NodeStore {
 public:
  NodeStore();
  ~NodeStore();
  NodeStore(const NodeStore&) = delete;
  NodeStore& operator=(const NodeStore&) = delete;

  void OpenStore();  // a new, empty tree.dvp
  void WriteNode(std::int32_t n, const WordNode& node);
  void ReadNode(std::int32_t n, WordNode& node, const char* whereami);
  void ReleasePages();
  void CloseStore();  // closes tree.dvp, which deletes it

  std::int32_t nodecount = 0;
  std::int32_t depth = 0;
  std::int64_t CacheReads = 0;
  std::int64_t CacheWrites = 0;
  std::int64_t DiskReads = 0;
  std::int64_t DiskWrites = 0;

  bool isOpen() const { return fd_ >= 0; }
  int descriptor() const { return fd_; }  // of tree.dvp, for inspection

  // The record of a node held in memory, to be read or changed in place, or
  // nullptr when the node lives in tree.dvp (or does not exist). Whoever uses
  // it counts the accesses it stands for with CountCacheAccesses.
  WordNode* CachedNode(std::int32_t n) {
    if (n < 1 || n > CACHE_LIMIT) return nullptr;
    const int p = n / PAGE_NODES;
    return p <= highpage_ && pages_[p] ? &pages_[p][n % PAGE_NODES] : nullptr;
  }
  void CountCacheAccesses(std::int64_t reads, std::int64_t writes) {
    CacheReads += reads;
    CacheWrites += writes;
  }
  void CountDiskAccesses(std::int64_t reads, std::int64_t writes) {
    DiskReads += reads;
    DiskWrites += writes;
  }
  // A record of tree.dvp read or written without counting: for callers that
  // count the accesses they stand for themselves.
  void PeekDisk(std::int32_t n, WordNode& node, const char* whereami);
  void PokeDisk(std::int32_t n, const WordNode& node);
  // Makes every record written so far part of tree.dvp (it always is: the file is mapped).
  void Flush();

  // The store's fatal error at node `n`: a node that does not exist, or a
  // descent longer than the tree (a damaged node file) that would never end.
  [[noreturn]] void Fault(std::int32_t n, const char* whereami) const;

 private:
  void AllocatePage(int p);

  char* Record(std::int32_t n);

  std::unique_ptr<WordNode[]> pages_[kMaxPages];
  int highpage_ = 0;
  int fd_ = -1;
  // tree.dvp mapped into memory, segment by segment: a node past the cache
  // costs a memory access, not a system call.
  std::vector<char*> segments_;
  off_t mappedSize_ = 0;
};

}  // namespace durad
