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
#include <thread>
#include <vector>

#include "common/largepages.h"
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

// The record copies the results file reports, counted where they happen: a
// read or write of node n counts in the tier n lies in, whether the record was
// copied (ReadNode, WriteNode) or used where it lies.
struct NodeAccesses {
  std::int64_t CacheReads = 0;   // records copied out of a memory page
  std::int64_t CacheWrites = 0;  // records copied into a memory page
  std::int64_t DiskReads = 0;    // records read from tree.dvp
  std::int64_t DiskWrites = 0;   // records written to tree.dvp

  void Read(std::int32_t n) { ++(n <= CACHE_LIMIT ? CacheReads : DiskReads); }
  void Write(std::int32_t n) { ++(n <= CACHE_LIMIT ? CacheWrites : DiskWrites); }
  // A read and a write-back of each node of a path, whose nodes lie
  // `cacheLevels` in memory pages and `diskLevels` in tree.dvp.
  void Path(std::int64_t cacheLevels, std::int64_t diskLevels) {
    CacheReads += cacheLevels;
    CacheWrites += cacheLevels;
    DiskReads += diskLevels;
    DiskWrites += diskLevels;
  }
  // Reads of that many nodes in each tier.
  void Reads(std::int64_t cache, std::int64_t disk) {
    CacheReads += cache;
    DiskReads += disk;
  }
};

class NodeStore {
 public:
  NodeStore();
  ~NodeStore();
  NodeStore(const NodeStore&) = delete;
  NodeStore& operator=(const NodeStore&) = delete;

  void OpenStore();  // a new, empty tree.dvp
  // The same with tree.dvp a file of memory in no folder: for a store that
  // must leave nothing on disk (the window's text pane), whose records past
  // the cache then take memory.
  void OpenStoreInMemory();
  void WriteNode(std::int32_t n, const WordNode& node);
  void ReadNode(std::int32_t n, WordNode& node, const char* whereami);
  void ReleasePages();
  void CloseStore();  // closes tree.dvp, which deletes it

  std::int32_t nodecount = 0;
  std::int32_t depth = 0;
  NodeAccesses accesses;

  bool isOpen() const { return fd_ >= 0; }
  int descriptor() const { return fd_; }  // of tree.dvp, for inspection

  // Node n's record where it lies, in a memory page or in the mapped tree.dvp,
  // to be read or changed in place without copying and without counting: the
  // caller counts the accesses it stands for with CountRead and CountWrite.
  // A node that does not exist is a Fault, as in ReadNode.
  WordNode& Node(std::int32_t n, const char* whereami) {
    if (n <= CACHE_LIMIT) {
      const int p = n / PAGE_NODES;
      if (n >= 0 && p <= highpage_ && pages_[p]) return pages_[p][n % PAGE_NODES];
      Fault(n, whereami);
    }
    return DiskNode(n, whereami);
  }
  // The same for a node that may not exist: nullptr then, and no fault.
  const WordNode* PeekNode(std::int32_t n) {
    if (n < 1 || n > nodecount) return nullptr;
    if (n <= CACHE_LIMIT) {
      const int p = n / PAGE_NODES;
      return p <= highpage_ && pages_[p] ? &pages_[p][n % PAGE_NODES] : nullptr;
    }
    return fd_ < 0 ? nullptr : reinterpret_cast<const WordNode*>(Record(n));
  }
  // Makes every record written so far part of tree.dvp (it always is: the file is mapped).
  void Flush();

  // The store's fatal error at node `n`: a node that does not exist, or a
  // descent longer than the tree (a damaged node file) that would never end.
  [[noreturn]] void Fault(std::int32_t n, const char* whereami) const;

 private:
  void Start(int fd);  // an empty store whose records past the cache go to `fd`
  void AllocatePage(int p);
  static std::size_t PageEnd(int p);  // where page p ends in the reserve
  // Has a thread of its own fault in the memory of the page after `p`: the
  // system zeroes each fresh page on first touch, slowly on a virtual machine,
  // and the counting thread would wait for it.
  void PrefaultAfter(int p);
  void JoinPrefault();

  WordNode& DiskNode(std::int32_t n, const char* whereami);
  char* Record(std::int32_t n);

  WordNode* pages_[kMaxPages] = {};
  // The pages lie end to end in one reserve of large pages, which the system
  // backs as they are written: fewer page faults, each costly on a virtual
  // machine, and no large page left half empty.
  std::unique_ptr<vp::LargeReserve> reserve_;
  std::thread prefault_;  // touches no record: it only asks the system for pages
  int highpage_ = 0;
  int fd_ = -1;
  // tree.dvp mapped into memory, segment by segment: a node past the cache
  // costs a memory access, not a system call.
  std::vector<char*> segments_;
  off_t mappedSize_ = 0;
};

}  // namespace durad
