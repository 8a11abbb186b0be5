// Everything the words of a run live in: the node store, the word and family
// forests that link its records, and the path memo. It knows nothing of a run,
// a window or a log; what it meets it counts here or throws (StoreFault).
#pragma once

#include <array>
#include <cstdint>
#include <map>

#include "durad/store/morefiles.h"
#include "durad/store/nodestore.h"
#include "durad/store/wordcache.h"

namespace durad {

// The roots of a forest: one tree per first character, found by its sort key
// (TreeOf), -1 while empty.
class Roots {
 public:
  Roots() { Clear(); }
  std::int32_t& operator[](std::uint32_t tree) {
    return tree < kDirect ? direct_[tree] : others_.try_emplace(tree, -1).first->second;
  }
  void Clear() {
    direct_.fill(-1);
    others_.clear();
  }
  // Calls `f(root)` for every tree but that of key 0, in the order of their characters.
  template <typename F>
  void ForEach(const F& f) const {
    for (std::uint32_t t = 1; t < kDirect; ++t) f(direct_[t]);
    for (const auto& [tree, root] : others_) f(root);
  }

 private:
  // Windows-1252's characters, and every character of two UTF-8 bytes.
  static constexpr std::uint32_t kDirect = 256 + 0x800;
  std::array<std::int32_t, kDirect> direct_;
  std::map<std::uint32_t, std::int32_t> others_;
};

struct Forests {
  Roots wordRoots;
  Roots familyRoots;
  bool wordGrew = false;
  bool famGrew = false;
  Forests() { Clear(); }
  void Clear() {
    wordRoots.Clear();
    familyRoots.Clear();
    wordGrew = famGrew = false;
  }
};

// The counting thread writes the store's counters at every word: whole cache
// lines of their own keep other threads' reads of what lies beside the store
// (the character classes, say) from taking those lines away from it.
struct alignas(64) WordStore {
  NodeStore store;
  Forests forests;
  WordCache wordCache;  // reset with the forests
  MoreFileCounts moreFiles;  // the counts of input files past the nodes' slots
  std::int64_t uniqueWords = 0;      // word records made
  std::int64_t typesNotInLists = 0;  // word records no list has claimed
  bool countsSaturated = false;      // some count reached the largest a record holds
  // Counting a known word in place and the path memo stand in for the copying
  // descent, with the same accesses counted. Off, every word takes the
  // descent itself: the reference the shortcuts are checked against.
  bool shortcuts = true;

  // Empties the forests and the memo and zeroes the counts; the store's
  // records stay until it is opened again.
  void Reset() {
    forests.Clear();
    wordCache.Clear();
    moreFiles.Clear();
    uniqueWords = typesNotInLists = 0;
    countsSaturated = false;
  }
};

}  // namespace durad
