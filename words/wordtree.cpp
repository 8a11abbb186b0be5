/*
 * Counts words through a hash index laid over an AVL tree, then orders the distinct words by count
 * in a second, unbalanced tree. A repeated word touches only its index slot; the AVL tree is
 * descended just when a word is new. Counts thus gather in the index, and Settle must copy them
 * into the nodes before those are read. The second tree points at the first one's nodes, so it
 * must not outlive them.
 */
#include "words/wordtree.h"

#include "common/hash.h"

#include <cstring>

namespace words {
namespace {

// Never 0: 0 marks an empty slot of the index.
std::uint64_t Hash(std::string_view s) { return vp::HashWord(s) | 1; }

}  // namespace

WordTree::WordTree() { index_.assign(1 << 12, Indexed{}); }

void WordTree::Clear() {
  arena_.Clear();
  root_ = nullptr;
  types_ = 0;
  index_.assign(1 << 12, Indexed{});
  indexed_ = 0;
}

namespace {

std::uint64_t Head(std::string_view word) {
  std::uint64_t head = 0;
  std::memcpy(&head, word.data(), word.size() < 8 ? word.size() : 8);
  return head;
}

}  // namespace

// Compares what the slot itself holds first, so a node is loaded only when hash, length and head
// agree and the word runs past kPrefix.
bool WordTree::Matches(const Indexed& e, std::string_view word, std::uint64_t hash) {
  if (e.hash != hash || e.length != word.size() || e.head != Head(word)) return false;
  return word.size() <= kPrefix || std::memcmp(e.node->word + kPrefix, word.data() + kPrefix, word.size() - kPrefix) == 0;
}

void WordTree::Settle() {
  for (const Indexed& e : index_) {
    if (e.hash != 0) e.node->count = e.count;
  }
}

// Probes linearly to the word's slot or the first empty one. The mask needs a power of two as
// size, and the loop ends because Insert keeps enough slots empty.
WordTree::Indexed& WordTree::Slot(std::string_view word, std::uint64_t hash) {
  const std::size_t mask = index_.size() - 1;
  std::size_t i = hash & mask;
  for (;;) {
    Indexed& slot = index_[i];
    if (slot.hash == 0 || Matches(slot, word, hash)) return slot;
    i = (i + 1) & mask;
  }
}

void WordTree::Insert(std::string_view word) {
  const std::uint64_t hash = Hash(word);
  Indexed& slot = Slot(word, hash);
  if (slot.hash != 0) {
    ++slot.count;
    return;
  }
  bool grew = false;
  slot.node = InsertAvl(root_, word, grew);
  slot.hash = hash;
  slot.count = 1;
  slot.length = static_cast<std::uint8_t>(word.size());
  slot.head = Head(word);
  // Doubles once over half full: of 4096 slots, the 2049th word makes 8192. The new slot is filled
  // before this, as entries are copied from the old array.
  if (++indexed_ * 2 > index_.size()) {
    std::vector<Indexed> old(index_.size() * 2, Indexed{});
    old.swap(index_);
    for (const Indexed& e : old) {
      if (e.hash != 0) Slot(e.node->key(), e.hash) = e;
    }
  }
}

// The textbook AVL insertion: balance is the right height minus the left.
WordTypeNode* WordTree::InsertAvl(WordTypeNode*& link, std::string_view word, bool& grew) {
  if (!link) {
    WordTypeNode* n = arena_.New();
    n->length = static_cast<std::uint8_t>(word.size());
    std::memcpy(n->word, word.data(), word.size());
    n->count = 1;
    n->balance = 0;
    n->left = n->right = nullptr;
    link = n;
    grew = true;
    ++types_;
    return n;
  }
  WordTypeNode* node = link;
  const int order = word.compare(node->key());
  if (order == 0) {
    ++node->count;
    grew = false;
    return node;
  }
  const bool goLeft = order < 0;
  WordTypeNode* created = InsertAvl(goLeft ? node->left : node->right, word, grew);
  if (!grew) return created;
  const std::int8_t heavier = goLeft ? -1 : +1;
  // The shorter side grew, so this subtree's height is unchanged and the ancestors keep their
  // balance.
  if (node->balance == -heavier) {
    node->balance = 0;
    grew = false;
  } else if (node->balance == 0) {
    node->balance = heavier;
  } else {
    auto near = [goLeft](WordTypeNode* n) -> WordTypeNode*& { return goLeft ? n->left : n->right; };
    auto far = [goLeft](WordTypeNode* n) -> WordTypeNode*& { return goLeft ? n->right : n->left; };
    WordTypeNode* a = near(node);
    // Single rotation: inserting A, B, C lifts B above A and C.
    if (a->balance == heavier) {
      near(node) = far(a);
      far(a) = node;
      node->balance = 0;
      link = a;
    } else {
      // Double rotation: inserting A, C, B lifts B, the grandchild, above both.
      WordTypeNode* b = far(a);
      far(a) = near(b);
      near(b) = a;
      near(node) = far(b);
      far(b) = node;
      // `node` took b's far subtree and `a` its near one; whichever got the shorter leans the
      // other way.
      node->balance = b->balance == heavier ? static_cast<std::int8_t>(-heavier) : 0;
      a->balance = b->balance == -heavier ? heavier : 0;
      link = b;
    }
    link->balance = 0;
    grew = false;
  }
  return created;
}

void FrequencyTree::Clear() {
  arena_.Clear();
  root_ = nullptr;
}

void FrequencyTree::Build(WordTree& words) {
  Clear();
  words.Walk([this](const WordTypeNode& n) { Insert(n); });
}

// Equal counts are chained in order of arrival, so Build's ascending walk leaves each chain in
// word order.
void FrequencyTree::Insert(const WordTypeNode& type) {
  FrequencyNode* fresh = arena_.New();
  *fresh = FrequencyNode{&type, type.count, nullptr, nullptr, nullptr, nullptr};
  FrequencyNode** link = &root_;
  while (*link) {
    FrequencyNode* n = *link;
    if (type.count < n->frequency) {
      link = &n->lower;
    } else if (type.count > n->frequency) {
      link = &n->higher;
    } else {
      // Only the chain's first node keeps `last`, which is unset until a second word joins.
      if (!n->next) {
        n->next = fresh;
      } else {
        n->last->next = fresh;
      }
      n->last = fresh;
      return;
    }
  }
  *link = fresh;
}

}  // namespace words
