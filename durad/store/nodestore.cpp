#include "durad/store/nodestore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "common/scratch.h"
#include "common/textio.h"

namespace durad {
struct NodeStore::DiskSlot {
  std::int32_t number = 0;  // 0: empty
  bool dirty = false;
  WordNode record;
};

namespace {

constexpr std::int32_t kBufferedRecords = 1 << 14;  // 16,384 records, about 5 MB

off_t DiskOffset(std::int32_t n) { return static_cast<off_t>(n - CACHE_LIMIT) * static_cast<off_t>(sizeof(WordNode)); }

}  // namespace

NodeStore::NodeStore() = default;

NodeStore::~NodeStore() {
  if (fd_ >= 0) ::close(fd_);
}

void NodeStore::OpenStore() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  fd_ = vp::CreateScratchFile(kTreeFile);
  nodecount = 0;
  CacheReads = CacheWrites = DiskReads = DiskWrites = 0;
  buffer_.reset();
  for (auto& page : pages_) page.reset();
  AllocatePage(0);
  const WordNode blank = BlankNode();
  for (std::int32_t s = 0; s < PAGE_NODES; ++s) pages_[0][s] = blank;
  highpage_ = 0;
}

void NodeStore::AllocatePage(int p) {
  // Never read before written, so the records need no initial value.
  pages_[p].reset(new WordNode[PAGE_NODES]);
}

void NodeStore::WriteNode(std::int32_t n, const WordNode& node) {
  if (n <= CACHE_LIMIT) {
    const int p = n / PAGE_NODES;
    if (p > highpage_) {
      for (int q = highpage_ + 1; q <= p; ++q) AllocatePage(q);
      highpage_ = p;
    }
    if (!pages_[p]) AllocatePage(p);  // written again after ReleasePages
    WordNode& slot = pages_[p][n % PAGE_NODES];
    slot = node;
    slot.number = n;
    ++CacheWrites;
    return;
  }
  WordNode copy = node;
  copy.number = n;
  PokeDisk(n, copy);
  ++DiskWrites;
}

void NodeStore::WriteRecord(std::int32_t n, const WordNode& node) {
  const char* data = reinterpret_cast<const char*>(&node);
  std::size_t done = 0;
  while (done < sizeof node) {
    const ssize_t w = ::pwrite(fd_, data + done, sizeof node - done, DiskOffset(n) + static_cast<off_t>(done));
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) throw vp::IoErrorFromErrno("Cannot write", kTreeFile);
    done += static_cast<std::size_t>(w);
  }
}

void NodeStore::ReadNode(std::int32_t n, WordNode& node, const char* whereami) {
  if (n <= CACHE_LIMIT) {
    if (n < 0) Fault(n, whereami);
    const int p = n / PAGE_NODES;
    if (p > highpage_ || !pages_[p]) Fault(n, whereami);
    node = pages_[p][n % PAGE_NODES];
    ++CacheReads;
    return;
  }
  PeekDisk(n, node, whereami);
  ++DiskReads;
}

void NodeStore::PeekDisk(std::int32_t n, WordNode& node, const char* whereami) {
  if (n > nodecount || fd_ < 0) Fault(n, whereami);
  node = SlotFor(n, true).record;
}

void NodeStore::PokeDisk(std::int32_t n, const WordNode& node) {
  DiskSlot& slot = SlotFor(n, false);
  slot.record = node;
  slot.dirty = true;
}

NodeStore::DiskSlot& NodeStore::SlotFor(std::int32_t n, bool load) {
  if (!buffer_) buffer_.reset(new DiskSlot[kBufferedRecords]);
  DiskSlot& slot = buffer_[n % kBufferedRecords];
  if (slot.number == n) return slot;
  if (slot.dirty) WriteRecord(slot.number, slot.record);
  slot.number = 0;
  slot.dirty = false;
  if (load) ReadRecord(n, slot.record);
  slot.number = n;
  return slot;
}

void NodeStore::Flush() {
  if (!buffer_) return;
  for (std::int32_t i = 0; i < kBufferedRecords; ++i) {
    DiskSlot& slot = buffer_[i];
    if (slot.dirty) {
      WriteRecord(slot.number, slot.record);
      slot.dirty = false;
    }
  }
}

void NodeStore::ReadRecord(std::int32_t n, WordNode& node) {
  char* data = reinterpret_cast<char*>(&node);
  std::size_t done = 0;
  while (done < sizeof node) {
    const ssize_t r = ::pread(fd_, data + done, sizeof node - done, DiskOffset(n) + static_cast<off_t>(done));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) throw vp::IoErrorFromErrno("Cannot read", kTreeFile);
    if (r == 0) throw vp::IoError(std::string("Cannot read ") + kTreeFile + ": record " + std::to_string(n) + " missing");
    done += static_cast<std::size_t>(r);
  }
}

void NodeStore::Fault(std::int32_t n, const char* whereami) const {
  throw StoreFault(std::string("whereami: ") + whereami + "list_ptr: " + std::to_string(n) +
                   "depth: " + std::to_string(depth));
}

void NodeStore::ReleasePages() {
  for (auto& page : pages_) page.reset();
  highpage_ = 0;
}

void NodeStore::CloseStore() {
  buffer_.reset();  // held-back records die with the file
  if (fd_ < 0) return;
  ::close(fd_);
  fd_ = -1;
}

}  // namespace durad
