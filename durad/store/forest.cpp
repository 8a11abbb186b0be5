#include "durad/store/forest.h"

namespace durad {
namespace {

// The classic recursive AVL insertion. Each level stands for a read of its
// node and a write-back of it, and is counted so, but works on the record where
// it lies: no node is copied. `Create` fills a new node; `Equal` handles a hit.
// `lo` and `hi` bound the words of the subtree at `root` (empty: unbounded).
template <typename Create, typename Equal>
void Insert(WordStore& words, std::int32_t& root, std::string_view key, bool& grew, const char* tag,
            const Create& create, const Equal& equal, WordCache* cache, std::int32_t level = 0,
            std::string_view lo = {}, std::string_view hi = {}) {
  NodeStore& store = words.store;
  NodeAccesses& count = store.accesses;
  ++store.depth;
  if (level > store.nodecount) store.Fault(root, tag);  // deeper than the tree: a damaged node file
  if (root == -1) {
    root = ++store.nodecount;
    create(root);
    grew = true;
    return;
  }
  const std::int32_t self = root;
  WordNode& node = store.Node(self, tag);
  __builtin_prefetch(&node.left);
  count.Read(self);
  const int order = CompareWords(key, node.word());
  if (order == 0) {
    equal(node);
    grew = false;
    return;
  }
  const bool goLeft = order < 0;
  Insert(words, goLeft ? node.left : node.right, key, grew, tag, create, equal, cache, level + 1,
         goLeft ? lo : node.word(), goLeft ? node.word() : hi);
  count.Write(self);
  if (!grew) return;
  const std::int8_t heavier = goLeft ? -1 : +1;
  if (node.balance == -heavier) {
    node.balance = 0;
    grew = false;
    count.Write(self);
    return;
  }
  if (node.balance == 0) {
    node.balance = heavier;
    count.Write(self);
    return;
  }
  // Rebalance: the subtree on the `goLeft` side is two levels higher.
  if (cache) cache->SubtreeRotated(TreeOf(key), lo, hi);
  auto near = [goLeft](WordNode& n) -> std::int32_t& { return goLeft ? n.left : n.right; };
  auto far = [goLeft](WordNode& n) -> std::int32_t& { return goLeft ? n.right : n.left; };
  const std::int32_t n1 = near(node);
  WordNode& p1 = store.Node(n1, tag);
  count.Read(n1);
  if (p1.balance == heavier) {  // single rotation
    near(node) = far(p1);
    far(p1) = self;
    node.balance = 0;
    root = n1;
  } else {  // double rotation
    const std::int32_t n2 = far(p1);
    WordNode& p2 = store.Node(n2, tag);
    count.Read(n2);
    far(p1) = near(p2);
    near(p2) = n1;
    near(node) = far(p2);
    far(p2) = self;
    node.balance = p2.balance == heavier ? static_cast<std::int8_t>(-heavier) : 0;
    p1.balance = p2.balance == -heavier ? heavier : 0;
    root = n2;
  }
  store.Node(root, tag).balance = 0;
  grew = false;
  // Each rotated node is written back once, the new root read and written again.
  count.Write(self);
  count.Write(n1);
  if (root != n1) count.Write(root);
  count.Read(root);
  count.Write(root);
}

std::int32_t Find(WordStore& words, std::int32_t root, std::string_view word, WordNode& node) {
  word = WordHead(word);
  for (std::int32_t steps = 0; root != -1; ++steps) {
    if (steps > words.store.nodecount) words.store.Fault(root, "checklist");
    const WordNode& place = words.store.Node(root, "checklist");
    words.store.accesses.Read(root);
    const int order = CompareWords(place.word(), word);
    if (order == 0) {
      node = place;
      return root;
    }
    root = order > 0 ? place.left : place.right;
  }
  return -1;
}

}  // namespace

// Counts never wrap: a count that passes the record's limit stays there.
void CountOccurrences(WordStore& words, WordNode& node, int slot, std::int32_t count) {
  const bool total = AddToCount(node.freq, count);
  const bool inFile =
      slot <= kFileSlots ? AddToCount(node.filecount(slot), count) : words.moreFiles.Add(node.number, slot, count);
  if (!(total && inFile)) words.countsSaturated = true;
}

std::int32_t& WordRootFor(WordStore& words, std::string_view word) {
  return words.forests.wordRoots[TreeOf(word)];
}

std::int32_t& FamilyRootFor(WordStore& words, std::string_view word) {
  return words.forests.familyRoots[TreeOf(word)];
}

namespace {

// The node of `word` in the tree at `root`, or -1, found without copying or
// counting; `levels` and `diskLevels` get the nodes of its path in memory and
// in tree.dvp.
std::int32_t Descend(NodeStore& store, std::int32_t root, std::string_view word, std::int32_t& levels,
                     std::int32_t& diskLevels) {
  levels = diskLevels = 0;
  for (std::int32_t n = root; n != -1;) {
    if (levels + diskLevels > store.nodecount) store.Fault(n, "addtowrdlist");
    const WordNode& node = store.Node(n, "addtowrdlist");
    __builtin_prefetch(&node.left);  // the links lie a few cache lines past the word
    ++(n <= CACHE_LIMIT ? levels : diskLevels);
    const int order = CompareWords(word, node.word());
    if (order == 0) return n;
    n = order < 0 ? node.left : node.right;
  }
  return -1;
}

// One more occurrence of a word already in its tree, counted without the
// copying descent: the node is changed where it lies, and the store's counters
// get the reads and writes that descent makes (a read and a write-back of each
// node on the path, in memory or in tree.dvp). The path memo is asked first
// unless `askMemo` is false (the caller asked it already). False when the word
// is new; nothing has been counted then.
bool CountInPlace(WordStore& words, std::int32_t root, std::string_view word, std::uint64_t hash, int slot,
                  bool askMemo) {
  NodeStore& store = words.store;
  std::int32_t found, levels, diskLevels;
  if (WordCache::Entry* known = askMemo ? words.wordCache.Find(word, hash) : nullptr) {
    found = known->node;
    levels = known->levels;
    diskLevels = known->diskLevels;
  } else {
    found = Descend(store, root, word, levels, diskLevels);
    if (found == -1) return false;
    words.wordCache.Remember(word, hash, found, levels, diskLevels);
  }
  CountOccurrences(words, store.Node(found, "addtowrdlist"), slot, 1);
  store.accesses.Path(levels, diskLevels);
  store.depth += levels + diskLevels;
  return true;
}

// Puts a word just inserted into the path memo, so that its next occurrence
// is counted without a descent: the path, fresh in the cache, is walked again
// without counting, as the insertion's rotations may have changed it.
void RememberPath(WordStore& words, std::int32_t root, std::string_view word, std::uint64_t hash) {
  std::int32_t levels, diskLevels;
  const std::int32_t n = Descend(words.store, root, word, levels, diskLevels);
  if (n != -1) words.wordCache.Remember(word, hash, n, levels, diskLevels);
}

// Inserts a word the descent of CountInPlace did not find (or every word, with
// the shortcuts off).
void InsertWord(WordStore& words, std::int32_t& root, std::string_view word, bool& grew, int slot) {
  Insert(
      words, root, word, grew, "addtowrdlist",
      [&](std::int32_t number) {
        WordNode n{};
        n.number = number;
        n.setWord(word);
        n.left = n.right = -1;
        n.list = NoListNumber;
        n.freq = 1;
        if (slot <= kFileSlots) {
          n.filecount(slot) = 1;
        } else {
          words.moreFiles.Add(number, slot, 1);
        }
        ++words.typesNotInLists;
        words.store.WriteNode(number, n);
        ++words.uniqueWords;
      },
      [&](WordNode& n) {
        CountOccurrences(words, n, slot, 1);
        words.store.WriteNode(n.number, n);
      },
      words.shortcuts ? &words.wordCache : nullptr);
}

// A word the store takes has 1 to 30 characters: a longer one would not fit
// its record, an empty one has no tree. Checked at every entry, in every build.
void RequireWord(std::string_view word) {
  if (word.empty() || (word.size() > kMaxWord && vp::CharCount(word) > kMaxWord)) {
    throw StoreFault("a word of " + std::to_string(vp::CharCount(word)) + " characters cannot be stored");
  }
}

}  // namespace

void addtowrdlist(WordStore& words, std::int32_t& root, std::string_view word, bool& grew, int slot) {
  RequireWord(word);
  if (words.shortcuts && CountInPlace(words, root, word, WordCache::HashOf(word), slot, true)) {
    grew = false;
    return;
  }
  InsertWord(words, root, word, grew, slot);
}

void CountWord(WordStore& words, std::string_view word, int slot) { CountWord(words, word, WordCache::HashOf(word), slot); }

void CountWordPastMemo(WordStore& words, std::string_view word, std::uint64_t hash, int slot) {
  RequireWord(word);
  if (words.shortcuts && CountInPlace(words, WordRootFor(words, word), word, hash, slot, false)) return;
  InsertWord(words, WordRootFor(words, word), word, words.forests.wordGrew, slot);
  if (words.shortcuts) RememberPath(words, WordRootFor(words, word), word, hash);
}

void FlushPendingCounts(WordStore& words, int slot) {
  NodeStore& store = words.store;
  words.wordCache.TakePending(
      [&](std::int32_t n, std::int32_t count) { CountOccurrences(words, store.Node(n, "addtowrdlist"), slot, count); });
}

void PrefetchPaths(WordStore& words, const std::string_view* coming, const std::uint64_t* hashes, std::size_t count) {
  constexpr std::size_t kMost = 16;
  constexpr int kDeepest = 64;  // past any balanced tree; a damaged one stops the walk here
  struct Cursor {
    std::string_view word;
    const WordNode* node;
  };
  Cursor cursors[kMost];
  std::size_t live = 0;
  NodeStore& store = words.store;
  auto start = [&](const WordNode* node) {
    __builtin_prefetch(node);
    __builtin_prefetch(&node->left);
  };
  for (std::size_t i = 0; i < count && live < kMost; ++i) {
    if (coming[i].empty() || words.wordCache.Find(coming[i], hashes[i])) continue;
    if (const WordNode* root = store.PeekNode(WordRootFor(words, coming[i]))) {
      start(root);
      cursors[live++] = {coming[i], root};
    }
  }
  for (int level = 0; live > 0 && level < kDeepest; ++level) {
    std::size_t kept = 0;
    for (std::size_t j = 0; j < live; ++j) {
      const WordNode& node = *cursors[j].node;
      const int order = CompareWords(cursors[j].word, node.word());
      if (order == 0) continue;
      if (const WordNode* next = store.PeekNode(order < 0 ? node.left : node.right)) {
        start(next);
        cursors[kept++] = {cursors[j].word, next};
      }
    }
    live = kept;
  }
}

bool addtofamlist(WordStore& words, std::int32_t& root, const WordNode& family, bool& grew) {
  bool added = true;
  Insert(
      words, root, family.word(), grew, "addtofamlist",
      [&](std::int32_t number) {
        WordNode n = family;
        n.number = number;
        n.balance = 0;
        n.left = n.right = -1;
        words.store.WriteNode(number, n);
      },
      [&](WordNode&) { added = false; }, nullptr);
  return added;
}

void checklist(WordStore& words, std::int32_t root, std::string_view word, bool& inlist, WordNode& node) {
  RequireWord(word);
  if (Find(words, root, word, node) == -1) {
    inlist = false;
    node.number = -1;
    return;
  }
  if (node.list != NoListNumber) inlist = true;
}

std::int32_t listnumber(WordStore& words, std::int32_t root, std::string_view word) {
  RequireWord(word);
  WordNode node;
  return Find(words, root, word, node) == -1 ? 0 : node.list;
}

std::int32_t wordfrequency(WordStore& words, std::string_view word) {
  RequireWord(word);
  WordNode node;
  return Find(words, WordRootFor(words, word), word, node) == -1 ? 0 : node.freq;
}

}  // namespace durad
