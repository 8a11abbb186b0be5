#include "durad/store/nodestore.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iterator>

#include "common/filesystem.h"
#include "common/scratch.h"
#include "common/textio.h"

namespace durad {
namespace {

// tree.dvp is mapped in segments of 65,536 records (about 20 MB): a whole
// number of records and of pages, so no record straddles two segments.
constexpr std::int64_t kSegmentRecords = 1 << 16;
constexpr std::int64_t kSegmentBytes = kSegmentRecords * static_cast<std::int64_t>(sizeof(WordNode));

off_t DiskOffset(std::int32_t n) { return static_cast<off_t>(n - CACHE_LIMIT) * static_cast<off_t>(sizeof(WordNode)); }

}  // namespace

NodeStore::NodeStore() = default;

NodeStore::~NodeStore() {
  JoinPrefault();
  CloseStore();
}

void NodeStore::OpenStore() {
  CloseStore();
  Start(vp::CreateScratchFile(kTreeFile));
}

void NodeStore::OpenStoreInMemory() {
  CloseStore();
  const int fd = ::memfd_create(kTreeFile, MFD_CLOEXEC);
  if (fd < 0) throw vp::IoErrorFromErrno("Cannot create", kTreeFile);
  Start(fd);
}

void NodeStore::Start(int fd) {
  fd_ = fd;
  nodecount = 0;
  accesses = {};
  ReleasePages();
  AllocatePage(0);
  const WordNode blank = BlankNode();
  for (std::int32_t s = 0; s < PAGE_NODES; ++s) pages_[0][s] = blank;
  highpage_ = 0;
}

void NodeStore::AllocatePage(int p) {
  // Never read before written, so the records need no initial value.
  if (!reserve_.get()) reserve_ = std::make_unique<vp::LargeReserve>(sizeof(WordNode) * PAGE_NODES * kMaxPages);
  pages_[p] = reinterpret_cast<WordNode*>(reserve_->get()) + std::size_t{PAGE_NODES} * p;
  reserve_->Hold(PageEnd(p));
  if (p > 0) PrefaultAfter(p);  // a store past its first page grows on
}

std::size_t NodeStore::PageEnd(int p) { return sizeof(WordNode) * PAGE_NODES * (p + 1); }

void NodeStore::PrefaultAfter(int p) {
  if (p + 1 >= kMaxPages || pages_[p + 1]) return;
  JoinPrefault();
  char* start = reserve_->get() + PageEnd(p);
  const std::size_t bytes = PageEnd(p + 1) - PageEnd(p);
  // MADV_POPULATE_WRITE changes no byte, so the counting thread may write the
  // pages meanwhile; a system without it (or heap memory) just says no.
  prefault_ = std::thread([start, bytes] { ::madvise(start, bytes, MADV_POPULATE_WRITE); });
}

void NodeStore::JoinPrefault() {
  if (prefault_.joinable()) prefault_.join();
}

void NodeStore::WriteNode(std::int32_t n, const WordNode& node) {
  WordNode* slot;
  if (n <= CACHE_LIMIT) {
    const int p = n / PAGE_NODES;
    if (p > highpage_) {
      for (int q = highpage_ + 1; q <= p; ++q) AllocatePage(q);
      highpage_ = p;
    }
    if (!pages_[p]) AllocatePage(p);  // written again after ReleasePages
    slot = &pages_[p][n % PAGE_NODES];
  } else {
    slot = reinterpret_cast<WordNode*>(Record(n));
  }
  if (slot != &node) *slot = node;  // a record changed in place is written back to itself
  slot->number = n;
  accesses.Write(n);
}

void NodeStore::ReadNode(std::int32_t n, WordNode& node, const char* whereami) {
  node = Node(n, whereami);
  accesses.Read(n);
}

WordNode& NodeStore::DiskNode(std::int32_t n, const char* whereami) {
  if (n > nodecount || fd_ < 0) Fault(n, whereami);
  return *reinterpret_cast<WordNode*>(Record(n));
}

// The place of record n in the mapped file. A segment is mapped, and the file
// grown to hold it (sparsely), the first time one of its records is reached.
// The pages are the file's: the system writes them back to disk under memory
// pressure, so a run stays bound by disk, not memory.
char* NodeStore::Record(std::int32_t n) {
  const std::int64_t offset = static_cast<std::int64_t>(DiskOffset(n));
  const auto segment = static_cast<std::size_t>(offset / kSegmentBytes);
  if (segment >= segments_.size()) segments_.resize(segment + 1, nullptr);
  if (!segments_[segment]) {
    const auto end = static_cast<off_t>((static_cast<std::int64_t>(segment) + 1) * kSegmentBytes);
    if (end > mappedSize_) {
      // The segment's blocks are taken now: a full disk is an error here, not
      // a SIGBUS at some later store into the mapping.
      const int rc = vp::Files().Allocate(fd_, mappedSize_, end - mappedSize_);
      if (rc != 0) {
        errno = rc;
        throw vp::IoErrorFromErrno("Cannot write", kTreeFile);
      }
      mappedSize_ = end;
    }
    void* base = ::mmap(nullptr, static_cast<std::size_t>(kSegmentBytes), PROT_READ | PROT_WRITE, MAP_SHARED, fd_,
                        static_cast<off_t>(static_cast<std::int64_t>(segment) * kSegmentBytes));
    if (base == MAP_FAILED) throw vp::IoErrorFromErrno("Cannot map", kTreeFile);
    segments_[segment] = static_cast<char*>(base);
  }
  return segments_[segment] + offset % kSegmentBytes;
}

void NodeStore::Flush() {}  // the mapping is the file

void NodeStore::Fault(std::int32_t n, const char* whereami) const {
  throw StoreFault(std::string("whereami: ") + whereami + "list_ptr: " + std::to_string(n) +
                   "depth: " + std::to_string(depth));
}

void NodeStore::ReleasePages() {
  JoinPrefault();
  for (WordNode*& page : pages_) page = nullptr;
  if (reserve_) reserve_->Release();
  highpage_ = 0;
}

void NodeStore::CloseStore() {
  for (char* base : segments_) {
    if (base) ::munmap(base, static_cast<std::size_t>(kSegmentBytes));
  }
  segments_.clear();
  mappedSize_ = 0;
  if (fd_ < 0) return;
  vp::Files().Close(fd_);  // unlinked at its making: closing it deletes it
  fd_ = -1;
}

}  // namespace durad
