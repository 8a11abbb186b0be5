#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <map>
#include <random>

#include "durad/store/forest.h"
#include "durad/store/nodestore.h"
#include "durad/store/wordorder.h"
#include "tests/support/store_fixture.h"

using durad::NodeStore;
using durad::WordNode;
using testutil::StoreFixture;

namespace {

WordNode Named(const std::string& word) {
  WordNode n = durad::BlankNode();
  n.setWord(word);
  return n;
}

std::string Read(NodeStore& s, std::int32_t n) {
  WordNode node;
  s.ReadNode(n, node, "test");
  return std::string(node.word());
}

}  // namespace

TEST(NodeStore, BoundaryBetweenMemoryAndTreeFile) {
  testutil::TempDir dir;
  testutil::InDir in(dir.path());
  NodeStore s;
  s.OpenStore();
  for (std::int32_t n = 1; n <= 180001; ++n) {
    s.nodecount = n;
    s.WriteNode(n, Named(n == 179999 ? "LAST" : n == 180000 ? "FIRSTONDISK" : "W"));
  }
  EXPECT_EQ(s.accesses.CacheWrites, 179999);
  EXPECT_EQ(s.accesses.DiskWrites, 2);
  EXPECT_EQ(Read(s, 179999), "LAST");
  EXPECT_EQ(Read(s, 180000), "FIRSTONDISK");
  EXPECT_EQ(s.accesses.CacheReads, 1);
  EXPECT_EQ(s.accesses.DiskReads, 1);

  // Node 180,000 is record 1 of tree.dvp, one record in, in the record's layout.
  s.Flush();
  const std::string file = testutil::ReadFile("/proc/self/fd/" + std::to_string(s.descriptor()));
  constexpr std::size_t kRecord = sizeof(WordNode);
  ASSERT_GE(file.size(), kRecord * 3);  // the file grows in segments, sparsely
  WordNode onDisk;
  std::memcpy(&onDisk, file.data() + kRecord, sizeof onDisk);
  EXPECT_EQ(onDisk.number, 180000);
  EXPECT_EQ(onDisk.word(), "FIRSTONDISK");
  EXPECT_EQ(static_cast<unsigned char>(file[kRecord + 5]), 11u);  // the length byte

  s.CloseStore();
}

TEST(NodeStore, WriteSetsTheNumberAndPagesComeLazily) {
  testutil::TempDir dir;
  testutil::InDir in(dir.path());
  NodeStore s;
  s.OpenStore();
  WordNode seven = Named("SEVEN");
  seven.number = 7;
  s.nodecount = 12;
  s.WriteNode(12, seven);
  WordNode back;
  s.ReadNode(12, back, "test");
  EXPECT_EQ(back.number, 12);
  EXPECT_EQ(seven.number, 7);
  // Page 0 exists from the start, holding blank nodes; page 1 only once written.
  s.ReadNode(2999, back, "test");
  EXPECT_EQ(back.freq, 1);
  EXPECT_THROW(s.ReadNode(3000, back, "test"), durad::StoreFault);
  s.WriteNode(3000, seven);
  EXPECT_NO_THROW(s.ReadNode(3000, back, "test"));
}

TEST(NodeStore, ReadingANodeThatDoesNotExistIsFatal) {
  testutil::TempDir dir;
  testutil::InDir in(dir.path());
  NodeStore s;
  s.OpenStore();
  WordNode n;
  struct Case {
    std::int32_t number;
    std::int32_t depth;
    const char* message;
  } cases[] = {
      {-1, 0, "whereami: checklistlist_ptr: -1depth: 0"},
      {180001, 4, "whereami: checklistlist_ptr: 180001depth: 4"},
  };
  s.nodecount = 180000;
  for (const auto& c : cases) {
    s.depth = c.depth;
    try {
      s.ReadNode(c.number, n, "checklist");
      ADD_FAILURE() << "no fault for " << c.number;
    } catch (const durad::StoreFault& f) {
      EXPECT_STREQ(f.what(), c.message);
    }
  }
  s.ReleasePages();
  EXPECT_THROW(s.ReadNode(5, n, "x"), durad::StoreFault);
}

TEST(NodeStore, TheNodeFileIsTheStoresOwnAndHasNoName) {
  testutil::TempDir dir;
  testutil::InDir in(dir.path());
  testutil::WriteFile("tree.dvp", "the user's own file");
  NodeStore a, b;  // two runs in one folder
  a.OpenStore();
  b.OpenStore();
  for (NodeStore* s : {&a, &b}) {
    s->nodecount = 180000;
    s->WriteNode(180000, Named(s == &a ? "FIRST" : "SECOND"));
    s->Flush();
  }
  EXPECT_EQ(Read(a, 180000), "FIRST");
  EXPECT_EQ(Read(b, 180000), "SECOND");
  EXPECT_EQ(testutil::ListDir("."), std::vector<std::string>{"tree.dvp"});
  a.CloseStore();
  b.CloseStore();
  EXPECT_EQ(testutil::ReadFile("tree.dvp"), "the user's own file");
}

TEST(WordTree, RotationsBalancesAndAccessCounts) {
  struct Case {
    std::vector<std::string> words;
    std::string root;
  } cases[] = {{{"A", "B", "C"}, "B"}, {{"C", "A", "B"}, "B"}, {{"C", "B", "A"}, "B"}, {{"A", "C", "B"}, "B"}};
  for (const auto& c : cases) {
    StoreFixture f;
    for (const auto& w : c.words) durad::addtowrdlist(f.words, durad::WordRootFor(f.words, "A"), w, f.words.forests.wordGrew, 1);
    WordNode root, left, right;
    const std::int32_t r = f.words.forests.wordRoots['A'];
    f.words.store.ReadNode(r, root, "t");
    EXPECT_EQ(root.word(), c.root);
    EXPECT_EQ(root.balance, 0);
    f.words.store.ReadNode(root.left, left, "t");
    f.words.store.ReadNode(root.right, right, "t");
    EXPECT_EQ(left.word(), "A");
    EXPECT_EQ(right.word(), "C");
    EXPECT_EQ(left.left, -1);
    EXPECT_EQ(right.right, -1);
    EXPECT_EQ(left.balance, 0);
    EXPECT_EQ(right.balance, 0);
  }
  // The access counts of the single rotation, step by step:
  // A: write A. B: read A, write B, write A, write A (balance).
  // C: read A, read B, write C, write B, write B (balance), write A, then the
  // rotation: read B, write A, write B, and the new root: read B, write B.
  StoreFixture f;
  for (const char* w : {"A", "B", "C"}) durad::addtowrdlist(f.words, f.words.forests.wordRoots['A'], w, f.words.forests.wordGrew, 1);
  EXPECT_EQ(f.words.store.accesses.CacheReads, 1 + 4);
  EXPECT_EQ(f.words.store.accesses.CacheWrites, 1 + 3 + 7);
}

namespace {

// The classic insertion written the plain way, on copies of the nodes, each
// read and write counted in the tier of its node: an independent account of
// what the store's insertion must do to the tree and to its counters.
struct CopyingTreeModel {
  struct Node {
    std::string word;
    int balance = 0;
    std::int32_t left = -1, right = -1, freq = 0;
  };
  std::map<std::int32_t, Node> nodes;
  std::int32_t count = 0;
  std::int64_t cacheReads = 0, cacheWrites = 0, diskReads = 0, diskWrites = 0;

  Node Read(std::int32_t n) {
    ++(n <= durad::CACHE_LIMIT ? cacheReads : diskReads);
    return nodes.at(n);
  }
  void Write(std::int32_t n, const Node& node) {
    ++(n <= durad::CACHE_LIMIT ? cacheWrites : diskWrites);
    nodes[n] = node;
  }
  void Insert(std::int32_t& root, const std::string& key, bool& grew) {
    if (root == -1) {
      root = ++count;
      Write(root, Node{key, 0, -1, -1, 1});
      grew = true;
      return;
    }
    const std::int32_t self = root;
    Node node = Read(self);
    if (key == node.word) {
      ++node.freq;
      Write(self, node);
      grew = false;
      return;
    }
    const bool goLeft = key < node.word;
    Insert(goLeft ? node.left : node.right, key, grew);
    Write(self, node);
    if (!grew) return;
    const int heavier = goLeft ? -1 : 1;
    if (node.balance != heavier) {
      grew = node.balance == 0;
      node.balance += heavier;
      Write(self, node);
      return;
    }
    auto near = [goLeft](Node& n) -> std::int32_t& { return goLeft ? n.left : n.right; };
    auto far = [goLeft](Node& n) -> std::int32_t& { return goLeft ? n.right : n.left; };
    const std::int32_t n1 = near(node);
    Node p1 = Read(n1);
    if (p1.balance == heavier) {
      near(node) = far(p1);
      far(p1) = self;
      node.balance = 0;
      Write(self, node);
      root = n1;
      Write(n1, p1);
    } else {
      const std::int32_t n2 = far(p1);
      Node p2 = Read(n2);
      far(p1) = near(p2);
      near(p2) = n1;
      near(node) = far(p2);
      far(p2) = self;
      node.balance = p2.balance == heavier ? -heavier : 0;
      p1.balance = p2.balance == -heavier ? heavier : 0;
      Write(self, node);
      Write(n1, p1);
      root = n2;
      Write(n2, p2);
    }
    Node top = Read(root);
    top.balance = 0;
    Write(root, top);
    grew = false;
  }
};

}  // namespace

// Random words, many repeated, into one tree that starts just below the end of
// the memory pages, so that it rotates on both sides of the boundary: the tree
// and every counter come out as the copying model says, with the input pass's
// shortcuts off and on.
TEST(WordTree, InsertionMatchesTheCopyingModelOnBothSidesOfTheNodeFile) {
  std::mt19937 random(2026);
  std::vector<std::string> words;
  for (int i = 0; i < 3000; ++i) {
    std::string w = "A";
    for (auto k = static_cast<int>(random() % 5); k >= 0; --k) w += static_cast<char>('A' + random() % 6);
    words.push_back(w);
  }
  for (const bool shortcuts : {false, true}) {
    SCOPED_TRACE(shortcuts ? "shortcuts on" : "shortcuts off");
    StoreFixture f;
    durad::WordStore& store = f.words;
    store.shortcuts = shortcuts;
    store.store.nodecount = durad::CACHE_LIMIT - 400;
    CopyingTreeModel model;
    model.count = store.store.nodecount;
    const std::int64_t cacheReads = store.store.accesses.CacheReads, cacheWrites = store.store.accesses.CacheWrites;
    std::int32_t modelRoot = -1;
    bool modelGrew = false;
    for (const std::string& w : words) {
      durad::CountWord(store, w, 1);
      model.Insert(modelRoot, w, modelGrew);
    }
    durad::FlushPendingCounts(store, 1);
    EXPECT_EQ(store.store.accesses.CacheReads - cacheReads, model.cacheReads);
    EXPECT_EQ(store.store.accesses.CacheWrites - cacheWrites, model.cacheWrites);
    EXPECT_EQ(store.store.accesses.DiskReads, model.diskReads);
    EXPECT_EQ(store.store.accesses.DiskWrites, model.diskWrites);
    EXPECT_GT(model.diskWrites, 0);
    EXPECT_EQ(store.forests.wordRoots['A'], modelRoot);
    EXPECT_EQ(store.store.nodecount, model.count);
    for (const auto& [n, expected] : model.nodes) {
      WordNode node;
      store.store.ReadNode(n, node, "t");
      ASSERT_EQ(node.word(), expected.word) << n;
      EXPECT_EQ(node.left, expected.left) << expected.word;
      EXPECT_EQ(node.right, expected.right) << expected.word;
      EXPECT_EQ(node.balance, expected.balance) << expected.word;
      EXPECT_EQ(node.freq, expected.freq) << expected.word;
    }
  }
}

// A count goes into the slot it is given (the run decides which: in batch
// mode slot 1 for every file).
TEST(WordTree, CountsPerFile) {
  StoreFixture f;
  for (int i = 0; i < 3; ++i) durad::addtowrdlist(f.words, f.words.forests.wordRoots['W'], "WORD", f.words.forests.wordGrew, 2);
  WordNode n;
  bool inlist = false;
  durad::checklist(f.words, f.words.forests.wordRoots['W'], "WORD", inlist, n);
  EXPECT_EQ(n.freq, 3);
  EXPECT_EQ(n.filecount(2), 3);
  EXPECT_EQ(n.filecount(1), 0);
  EXPECT_EQ(n.list, durad::NoListNumber);
  EXPECT_FALSE(inlist);
  EXPECT_EQ(f.words.typesNotInLists, 1);
  EXPECT_EQ(f.words.uniqueWords, 1);

  durad::addtowrdlist(f.words, f.words.forests.wordRoots['W'], "WORD", f.words.forests.wordGrew, 1);
  durad::checklist(f.words, f.words.forests.wordRoots['W'], "WORD", inlist, n);
  EXPECT_EQ(n.freq, 4);
  EXPECT_EQ(n.filecount(1), 1);
  EXPECT_EQ(n.filecount(2), 3);
  EXPECT_EQ(n.filecount(5), 0);
}

TEST(WordTree, OrderAndLookups) {
  StoreFixture f;
  EXPECT_LT(durad::CompareWords("ABC", "ABCD"), 0);
  EXPECT_LT(durad::CompareWords("Z", "\xc0"), 0);
  WordNode n;
  bool inlist = false;
  durad::checklist(f.words, -1, "NOTHING", inlist, n);
  EXPECT_EQ(n.number, -1);
  EXPECT_FALSE(inlist);
  EXPECT_EQ(durad::listnumber(f.words, -1, "NOTHING"), 0);
  durad::addtowrdlist(f.words, durad::WordRootFor(f.words, "THREE"), "THREE", f.words.forests.wordGrew, 1);
  durad::checklist(f.words, durad::WordRootFor(f.words, "THREE"), "THREE", inlist, n);
  n.list = 3;
  f.words.store.WriteNode(n.number, n);
  durad::checklist(f.words, durad::WordRootFor(f.words, "THREE"), "THREE", inlist, n);
  EXPECT_TRUE(inlist);
  EXPECT_EQ(durad::listnumber(f.words, durad::WordRootFor(f.words, "THREE"), "THREE"), 3);
  // A word the record cannot hold is refused at every entry, not cut or overrun.
  for (const std::string& bad : {std::string(), std::string(31, 'W')}) {
    bool grew = false;
    std::int32_t root = -1;
    EXPECT_THROW(durad::addtowrdlist(f.words, root, bad, grew, 1), durad::StoreFault) << bad.size();
    EXPECT_THROW(durad::CountWord(f.words, bad, 1), durad::StoreFault) << bad.size();
    EXPECT_THROW(durad::checklist(f.words, root, bad, inlist, n), durad::StoreFault) << bad.size();
    EXPECT_THROW(durad::wordfrequency(f.words, bad), durad::StoreFault) << bad.size();
  }
}

// A word's tree is the sort key of its first character, and its group in the
// path memo never falls as the words of a tree rise in order: for every word
// of up to four characters of every kind (ASCII, Latin-1, Windows-1252's
// others, Cyrillic, a mark, the end of the two-byte ones, three and four bytes,
// and for the tree a broken sequence; the store holds valid UTF-8 only).
TEST(WordOrder, TreesAndGroupsFollowTheOrder) {
  std::vector<std::string> chars = {"A", "Z", "\xC3\x89", "\xC3\xBF", "\xC5\xA0", "\xC5\x92", "\xC2\xB5",
                                    "\xD0\x94", "\xD1\x8F", "\xCC\x81", "\xDF\xBF", "\xE2\x82\xAC",
                                    "\xE6\x97\xA5", "\xEF\xBF\xBD", "\xF0\x9F\x98\x80"};
  std::vector<std::string> withBroken = chars;
  withBroken.push_back("\xC3");
  for (const std::string& c : withBroken) {
    int length;
    const std::uint32_t key = vp::SortKeyOf(vp::DecodeUtf8At(c.data(), c.data() + c.size(), length));
    EXPECT_EQ(durad::TreeOf(c + "X"), key) << c;
  }
  for (const std::string& first : {std::string("B"), std::string("\xC3\x89"), std::string("\xD0\x94")}) {
    std::vector<std::string> words = {first};
    for (std::size_t from = 0, more = 0; more < 3; ++more) {
      const std::size_t to = words.size();
      for (std::size_t w = from; w < to; ++w) {
        for (const std::string& c : chars) words.push_back(words[w] + c);
      }
      from = to;
    }
    std::sort(words.begin(), words.end(), vp::TextLess());
    for (std::size_t i = 0; i < words.size(); ++i) {
      ASSERT_EQ(durad::TreeOf(words[i]), durad::TreeOf(first)) << words[i];
      if (i > 0) {
        ASSERT_LE(durad::GroupOf(words[i - 1]), durad::GroupOf(words[i])) << words[i - 1] << " then " << words[i];
      }
    }
  }
}

TEST(FamilyTree, DuplicateHeadwordIsRefusedAndNotStored) {
  StoreFixture f;
  WordNode fam = Named("ABLE");
  fam.list = 100;
  fam.famfreq = 3;
  EXPECT_TRUE(durad::addtofamlist(f.words, f.words.forests.familyRoots['A'], fam, f.words.forests.famGrew));
  const auto count = f.words.store.nodecount;
  EXPECT_FALSE(durad::addtofamlist(f.words, f.words.forests.familyRoots['A'], fam, f.words.forests.famGrew));
  EXPECT_EQ(f.words.store.nodecount, count);
}

// A count never wraps to a negative number: it stops at the largest a record
// holds, by every road a count takes, and the store says it did (which the
// run reports once).
TEST(WordTree, CountsStopAtTheLargestARecordHolds) {
  StoreFixture f;
  durad::CountWord(f.words, "ABLE", 1);
  durad::FlushPendingCounts(f.words, 1);
  const std::int32_t n = f.words.forests.wordRoots['A'];
  WordNode node;
  f.words.store.ReadNode(n, node, "t");
  node.freq = node.filecount(1) = INT32_MAX - 1;
  f.words.store.WriteNode(n, node);
  EXPECT_FALSE(f.words.countsSaturated);
  for (int i = 0; i < 3; ++i) durad::CountWord(f.words, "ABLE", 1);  // counted in the memo, then flushed
  durad::FlushPendingCounts(f.words, 1);
  durad::addtowrdlist(f.words, durad::WordRootFor(f.words, "ABLE"), "ABLE", f.words.forests.wordGrew, 1);  // in place
  f.words.store.ReadNode(n, node, "t");
  EXPECT_EQ(node.freq, INT32_MAX);
  EXPECT_EQ(node.filecount(1), INT32_MAX);
  EXPECT_TRUE(f.words.countsSaturated);
}

// A damaged tree (a node that leads back to itself) ends with the store's
// fatal error instead of a descent that never ends.
TEST(WordTree, ADescentThroughADamagedTreeEndsWithTheStoresError) {
  StoreFixture f;
  for (const char* w : {"BETA", "ALPHA", "BRAVO"}) durad::CountWord(f.words, w, 1);
  durad::FlushPendingCounts(f.words, 1);
  WordNode root;
  const std::int32_t r = f.words.forests.wordRoots['B'];
  f.words.store.ReadNode(r, root, "t");
  root.right = r;  // the right link points back at the node itself
  f.words.store.WriteNode(r, root);
  f.words.wordCache.Clear();
  EXPECT_THROW(durad::CountWord(f.words, "BZZZ", 1), durad::StoreFault);
  WordNode found;
  bool inlist = false;
  EXPECT_THROW(durad::checklist(f.words, r, "BZZZ", inlist, found), durad::StoreFault);
}
