// A memo of where the words of the texts stand in their trees, so that a word
// met again is counted without descending its tree. Each entry keeps the number
// of levels of the word's path. The path of an existing node changes only when
// a subtree it lies in rotates, and the words of a subtree lie between two
// words of its ancestors. So the words of each tree are grouped by the key of
// their second character (durad/store/wordorder.h), and finer by those of
// their second and third: a rotation marks the groups its subtree's range
// spans (the finer ones when it spans few of them, the whole tree when it
// spans many), and an entry is trusted only while neither its tree nor either
// of its groups has been marked since it was made.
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
    std::uint8_t levels = 0;      // nodes on the path held in memory
    std::uint8_t diskLevels = 0;  // nodes on the path held in tree.dvp
    std::int32_t node = 0;        // 0: empty slot
    std::int32_t pending = 0;     // occurrences counted here, not yet in the node
    std::uint32_t checked = 0;    // the count of rotations when last found valid
    std::uint32_t treeEpoch = 0;
    std::uint32_t wideEpoch = 0;    // of its second character's group
    std::uint32_t narrowEpoch = 0;  // of its second and third characters'
  };
  static_assert(sizeof(Entry) == 64);

  WordCache() { Clear(); }
  void Clear() {
    slots_.assign(1 << 12, Entry{});
    used_ = 0;
    treeEpochs_.fill(0);
    wideEpochs_.fill(0);
    narrowEpochs_.fill(0);
  }
  // A rotation of the subtree holding the words between `lo` and `hi` (empty:
  // no bound on that side) in the tree `tree` (TreeOf its words).
  void SubtreeRotated(std::uint32_t tree, std::string_view lo, std::string_view hi) {
    ++rotations_;
    const std::uint32_t from = lo.empty() ? 0 : GroupOf(lo);
    const std::uint32_t to = hi.empty() ? 0xFFFFFFFF : GroupOf(hi);
    if (from >> 16 == to >> 16 && (to & 0xFFFF) - (from & 0xFFFF) < kNarrowest) {
      for (std::uint32_t k = 0; k <= to - from; ++k) ++narrowEpochs_[NarrowSlot(tree, from + k)];
    } else if ((to >> 16) - (from >> 16) < kNarrowest) {
      for (std::uint32_t w = from >> 16; w <= to >> 16; ++w) ++wideEpochs_[WideSlot(tree, w)];
    } else {
      ++treeEpochs_[TreeSlot(tree)];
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
    if (e.node == 0) return nullptr;
    if (e.checked == rotations_) return &e;  // nothing has rotated since
    const std::uint32_t tree = TreeOf(word), group = GroupOf(word);
    if (e.treeEpoch != treeEpochs_[TreeSlot(tree)] || e.wideEpoch != wideEpochs_[WideSlot(tree, group >> 16)] ||
        e.narrowEpoch != narrowEpochs_[NarrowSlot(tree, group)]) {
      return nullptr;
    }
    e.checked = rotations_;
    return &e;
  }
  void Remember(std::string_view word, std::int32_t node, std::int32_t levels, std::int32_t diskLevels) {
    Remember(word, HashOf(word), node, levels, diskLevels);
  }
  void Remember(std::string_view word, std::uint64_t hash, std::int32_t node, std::int32_t levels,
                std::int32_t diskLevels) {
    if (word.size() > kCachedBytes || levels > 0xFF || diskLevels > 0xFF) return;  // no balanced tree is so deep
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
    e.levels = static_cast<std::uint8_t>(levels);
    e.diskLevels = static_cast<std::uint8_t>(diskLevels);
    e.checked = rotations_;
    const std::uint32_t tree = TreeOf(word), group = GroupOf(word);
    e.treeEpoch = treeEpochs_[TreeSlot(tree)];
    e.wideEpoch = wideEpochs_[WideSlot(tree, group >> 16)];
    e.narrowEpoch = narrowEpochs_[NarrowSlot(tree, group)];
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
  // The marks of trees and groups are kept in fixed sets of slots that they
  // share, so a mark may strike more entries than it must, never fewer.
  // The marks a text's words share the most lie close together (the slots of
  // one script's letters are neighbours), so that they stay in the cache.
  static std::size_t TreeSlot(std::uint32_t tree) { return tree & 0x3FF; }
  static std::size_t WideSlot(std::uint32_t tree, std::uint32_t wide) { return (tree & 0xFF) << 8 | (wide & 0xFF); }
  static std::size_t NarrowSlot(std::uint32_t tree, std::uint32_t group) {
    return (tree & 0x3F) << 10 | (group >> 16 & 0x1F) << 5 | (group & 0x1F);
  }
  static constexpr std::uint32_t kNarrowest = 256;  // a range of more groups marks the wider ones
  // Rotations come with insertions, fewer than a store holds records: no count wraps.
  std::uint32_t rotations_ = 0;
  std::array<std::uint32_t, 1 << 10> treeEpochs_{};
  std::array<std::uint32_t, 1 << 16> wideEpochs_{};
  std::array<std::uint32_t, 1 << 16> narrowEpochs_{};
};

}  // namespace durad
