// The word types of a words run, in two orders: WordTypes holds them in word
// order, FrequencyOrder by descending frequency. Both are freed at the end of
// the run.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "common/largepages.h"
#include "words/counttable.h"

namespace words {

// A word is at most 40 characters, in UTF-8 at most four bytes each.
constexpr std::size_t kMaxKey = 40;
constexpr std::size_t kMaxKeyBytes = 4 * kMaxKey;

// A type and its count; the word's bytes lie in a store WordTypes keeps.
struct WordType {
  const char* word;
  std::int32_t count;
  std::uint8_t length;
  std::string_view key() const { return {word, length}; }
};

// The word types of a run and their counts. Words are counted in hash tables
// (one per reading thread); the first walk merges them into one array in word
// order.
class WordTypes {
 public:
  // Counts one occurrence of `word` (already upper-cased, at most 40 characters).
  void Insert(std::string_view word) { Table().Add(word); }
  // Adds the counts of a reading thread.
  void Add(CountTable&& counted);
  std::int32_t TotalTypes() {
    Settle();
    return types_;
  }
  void Clear();

  // In ascending word order.
  template <typename F>
  void Walk(const F& visit) {
    Settle();
    for (std::int32_t i = 0; i < types_; ++i) visit(types_at_[i]);
  }
  // Brings every count into the tree.
  void Settle();

 private:
  CountTable& Table();

  vp::LargeArray<WordType> types_at_;  // in word order; the first types_ are used
  vp::LargeArray<char> words_;  // the bytes of their words, in the same order
  std::int32_t types_ = 0;
  std::vector<CountTable> tables_;  // counted, not yet in the tree
};

// The types by descending frequency, equal frequencies in ascending word order,
// sorted once from the word order.
class FrequencyOrder {
 public:
  // Builds the order from every type of `words`.
  void Build(WordTypes& words);
  // By descending frequency; equal frequencies in ascending word order.
  template <typename F>
  void Walk(const F& visit) const {
    // The types and their words lie in word order: each is loaded a few
    // ahead, and its word once the type has come.
    constexpr std::size_t kAhead = 8;
    for (std::size_t i = 0; i < order_.size(); ++i) {
      if (i + 2 * kAhead < order_.size()) __builtin_prefetch(order_[i + 2 * kAhead].type);
      if (i + kAhead < order_.size()) __builtin_prefetch(order_[i + kAhead].type->word);
      visit(*order_[i].type, order_[i].frequency);
    }
  }
  void Clear();

 private:
  // A type and its frequency, copied beside it so that the sort reads in step.
  struct Ranked {
    const WordType* type;  // lives as long as the run
    std::int32_t frequency;
  };
  std::vector<Ranked> order_;
};

}  // namespace words
