// What n-grams are counted with: their two hashes, a store for their words,
// and the first pass's table.
//
// The first pass counts n-grams by a 64-bit hash of their words alone
// (HashCounts): sixteen bytes an n-gram, one memory access to count one.
// Two n-grams of one hash are counted together, which can only make a count
// larger; the second pass tells them apart by a second hash (that two of a
// billion n-grams share both hashes has odds of about 1 in 10^21). A table holds at
// most what its budget allows: when it is over, it drops every n-gram it has
// counted at most t times, t the median count, and adds t to its error (lossy
// counting, after Manku & Motwani 2002). So a count it gives is at most
// error() below the true one, and an n-gram met more than error() times is
// never dropped.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "common/largepages.h"

namespace words {

// The n-grams' hashes: the first places them in the tables, the second tells
// apart the few n-grams the first does not.
std::uint64_t NgramHash(std::string_view key);
std::uint64_t SecondNgramHash(std::string_view key);

// Bytes stored once, in blocks that never move.
class KeyStore {
 public:
  const char* Store(std::string_view key);
  std::size_t bytes() const { return bytes_; }

 private:
  std::vector<std::unique_ptr<char[]>> blocks_;
  char* at_ = nullptr;
  std::size_t left_ = 0;
  std::size_t bytes_ = 0;
};

// Counts by hash in at most about `budget` bytes: a table that would grow
// past it prunes itself instead (and grows only when that frees too little).
class HashCounts {
 public:
  explicit HashCounts(std::size_t budget);

  void Add(std::uint64_t hash, std::uint64_t count = 1) {
    if (hash == 0) hash = 1;  // 0 marks an empty slot
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      Slot& s = slots_[i];
      if (s.hash == hash) {
        s.count += count;
        return;
      }
      if (s.hash == 0) {
        s = Slot{hash, count};
        if (++size_ * 4 > slots_.size() * 3) Grow();
        return;
      }
    }
  }
  std::size_t size() const { return size_; }
  long long error() const { return error_; }
  std::size_t bytes() const { return slots_.size() * sizeof(Slot); }

  template <typename F>
  void ForEach(const F& visit) const {
    for (const Slot& s : slots_) {
      if (s.hash != 0) visit(s.hash, s.count);
    }
  }

 private:
  struct Slot {
    std::uint64_t hash;
    std::uint64_t count;
  };
  using Slots = std::vector<Slot, vp::LargePageAllocator<Slot>>;
  void Grow();
  void Prune();
  void Resize(std::size_t slots, std::uint64_t dropAtMost);

  Slots slots_;
  std::size_t size_ = 0;
  std::size_t budget_;
  long long error_ = 0;
};

}  // namespace words
