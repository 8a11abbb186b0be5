// The trees of a words run: WordTree (AVL, by word) holds the types;
// FrequencyTree (by frequency, with chains of equal frequencies) orders them.
// Nodes are freed at the end of the run.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "common/largepages.h"
#include "words/counttable.h"

namespace words {

constexpr std::size_t kMaxKey = 40;

struct WordTypeNode {
  std::uint8_t length;
  char word[kMaxKey];
  std::int8_t balance;
  std::int32_t count;
  WordTypeNode* left;
  WordTypeNode* right;
  std::string_view key() const { return {word, length}; }
};

// A type's place in the frequency order.
struct FrequencyNode {
  const WordTypeNode* type;  // the word, copied by reference: both live as long as the run
  std::int32_t frequency;
};

// The word types of a run and their counts. Words are counted in hash tables
// (one per reading thread); the first walk merges them into an AVL tree built
// balanced from the sorted types.
class WordTree {
 public:
  // Counts one occurrence of `word` (already upper-cased, at most 40 bytes).
  void Insert(std::string_view word) { Table().Add(word); }
  // Adds the counts of a reading thread.
  void Add(CountTable&& counted);
  std::int32_t TotalTypes() {
    Settle();
    return types_;
  }
  const WordTypeNode* root() {
    Settle();
    return root_;
  }
  void Clear();

  // In ascending word order.
  template <typename F>
  void Walk(const F& visit) {
    Settle();
    WalkFrom(root_, visit);
  }
  // Brings every count into the tree.
  void Settle();

 private:
  template <typename F>
  static void WalkFrom(const WordTypeNode* n, const F& visit) {
    while (n) {
      WalkFrom(n->left, visit);
      visit(*n);
      n = n->right;
    }
  }
  CountTable& Table();

  vp::LargeArray<WordTypeNode> nodes_;  // in word order, with gaps where counts were merged
  WordTypeNode* root_ = nullptr;
  std::int32_t types_ = 0;
  std::vector<CountTable> tables_;  // counted, not yet in the tree
};

// The types by descending frequency, equal frequencies in ascending word order:
// the order of a walk of a tree keyed by frequency whose nodes chain the words
// of equal frequency, kept as an array sorted once, so that the walk reads the
// types in step instead of chasing links across memory.
class FrequencyTree {
 public:
  // Builds the order from every type of `words`.
  void Build(WordTree& words);
  // By descending frequency; equal frequencies in ascending word order.
  template <typename F>
  void Walk(const F& visit) const {
    constexpr std::size_t kAhead = 8;  // the types lie in word order: start loading a few ahead
    for (std::size_t i = 0; i < order_.size(); ++i) {
      if (i + kAhead < order_.size()) __builtin_prefetch(order_[i + kAhead].type);
      visit(*order_[i].type, order_[i].frequency);
    }
  }
  void Clear();

 private:
  std::vector<FrequencyNode> order_;
};

}  // namespace words
