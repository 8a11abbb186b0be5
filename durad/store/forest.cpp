#include "durad/store/forest.h"

#include "durad/run/context.h"

namespace durad {
namespace {

}  // namespace

int CurrentSlot(RunContext& run) {
  if (run.option(Option::BatchFiles)) return 1;
  const int slot = run.state.fileNumber;
  return slot < 1 ? 1 : (slot > MAX_FILES ? MAX_FILES : slot);
}

namespace {

// The classic recursive AVL insertion, on copies read from and written back
// to the store at every level. `Create` fills a new node; `Equal` handles a hit.
template <typename Create, typename Equal>
void Insert(RunContext& run, std::int32_t& root, std::string_view key, bool& grew, const char* tag,
            const Create& create, const Equal& equal, WordCache* cache, std::int32_t level = 0) {
  NodeStore& store = run.store;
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
  Insert(run, goLeft ? node.left : node.right, key, grew, tag, create, equal, cache, level + 1);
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

std::int32_t Find(RunContext& run, std::int32_t root, std::string_view word, WordNode& node) {
  if (word.size() > kMaxWord) word = word.substr(0, kMaxWord);
  for (std::int32_t steps = 0; root != -1; ++steps) {
    if (steps > run.store.nodecount) run.store.Fault(root, "checklist");
    run.store.ReadNode(root, node, "checklist");
    const int order = CompareWords(node.word(), word);
    if (order == 0) return root;
    root = order > 0 ? node.left : node.right;
  }
  return -1;
}

}  // namespace

// Counts never wrap: a count that passes the record's limit stays there.
void CountOccurrences(RunContext& run, WordNode& node, int slot, std::int32_t count) {
  const bool whole = AddToCount(node.freq, count) & AddToCount(node.filecount(slot), count);
  if (!whole) run.totals.countsSaturated = true;
}

std::int32_t& WordRootFor(RunContext& run, std::string_view word) {
  return run.forests.wordRoots[word.empty() ? 0 : static_cast<unsigned char>(word[0])];
}

std::int32_t& FamilyRootFor(RunContext& run, std::string_view word) {
  return run.forests.familyRoots[word.empty() ? 0 : static_cast<unsigned char>(word[0])];
}

// One more occurrence of a word already in its tree, counted without the
// copying descent: the node is changed where it lies, and the store's counters
// get the reads and writes that descent makes (a read and a write-back of each
// node on the path, in memory or in tree.dvp). False when the word is new;
// nothing has been counted then.
bool CountInPlace(RunContext& run, std::int32_t root, std::string_view word, int slot, bool deferred) {
  NodeStore& store = run.store;
  std::int32_t found = -1, levels = 0, diskLevels = 0;
  WordNode onDisk;
  if (WordCache::Entry* known = run.wordCache.Find(word)) {
    store.CountCacheAccesses(known->levels, known->levels);
    store.CountDiskAccesses(known->diskLevels, known->diskLevels);
    store.depth += known->levels + known->diskLevels;
    if (deferred) {
      if (!AddToCount(known->pending, 1)) run.totals.countsSaturated = true;  // the node gets it in FlushPendingCounts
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
    run.wordCache.Remember(word, found, levels, diskLevels);
  }
  if (WordNode* node = store.CachedNode(found)) {
    CountOccurrences(run, *node, slot, 1);
  } else {
    store.PeekDisk(found, onDisk, "addtowrdlist");
    CountOccurrences(run, onDisk, slot, 1);
    store.PokeDisk(found, onDisk);
  }
  store.CountCacheAccesses(levels, levels);
  store.CountDiskAccesses(diskLevels, diskLevels);
  store.depth += levels + diskLevels;
  return true;
}

void addtowrdlist(RunContext& run, std::int32_t& root, std::string_view word, bool& grew) {
  addtowrdlist(run, root, word, grew, CurrentSlot(run));
}

void addtowrdlist(RunContext& run, std::int32_t& root, std::string_view word, bool& grew, int slot) {
  if (CountInPlace(run, root, word, slot, false)) {
    grew = false;
    return;
  }
  Insert(
      run, root, word, grew, "addtowrdlist",
      [&](std::int32_t number) {
        WordNode n{};
        n.number = number;
        n.setWord(word);
        n.left = n.right = -1;
        n.list = NoListNumber;
        n.freq = 1;
        n.filecount(slot) = 1;
        ++run.totals.typesNotInLists;
        run.store.WriteNode(number, n);
        ++run.totals.uniqueWords;
      },
      [&](WordNode& n) {
        CountOccurrences(run, n, slot, 1);
        run.store.WriteNode(n.number, n);
      },
      &run.wordCache);
}

void CountWord(RunContext& run, std::string_view word, int slot) {
  if (!CountInPlace(run, WordRootFor(run, word), word, slot, true)) {
    addtowrdlist(run, WordRootFor(run, word), word, run.forests.wordGrew, slot);
  }
}

void FlushPendingCounts(RunContext& run, int slot) {
  NodeStore& store = run.store;
  run.wordCache.TakePending([&](std::int32_t n, std::int32_t count) {
    if (WordNode* node = store.CachedNode(n)) {
      CountOccurrences(run, *node, slot, count);
      return;
    }
    WordNode onDisk;
    store.PeekDisk(n, onDisk, "addtowrdlist");
    CountOccurrences(run, onDisk, slot, count);
    store.PokeDisk(n, onDisk);
  });
}

void addtofamlist(RunContext& run, std::int32_t& root, const WordNode& family, bool& grew) {
  Insert(
      run, root, family.word(), grew, "addtofamlist",
      [&](std::int32_t number) {
        WordNode n = family;
        n.number = number;
        n.balance = 0;
        n.left = n.right = -1;
        run.store.WriteNode(number, n);
      },
      [&](WordNode&) { logline(run, "Serious Error in Add to Fam List!", "ERROR", 1); }, nullptr);
}

void checklist(RunContext& run, std::int32_t root, std::string_view word, bool& inlist, WordNode& node) {
  if (Find(run, root, word, node) == -1) {
    inlist = false;
    node.number = -1;
    return;
  }
  if (node.list != NoListNumber) inlist = true;
}

std::int32_t listnumber(RunContext& run, std::int32_t root, std::string_view word) {
  WordNode node;
  return Find(run, root, word, node) == -1 ? 0 : node.list;
}

std::int32_t wordfrequency(RunContext& run, std::string_view word) {
  WordNode node;
  return Find(run, WordRootFor(run, word), word, node) == -1 ? 0 : node.freq;
}

}  // namespace durad
