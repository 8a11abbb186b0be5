#include "durad/store/forest.h"

namespace durad {
namespace {

// The classic recursive AVL insertion, on copies read from and written back
// to the store at every level. `Create` fills a new node; `Equal` handles a hit.
template <typename Create, typename Equal>
void Insert(WordStore& words, std::int32_t& root, std::string_view key, bool& grew, const char* tag,
            const Create& create, const Equal& equal, WordCache* cache, std::int32_t level = 0) {
  NodeStore& store = words.store;
  ++store.depth;
  if (level > store.nodecount) store.Fault(root, tag);  // deeper than the tree: a damaged node file
  if (root == -1) {
    root = ++store.nodecount;
    create(root);
    grew = true;
    return;
  }
  WordNode node;
  store.ReadNode(root, node, tag);
  const std::int32_t self = root;
  const int order = CompareWords(key, node.word());
  if (order == 0) {
    equal(node);
    grew = false;
    return;
  }
  const bool goLeft = order < 0;
  Insert(words, goLeft ? node.left : node.right, key, grew, tag, create, equal, cache, level + 1);
  store.WriteNode(self, node);
  if (!grew) return;
  const std::int8_t heavier = goLeft ? -1 : +1;
  if (node.balance == -heavier) {
    node.balance = 0;
    grew = false;
    store.WriteNode(self, node);
    return;
  }
  if (node.balance == 0) {
    node.balance = heavier;
    store.WriteNode(self, node);
    return;
  }
  // Rebalance: the subtree on the `goLeft` side is two levels higher.
  if (cache) cache->TreeRotated(static_cast<unsigned char>(key[0]));
  auto near = [goLeft](WordNode& n) -> std::int32_t& { return goLeft ? n.left : n.right; };
  auto far = [goLeft](WordNode& n) -> std::int32_t& { return goLeft ? n.right : n.left; };
  WordNode p1;
  store.ReadNode(near(node), p1, tag);
  if (p1.balance == heavier) {
    near(node) = far(p1);
    far(p1) = self;
    node.balance = 0;
    store.WriteNode(self, node);
    root = p1.number;
    store.WriteNode(root, p1);
  } else {
    WordNode p2;
    store.ReadNode(far(p1), p2, tag);
    far(p1) = near(p2);
    near(p2) = p1.number;
    near(node) = far(p2);
    far(p2) = self;
    node.balance = p2.balance == heavier ? static_cast<std::int8_t>(-heavier) : 0;
    p1.balance = p2.balance == -heavier ? heavier : 0;
    store.WriteNode(self, node);
    store.WriteNode(p1.number, p1);
    root = p2.number;
    store.WriteNode(root, p2);
  }
  WordNode top;
  store.ReadNode(root, top, tag);
  top.balance = 0;
  store.WriteNode(root, top);
  grew = false;
}

std::int32_t Find(WordStore& words, std::int32_t root, std::string_view word, WordNode& node) {
  if (word.size() > kMaxWord) word = word.substr(0, kMaxWord);
  for (std::int32_t steps = 0; root != -1; ++steps) {
    if (steps > words.store.nodecount) words.store.Fault(root, "checklist");
    words.store.ReadNode(root, node, "checklist");
    const int order = CompareWords(node.word(), word);
    if (order == 0) return root;
    root = order > 0 ? node.left : node.right;
  }
  return -1;
}

}  // namespace

// Counts never wrap: a count that passes the record's limit stays there.
void CountOccurrences(WordStore& words, WordNode& node, int slot, std::int32_t count) {
  const bool total = AddToCount(node.freq, count);
  const bool whole = AddToCount(node.filecount(slot), count) && total;
  if (!whole) words.countsSaturated = true;
}

std::int32_t& WordRootFor(WordStore& words, std::string_view word) {
  return words.forests.wordRoots[word.empty() ? 0 : static_cast<unsigned char>(word[0])];
}

std::int32_t& FamilyRootFor(WordStore& words, std::string_view word) {
  return words.forests.familyRoots[word.empty() ? 0 : static_cast<unsigned char>(word[0])];
}

// One more occurrence of a word already in its tree, counted without the
// copying descent: the node is changed where it lies, and the store's counters
// get the reads and writes that descent makes (a read and a write-back of each
// node on the path, in memory or in tree.dvp). False when the word is new;
// nothing has been counted then.
bool CountInPlace(WordStore& words, std::int32_t root, std::string_view word, std::uint64_t hash, int slot,
                  bool deferred) {
  NodeStore& store = words.store;
  std::int32_t found = -1, levels = 0, diskLevels = 0;
  WordNode onDisk;
  if (WordCache::Entry* known = words.wordCache.Find(word, hash)) {
    store.CountCacheAccesses(known->levels, known->levels);
    store.CountDiskAccesses(known->diskLevels, known->diskLevels);
    store.depth += known->levels + known->diskLevels;
    if (deferred) {
      if (!AddToCount(known->pending, 1)) words.countsSaturated = true;  // the node gets it in FlushPendingCounts
      return true;
    }
    found = known->node;
    levels = diskLevels = 0;  // counted above
  } else {
    for (std::int32_t n = root; n != -1;) {
      if (levels + diskLevels > store.nodecount) store.Fault(n, "addtowrdlist");
      const WordNode* node = store.CachedNode(n);
      if (node) {
        ++levels;
      } else {
        store.PeekDisk(n, onDisk, "addtowrdlist");
        node = &onDisk;
        ++diskLevels;
      }
      const int order = CompareWords(word, node->word());
      if (order == 0) {
        found = n;
        break;
      }
      n = order < 0 ? node->left : node->right;
    }
    if (found == -1) return false;
    words.wordCache.Remember(word, hash, found, levels, diskLevels);
  }
  if (WordNode* node = store.CachedNode(found)) {
    CountOccurrences(words, *node, slot, 1);
  } else {
    store.PeekDisk(found, onDisk, "addtowrdlist");
    CountOccurrences(words, onDisk, slot, 1);
    store.PokeDisk(found, onDisk);
  }
  store.CountCacheAccesses(levels, levels);
  store.CountDiskAccesses(diskLevels, diskLevels);
  store.depth += levels + diskLevels;
  return true;
}

void addtowrdlist(WordStore& words, std::int32_t& root, std::string_view word, bool& grew, int slot) {
  if (words.shortcuts && CountInPlace(words, root, word, WordCache::HashOf(word), slot, false)) {
    grew = false;
    return;
  }
  Insert(
      words, root, word, grew, "addtowrdlist",
      [&](std::int32_t number) {
        WordNode n{};
        n.number = number;
        n.setWord(word);
        n.left = n.right = -1;
        n.list = NoListNumber;
        n.freq = 1;
        n.filecount(slot) = 1;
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

void CountWord(WordStore& words, std::string_view word, int slot) { CountWord(words, word, WordCache::HashOf(word), slot); }

void CountWord(WordStore& words, std::string_view word, std::uint64_t hash, int slot) {
  if (!words.shortcuts || !CountInPlace(words, WordRootFor(words, word), word, hash, slot, true)) {
    addtowrdlist(words, WordRootFor(words, word), word, words.forests.wordGrew, slot);
  }
}

void FlushPendingCounts(WordStore& words, int slot) {
  NodeStore& store = words.store;
  words.wordCache.TakePending([&](std::int32_t n, std::int32_t count) {
    if (WordNode* node = store.CachedNode(n)) {
      CountOccurrences(words, *node, slot, count);
      return;
    }
    WordNode onDisk;
    store.PeekDisk(n, onDisk, "addtowrdlist");
    CountOccurrences(words, onDisk, slot, count);
    store.PokeDisk(n, onDisk);
  });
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
  if (Find(words, root, word, node) == -1) {
    inlist = false;
    node.number = -1;
    return;
  }
  if (node.list != NoListNumber) inlist = true;
}

std::int32_t listnumber(WordStore& words, std::int32_t root, std::string_view word) {
  WordNode node;
  return Find(words, root, word, node) == -1 ? 0 : node.list;
}

std::int32_t wordfrequency(WordStore& words, std::string_view word) {
  WordNode node;
  return Find(words, WordRootFor(words, word), word, node) == -1 ? 0 : node.freq;
}

}  // namespace durad
