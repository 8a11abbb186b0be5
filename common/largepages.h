// Memory for large buffers (text chunks, count tables, node arrays), taken in
// 2 MB pages where the system offers them. Each 4 KB page a process touches
// first costs a page fault; on a virtual machine a fault costs microseconds,
// which for the buffers of one run added up to a good part of its time. A
// smaller request is served by the ordinary heap.
#pragma once

#include <cstddef>
#include <new>

namespace vp {

// Under AddressSanitizer every buffer comes from the heap, where it is guarded.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kLargePagesOn = false;
#else
inline constexpr bool kLargePagesOn = true;
#endif

// Requests of this size and more are served in large pages.
constexpr std::size_t kLargeThreshold = std::size_t{1} << 20;

// Throws std::bad_alloc when the memory cannot be had.
void* AllocateLarge(std::size_t bytes);
// Frees what AllocateLarge gave for the same `bytes`.
void FreeLarge(void* p, std::size_t bytes) noexcept;
// What AllocateLarge(bytes) gives room for: `bytes` rounded up to whole large
// pages, or `bytes` itself when it is served by the ordinary heap.
std::size_t LargeCapacity(std::size_t bytes);
// Bytes held now in large-page allocations: part of the heap a run reports.
std::size_t LargeBytesInUse();

template <typename T>
struct LargePageAllocator {
  using value_type = T;
  LargePageAllocator() = default;
  template <typename U>
  LargePageAllocator(const LargePageAllocator<U>&) {}
  // A small request for an over-aligned type goes to the heap with its alignment.
  static constexpr bool kOverAligned = alignof(T) > __STDCPP_DEFAULT_NEW_ALIGNMENT__;
  T* allocate(std::size_t n) {
    if (kOverAligned && (!kLargePagesOn || n * sizeof(T) < kLargeThreshold)) {
      return static_cast<T*>(::operator new(n * sizeof(T), std::align_val_t{alignof(T)}));
    }
    return static_cast<T*>(AllocateLarge(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (kOverAligned && (!kLargePagesOn || n * sizeof(T) < kLargeThreshold)) {
      ::operator delete(p, std::align_val_t{alignof(T)});
      return;
    }
    FreeLarge(p, n * sizeof(T));
  }
  template <typename U>
  bool operator==(const LargePageAllocator<U>&) const {
    return true;
  }
};

// An array of `n` T, uninitialised, in large pages; freed with it.
template <typename T>
class LargeArray {
 public:
  LargeArray() = default;
  explicit LargeArray(std::size_t n) : data_(static_cast<T*>(AllocateLarge(n * sizeof(T)))), size_(n) {}
  LargeArray(LargeArray&& other) noexcept : data_(other.data_), size_(other.size_) { other.data_ = nullptr, other.size_ = 0; }
  LargeArray& operator=(LargeArray&& other) noexcept {
    if (this != &other) {
      reset();
      data_ = other.data_;
      size_ = other.size_;
      other.data_ = nullptr;
      other.size_ = 0;
    }
    return *this;
  }
  ~LargeArray() { reset(); }
  void reset() {
    if (data_) FreeLarge(data_, size_ * sizeof(T));
    data_ = nullptr;
    size_ = 0;
  }
  T* get() const { return data_; }
  T& operator[](std::size_t i) const { return data_[i]; }
  std::size_t size() const { return size_; }
  explicit operator bool() const { return data_ != nullptr; }

 private:
  T* data_ = nullptr;
  std::size_t size_ = 0;
};

// Address space for `bytes`, in large pages where the system offers them, for
// a store that fills it from the front: the system backs each large page when
// it is first written, and only what Hold has reached counts as held. Pieces
// carved from one reserve share large pages, so none is half empty.
class LargeReserve {
 public:
  LargeReserve() = default;
  explicit LargeReserve(std::size_t bytes);
  LargeReserve(const LargeReserve&) = delete;
  LargeReserve& operator=(const LargeReserve&) = delete;
  ~LargeReserve();
  char* get() const { return data_; }
  std::size_t size() const { return size_; }
  // The first `bytes` are in use from now on.
  void Hold(std::size_t bytes);
  // Gives every page back to the system (heap memory stays as it is).
  void Release() noexcept;

 private:
  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::size_t held_ = 0;  // counted in LargeBytesInUse, in whole large pages
};

}  // namespace vp
