// The trees of a words run: WordTree (AVL, by word) holds the types;
// FrequencyTree (by frequency, with chains of equal frequencies) orders them.
// Nodes are freed at the end of the run.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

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

struct FrequencyNode {
  const WordTypeNode* type;  // the word, copied by reference: both trees live as long as the run
  std::int32_t frequency;
  FrequencyNode* last;
  FrequencyNode* lower;
  FrequencyNode* next;
  FrequencyNode* higher;
};

// Fixed-size records allocated one at a time from large blocks; never moved.
template <typename T>
class Arena {
 public:
  T* New() {
    if (used_ == kBlock || blocks_.empty()) {
      blocks_.push_back(std::make_unique_for_overwrite<T[]>(kBlock));
      used_ = 0;
    }
    return &blocks_.back()[used_++];
  }
  void Clear() {
    blocks_.clear();
    used_ = 0;
  }

 private:
  static constexpr std::size_t kBlock = 8192;
  std::vector<std::unique_ptr<T[]>> blocks_;
  std::size_t used_ = 0;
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

  std::unique_ptr<WordTypeNode[]> nodes_;  // in word order, with gaps where counts were merged
  WordTypeNode* root_ = nullptr;
  std::int32_t types_ = 0;
  std::vector<CountTable> tables_;  // counted, not yet in the tree
};

class FrequencyTree {
 public:
  // Builds the tree from every type of `words`, in ascending word order.
  void Build(WordTree& words);
  // By descending frequency; equal frequencies in ascending word order.
  template <typename F>
  void Walk(const F& visit) const;
  void Clear();

 private:
  void Insert(const WordTypeNode& type);
  Arena<FrequencyNode> arena_;
  FrequencyNode* root_ = nullptr;
  std::unordered_map<std::int32_t, FrequencyNode*> known_;  // the tree's node of each frequency, while building
};

template <typename F>
void FrequencyTree::Walk(const F& visit) const {
  // Reverse in-order (higher, node and chain, lower) with an explicit stack:
  // the tree is unbalanced and may be deep.
  std::vector<const FrequencyNode*> stack;
  const FrequencyNode* n = root_;
  while (n || !stack.empty()) {
    while (n) {
      stack.push_back(n);
      n = n->higher;
    }
    n = stack.back();
    stack.pop_back();
    for (const FrequencyNode* c = n; c; c = c->next) visit(*c->type, c->frequency);
    n = n->lower;
  }
}

}  // namespace words
