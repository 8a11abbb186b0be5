#include "common/largepages.h"

#include <sys/mman.h>

#include <algorithm>
#include <atomic>
#include <cstdint>

namespace vp {
namespace {

constexpr std::size_t kLargePage = std::size_t{2} << 20;
// Below this the rounding to whole large pages would waste too much.
constexpr std::size_t kSmallest = kLargeThreshold;
static_assert(kSmallest == kLargePage / 2);

std::atomic<std::size_t> largeBytes{0};

std::size_t Rounded(std::size_t bytes) { return (bytes + kLargePage - 1) & ~(kLargePage - 1); }

constexpr bool kHeapOnly = !kLargePagesOn;

// `size` bytes (whole large pages) on a boundary of a large page, so that the
// system can back them with whole large pages.
void* MapAligned(std::size_t size, int flags) {
  // Map one large page more than needed, then cut the mapping to a boundary.
  void* mapped = ::mmap(nullptr, size + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | flags, -1, 0);
  if (mapped == MAP_FAILED) throw std::bad_alloc();
  const auto start = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t aligned = (start + kLargePage - 1) & ~(kLargePage - 1);
  if (aligned > start) ::munmap(mapped, aligned - start);
  const std::uintptr_t end = start + size + kLargePage;
  if (end > aligned + size) ::munmap(reinterpret_cast<void*>(aligned + size), end - (aligned + size));
  void* p = reinterpret_cast<void*>(aligned);
  ::madvise(p, size, MADV_HUGEPAGE);  // a hint: without large pages the memory works all the same
  return p;
}

}  // namespace

void* AllocateLarge(std::size_t bytes) {
  if (kHeapOnly || bytes < kSmallest) return ::operator new(bytes == 0 ? 1 : bytes);
  const std::size_t size = Rounded(bytes);
  void* p = MapAligned(size, 0);
  largeBytes.fetch_add(size, std::memory_order_relaxed);
  return p;
}

void FreeLarge(void* p, std::size_t bytes) noexcept {
  if (!p) return;
  if (kHeapOnly || bytes < kSmallest) {
    ::operator delete(p);
    return;
  }
  const std::size_t size = Rounded(bytes);
  ::munmap(p, size);
  largeBytes.fetch_sub(size, std::memory_order_relaxed);
}

std::size_t LargeCapacity(std::size_t bytes) { return kHeapOnly || bytes < kSmallest ? bytes : Rounded(bytes); }

LargeReserve::LargeReserve(std::size_t bytes) : size_(bytes) {
  if (kHeapOnly) {
    // Heap memory, whole, so that the sanitizer guards both its ends.
    data_ = static_cast<char*>(::operator new(bytes == 0 ? 1 : bytes));
    return;
  }
  // Address space only: nothing is backed until it is written.
  data_ = static_cast<char*>(MapAligned(Rounded(bytes), MAP_NORESERVE));
}

LargeReserve::~LargeReserve() {
  if (!data_) return;
  if (kHeapOnly) {
    ::operator delete(data_);
    return;
  }
  Release();
  ::munmap(data_, Rounded(size_));
}

void LargeReserve::Hold(std::size_t bytes) {
  const std::size_t held = kHeapOnly ? 0 : std::min(Rounded(bytes), Rounded(size_));
  if (held <= held_) return;
  largeBytes.fetch_add(held - held_, std::memory_order_relaxed);
  held_ = held;
}

void LargeReserve::Release() noexcept {
  // The whole reserve: pages past the held ones may have been faulted in ahead.
  if (!kHeapOnly && data_) ::madvise(data_, Rounded(size_), MADV_DONTNEED);
  if (held_ == 0) return;
  largeBytes.fetch_sub(held_, std::memory_order_relaxed);
  held_ = 0;
}

std::size_t LargeBytesInUse() { return largeBytes.load(std::memory_order_relaxed); }

}  // namespace vp
