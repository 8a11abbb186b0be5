// Everything the words of a run live in: the node store, the word and family
// forests that link its records, and the path memo. It knows nothing of a run,
// a window or a log; what it meets it counts here or throws (StoreFault).
#pragma once

#include <array>
#include <cstdint>

#include "durad/store/nodestore.h"
#include "durad/store/wordcache.h"

namespace durad {

struct Forests {
  std::array<std::int32_t, 256> wordRoots;
  std::array<std::int32_t, 256> familyRoots;
  bool wordGrew = false;
  bool famGrew = false;
  Forests() { Clear(); }
  void Clear() {
    wordRoots.fill(-1);
    familyRoots.fill(-1);
    wordGrew = famGrew = false;
  }
};

struct WordStore {
  NodeStore store;
  Forests forests;
  WordCache wordCache;  // reset with the forests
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
    uniqueWords = typesNotInLists = 0;
    countsSaturated = false;
  }
};

}  // namespace durad
