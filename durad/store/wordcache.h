// A memo of where the words of the texts stand in their trees, so that a word
// met again is counted without descending its tree. Each entry keeps the number
// of levels of the word's path. The path of an existing node changes only when
// a subtree it lies in rotates, and the words of a subtree lie between two
// words of its ancestors. So the words are grouped by their first two order
// bytes (durad/store/wordorder.h), and finer by their first three: a rotation marks the groups its subtree's
// range spans (the finer ones when it spans few of them), and an entry is
// trusted only while neither of its groups has been marked since it was made.
// The counters of the store stay those of the descent it replaces.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "common/hash.h"
#include "common/largepages.h"
#include "durad/store/wordnode.h"
#include "durad/store/wordorder.h"

namespace durad {

class WordCache {
 public:
  // One cache line: a lookup that hits costs a single miss.
  // A word of more bytes than an entry holds goes uncached.
  static constexpr std::size_t kCachedBytes = 30;
  struct alignas(64) Entry {
    char word[kCachedBytes];
    std::uint8_t length = 0;
    std::int32_t node = 0;  // 0: empty slot
    std::int32_t levels = 0;      // nodes on the path held in memory
    std::int32_t diskLevels = 0;  // nodes on the path held in tree.dvp
    std::int32_t pending = 0;     // occurrences counted here, not yet in the node
    std::uint32_t wideEpoch = 0;    // of its group of two bytes
    std::uint32_t narrowEpoch = 0;  // of its group of three
  };
  static_assert(sizeof(Entry) == 64);

  WordCache() { Clear(); }
  void Clear() {
    slots_.assign(1 << 12, Entry{});
    used_ = 0;
    wideEpochs_.fill(0);
    narrowEpochs_.fill(0);
  }
  // A rotation of the subtree holding the words between `lo` and `hi` (empty:
  // no bound on that side) in the tree `first` (TreeOf its words).
  void SubtreeRotated(unsigned char first, std::string_view lo, std::string_view hi) {
    const std::uint32_t from = lo.empty() ? std::uint32_t{first} << 16 : GroupOf(lo);
    const std::uint32_t to = hi.empty() ? std::uint32_t{first} << 16 | 0xFFFF : GroupOf(hi);
    if (to - from < kNarrowest) {
      for (std::uint32_t g = from; g <= to; ++g) ++narrowEpochs_[NarrowSlot(g)];
    } else {
      for (std::uint32_t g = from >> 8; g <= to >> 8; ++g) ++wideEpochs_[g];
    }
  }

  // Calls `apply(node, count)` for every entry with occurrences not yet in its node.
  template <typename F>
  void TakePending(const F& apply) {
    for (Entry& e : slots_) {
      if (e.node != 0 && e.pending != 0) {
        apply(e.node, e.pending);
        e.pending = 0;
      }
    }
  }

  static std::uint64_t HashOf(std::string_view word) { return vp::HashWord(word); }
  // Starts loading the slot of a word met soon, so that finding it later waits less.
  void Prefetch(std::uint64_t hash) const { __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]); }

  // The entry of `word` (whose HashOf is `hash`) if it is still valid, else nullptr.
  Entry* Find(std::string_view word) { return Find(word, HashOf(word)); }
  Entry* Find(std::string_view word, std::uint64_t hash) {
    Entry& e = slots_[SlotOf(word, hash)];
    const std::uint32_t group = GroupOf(word);
    if (e.node == 0 || e.wideEpoch != wideEpochs_[group >> 8] || e.narrowEpoch != narrowEpochs_[NarrowSlot(group)]) {
      return nullptr;
    }
    return &e;
  }
  void Remember(std::string_view word, std::int32_t node, std::int32_t levels, std::int32_t diskLevels) {
    Remember(word, HashOf(word), node, levels, diskLevels);
  }
  void Remember(std::string_view word, std::uint64_t hash, std::int32_t node, std::int32_t levels,
                std::int32_t diskLevels) {
    if (word.size() > kCachedBytes) return;
    Entry& e = slots_[SlotOf(word, hash)];
    if (e.node == 0 && (used_ + 1) * 2 > slots_.size()) {
      // Frequent words come first; past the cap the rest go uncached.
      if (slots_.size() >= kMaxSlots) return;
      Grow();
      Remember(word, hash, node, levels, diskLevels);
      return;
    }
    if (e.node == 0) ++used_;
    e.node = node;
    e.levels = levels;
    e.diskLevels = diskLevels;
    const std::uint32_t group = GroupOf(word);
    e.wideEpoch = wideEpochs_[group >> 8];
    e.narrowEpoch = narrowEpochs_[NarrowSlot(group)];
    e.length = static_cast<std::uint8_t>(word.size());
    std::memcpy(e.word, word.data(), word.size());
  }

 private:
  static constexpr std::size_t kMaxSlots = 1 << 20;  // 64 MB at most
  std::size_t SlotOf(std::string_view word, std::uint64_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = hash & mask;
    while (slots_[i].node != 0 &&
           !(slots_[i].length == word.size() && std::memcmp(slots_[i].word, word.data(), word.size()) == 0)) {
      i = (i + 1) & mask;
    }
    return i;
  }
  void Grow() {
    Slots old(slots_.size() * 2);
    old.swap(slots_);
    used_ = 0;
    for (const Entry& e : old) {
      if (e.node == 0) continue;
      Entry& into = slots_[SlotOf({e.word, e.length}, HashOf({e.word, e.length}))];
      into = e;
      ++used_;
    }
  }

  using Slots = std::vector<Entry, vp::LargePageAllocator<Entry>>;
  Slots slots_;
  std::size_t used_ = 0;
  // The group of a word: its first three order bytes (0 for each that it
  // lacks), a number that never falls as the words rise in order; its first
  // two are its wide group. The narrow groups share the marks of a fixed set of
  // slots, so a mark may strike more entries than it must, never fewer.
  static std::uint32_t GroupOf(std::string_view word) { return OrderPrefix(word); }
  static std::size_t NarrowSlot(std::uint32_t group) { return (group * 2654435761u) >> 16; }
  static constexpr std::uint32_t kNarrowest = 256;  // a range of more groups marks the wide ones
  std::array<std::uint32_t, 1 << 16> wideEpochs_{};
  std::array<std::uint32_t, 1 << 16> narrowEpochs_{};
};

}  // namespace durad
