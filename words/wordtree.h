// The trees of a words run: WordTree (AVL, by word) counts the types;
// FrequencyTree (by frequency, with chains of equal frequencies) orders them.
// Nodes come from arenas freed at the end of the run.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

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
      blocks_.push_back(std::make_unique<T[]>(kBlock));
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

class WordTree {
 public:
  WordTree();
  // Counts one occurrence of `word` (already upper-cased, at most 40 bytes).
  void Insert(std::string_view word);
  std::int32_t TotalTypes() const { return types_; }
  const WordTypeNode* root() const { return root_; }
  void Clear();

  // In ascending word order.
  template <typename F>
  void Walk(const F& visit) {
    Settle();
    WalkFrom(root_, visit);
  }
  // Brings the counts kept in the index into the nodes.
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
  WordTypeNode* InsertAvl(WordTypeNode*& link, std::string_view word, bool& grew);
  // An entry of the index: the count lives here while counting, and the first
  // bytes of the word, so that a repeated short word needs no visit to its node.
  struct Indexed {
    std::uint64_t hash;
    WordTypeNode* node;
    std::uint64_t head;  // the first 8 bytes of the word, zero-padded
    std::int32_t count;
    std::uint8_t length;
  };
  static constexpr std::size_t kPrefix = 8;
  static bool Matches(const Indexed& e, std::string_view word, std::uint64_t hash);
  Indexed& Slot(std::string_view word, std::uint64_t hash);

  Arena<WordTypeNode> arena_;
  WordTypeNode* root_ = nullptr;
  std::int32_t types_ = 0;
  // A hash index over the tree's nodes: a repeated word skips the descent.
  std::vector<Indexed> index_;
  std::size_t indexed_ = 0;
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
