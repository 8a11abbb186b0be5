// Counts of word types in a hash table, as a reading thread keeps them: the
// words are stored once in blocks that never move; the table's slots hold the
// entries themselves, so that counting a word met before costs one cache miss.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "common/largepages.h"
#include "common/unicode.h"

namespace words {

class CountTable {
 public:
  struct Entry {
    std::uint64_t hash;
    std::uint64_t head;  // the first 8 order bytes (vp::OrderHead): orders most pairs
    const char* word;
    std::int32_t count;
    std::uint8_t length;
    std::string_view key() const { return {word, length}; }
    // Ascending word order (vp::CompareText).
    bool operator<(const Entry& other) const {
      return head != other.head ? head < other.head : vp::CompareText(key(), other.key()) < 0;
    }
  };

  using Entries = std::vector<Entry, vp::LargePageAllocator<Entry>>;

  CountTable();
  CountTable(CountTable&&) = default;
  CountTable& operator=(CountTable&&) = default;

  static std::uint64_t HashOf(std::string_view word);
  // Adds `n` occurrences of `word` (at most 255 bytes); counts stop at the
  // largest 32-bit count.
  void Add(std::string_view word, std::uint64_t hash, std::int32_t n = 1);
  void Add(std::string_view word) { Add(word, HashOf(word), 1); }
  std::size_t size() const { return used_; }
  // Every entry, in no order.
  template <typename F>
  void ForEach(const F& visit) const {
    for (const Entry& e : slots_) {
      if (e.word) visit(e);
    }
  }

  // The entries in ascending word order. The table can take no more words; the words stay while it lives.
  Entries& SortedEntries();

 private:
  void Grow();
  const char* Store(std::string_view word);

  Entries slots_;  // an empty slot has no word
  std::size_t used_ = 0;
  std::vector<vp::LargeArray<char>> blocks_;
  std::size_t blockUsed_ = 0;
};

}  // namespace words
