// Counts of word types in a hash table, as a reading thread keeps them: the
// words are stored once in blocks that never move; the table's slots hold the
// entries themselves, so that counting a word met before costs one cache miss.
#pragma once

#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "common/largepages.h"

namespace words {

class CountTable {
 public:
  struct Entry {
    std::uint64_t hash;
    std::uint64_t head;  // the first 8 bytes, big-endian and zero-padded: orders most pairs
    const char* word;
    std::int32_t count;
    std::uint8_t length;
    std::string_view key() const { return {word, length}; }
    // Ascending word order: bytes as unsigned codes, a prefix first.
    bool operator<(const Entry& other) const { return head != other.head ? head < other.head : key() < other.key(); }
    unsigned char first() const { return static_cast<unsigned char>(head >> 56); }
  };

  using Entries = std::vector<Entry, vp::LargePageAllocator<Entry>>;

  CountTable();
  CountTable(CountTable&&) = default;
  CountTable& operator=(CountTable&&) = default;

  static std::uint64_t HashOf(std::string_view word);
  // Starts loading the slot of a word to be added soon.
  void Prefetch(std::uint64_t hash) const { __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]); }
  // Adds `n` occurrences of `word` (at most 255 bytes); counts stop at the
  // largest 32-bit count.
  void Add(std::string_view word, std::uint64_t hash, std::int32_t n = 1);
  void Add(std::string_view word) { Add(word, HashOf(word), 1); }
  std::size_t size() const { return used_; }

  // The entries in ascending word order (bytes as unsigned codes, a prefix
  // first). The table can take no more words; the words stay while it lives.
  Entries& SortedEntries();

 private:
  void Grow();
  const char* Store(std::string_view word);

  Entries slots_;  // an empty slot has no word
  std::size_t used_ = 0;
  std::vector<vp::LargeArray<char>> blocks_;
  std::size_t blockUsed_ = 0;
};

// Adds words to a table a few at a time: the slots of a batch are loaded
// while the words before them are counted.
class CountBatch {
 public:
  explicit CountBatch(CountTable& table) : table_(table) {}
  ~CountBatch() { Flush(); }
  void Add(std::string_view word) {
    Pending& p = pending_[size_++];
    p.length = word.size();
    std::memcpy(p.word, word.data(), word.size());
    p.hash = CountTable::HashOf(word);
    table_.Prefetch(p.hash);
    if (size_ == kSize) Flush();
  }
  void Flush() {
    for (std::size_t i = 0; i < size_; ++i) table_.Add({pending_[i].word, pending_[i].length}, pending_[i].hash);
    size_ = 0;
  }

 private:
  static constexpr std::size_t kSize = 16;
  struct Pending {
    std::uint64_t hash;
    std::size_t length;
    char word[255];
  };
  CountTable& table_;
  Pending pending_[kSize];
  std::size_t size_ = 0;
};

}  // namespace words
