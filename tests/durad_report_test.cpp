/*
 * These tests call the report code directly, without starting durad-cli. They fill a ReportRecords
 * store, either slot by slot with Put or through the word trees with addtowrdlist, then sort it or
 * mark lines against it. Sorting moves the nodes within the store, so the result is checked by
 * reading the slots back from 1 to nodecount. Settings are changed before the reportRun() call
 * whose result should reflect them.
 */
#include <gtest/gtest.h>

#include <pthread.h>

#include <random>

#include "durad/report/listwriters.h"
#include "durad/report/marktexts.h"
#include "durad/report/report.h"
#include "durad/report/sort.h"
#include "durad/store/forest.h"
#include "tests/support/report_records.h"

using durad::WordNode;
using testutil::ReadFile;
using testutil::ReportRecords;
using testutil::WriteFile;

namespace {

// Writes a node straight into slot n without going through a word tree, which is enough for
// sorting. The count of 1 per file only marks presence, so it need not add up to freq: ONE below
// has frequency 9 but one file.
void Put(ReportRecords& f, std::int32_t n, const std::string& word, int freq, std::vector<int> files = {1}) {
  WordNode node = durad::BlankNode();
  node.setWord(word);
  node.freq = freq;
  node.list = durad::NoListNumber;
  for (int file : files) node.filecount(file) = 1;
  if (n > f.words.store.nodecount) f.words.store.nodecount = n;
  f.words.store.WriteNode(n, node);
}

// Gives each slot as word:frequency, so the blank node shows up as ":1".
std::vector<std::string> Order(ReportRecords& f) {
  std::vector<std::string> out;
  WordNode n;
  for (std::int32_t i = 1; i <= f.words.store.nodecount; ++i) {
    f.words.store.ReadNode(i, n, "t");
    out.push_back(std::string(n.word()) + ":" + std::to_string(n.freq));
  }
  return out;
}

}  // namespace

TEST(WritePercent, TwoDecimalsInFive) {
  EXPECT_EQ(durad::WritePercent(1, 3), "33.33");
  EXPECT_EQ(durad::WritePercent(3, 3), "100.00");
  // A total of zero must give a zero percentage, not a division by zero.
  EXPECT_EQ(durad::WritePercent(0, 0), " 0.00");
  EXPECT_EQ(durad::WritePercent(1, 16), " 6.25");
}

// Five entries go in and six come out, the sixth being the blank node with frequency 1. Its empty
// word compares lower than any other, so it comes before ACE and ZED.
TEST(Sort, ByFrequencyThenWordWithTheBlankNodeFirstAmongOnes) {
  ReportRecords f;
  Put(f, 1, "ZED", 1);
  Put(f, 2, "BEE", 2);
  Put(f, 3, "ANT", 2);
  Put(f, 4, "CAT", 5);
  Put(f, 5, "ACE", 1);
  durad::ReportRun report = f.reportRun();
  durad::SortStore(report);
  EXPECT_EQ(Order(f), (std::vector<std::string>{"CAT:5", "ANT:2", "BEE:2", ":1", "ACE:1", "ZED:1"}));
}

// Frequency plays no part here: ALSO (1) comes before ONE (9) because both occur in one file and
// the tie is settled by word.
TEST(Sort, ByRangeCountsTheFilesOfTheRun) {
  ReportRecords f;
  f.place.fileNumber = 3;
  Put(f, 1, "ONE", 9, {2});
  Put(f, 2, "TWO", 2, {1, 3});
  Put(f, 3, "ALL", 3, {1, 2, 3});
  Put(f, 4, "ALSO", 1, {1});
  f.settings.sortByRange = true;  // as captured when the run starts
  durad::ReportRun report = f.reportRun();
  durad::SortStore(report);
  // The blank node occurs in no file: range 0, last.
  EXPECT_EQ(Order(f), (std::vector<std::string>{"ALL:3", "TWO:2", "ALSO:1", "ONE:9", ":1"}));
}

// A left part that shrinks by one at every level: the recursive form would nest
// thousands of calls. Run on a small stack to show the sort does not need one.
TEST(Sort, AdversarialOrderDoesNotNeedTheCallStack) {
  ReportRecords f;
  constexpr int n = 6000;
  for (int i = 1; i <= n; ++i) {
    char w[16];
    std::snprintf(w, sizeof w, "W%05d", i);
    // Frequencies rise with the slot number, the exact reverse of the order CompareByFreq asks
    // for.
    Put(f, i, w, i);
  }
  // Lives in this frame while the thread uses it, so the join below must come before the test
  // returns.
  struct Job {
    ReportRecords* f;
  } job{&f};
  pthread_attr_t attr;
  pthread_attr_init(&attr);
  // Spread over 6000 nested calls, 256 KB would leave less than 44 bytes for each.
  pthread_attr_setstacksize(&attr, 256 * 1024);
  pthread_t thread;
  ASSERT_EQ(pthread_create(
                &thread, &attr,
                [](void* p) -> void* {
                  auto* j = static_cast<Job*>(p);
                  durad::quicksort(j->f->words.store, durad::CompareByFreq, 1, j->f->words.store.nodecount);
                  return nullptr;
                },
                &job),
            0);
  pthread_join(thread, nullptr);
  pthread_attr_destroy(&attr);
  WordNode a, b;
  // All frequencies differ, so each neighbour must be strictly smaller.
  for (int i = 1; i < n; ++i) {
    f.words.store.ReadNode(i, a, "t");
    f.words.store.ReadNode(i + 1, b, "t");
    ASSERT_GT(a.freq, b.freq) << i;
  }
}

// A vocabulary past node 179,999 sorts through tree.dvp.
TEST(Sort, VocabularyBeyondMemorySortsOnDisk) {
  ReportRecords f;
  std::mt19937 rng(7);
  std::vector<std::string> words;
  for (int i = 0; i < 200000; ++i) {
    std::string w;
    // Writes i in base 26, lowest digit first: 0 gives A, 26 gives AB, 28 gives CB. The w.empty()
    // test lets 0 produce a letter, and no two numbers give the same word.
    for (int k = i; k > 0 || w.empty(); k /= 26) w.push_back(static_cast<char>('A' + k % 26));
    words.push_back("Q" + w);
  }
  std::shuffle(words.begin(), words.end(), rng);
  for (std::size_t i = 0; i < words.size(); ++i) {
    // Every thousandth word of the shuffled order is added three times, which makes 200 words of
    // frequency 3.
    const int repeats = i % 1000 == 0 ? 3 : 1;
    for (int r = 0; r < repeats; ++r) {
      f.words.store.depth = 0;
      durad::addtowrdlist(f.words, durad::WordRootFor(f.words, words[i]), words[i], f.words.forests.wordGrew, 1);
    }
  }
  // Repeats raise a node's frequency instead of adding a node: 200,400 insertions leave 200,000
  // nodes.
  ASSERT_EQ(f.words.store.nodecount, 200000);
  durad::ReportRun report = f.reportRun();
  durad::SortStore(report);
  EXPECT_GT(f.words.store.accesses.DiskReads, 0);
  EXPECT_GT(f.words.store.accesses.DiskWrites, 0);
  WordNode prev, cur;
  f.words.store.ReadNode(1, prev, "t");
  for (std::int32_t i = 2; i <= f.words.store.nodecount; ++i) {
    f.words.store.ReadNode(i, cur, "t");
    // The strict word comparison also catches an entry that appears twice; ASSERT stops at the
    // first bad pair instead of reporting thousands.
    ASSERT_TRUE(prev.freq > cur.freq || (prev.freq == cur.freq && prev.word() < cur.word())) << i;
    prev = cur;
  }
  f.words.store.ReadNode(1, cur, "t");
  EXPECT_EQ(cur.freq, 3);
  // Slots 1 to 200 hold the words added three times, so 201 is the first of frequency 1.
  f.words.store.ReadNode(201, cur, "t");
  EXPECT_EQ(cur.wordLength, 0);  // the blank node leads the entries of frequency 1
}

// Numbers are spelled out for lists 1, 3 and 10 and written as digits for 11 and 12; the padding
// is part of the expected text.
TEST(ReportText, RowLabelsAndSectionTitles) {
  EXPECT_EQ(durad::SummaryRowLabel(1), "one                    ");
  EXPECT_EQ(durad::SummaryRowLabel(7).size(), 23u);
  EXPECT_EQ(durad::SummaryRowLabel(12), "12                  ");
  EXPECT_EQ(durad::TypeSectionTitle(3), "Types Found In Base List Three");
  EXPECT_EQ(durad::TypeSectionTitle(11), "Types Found In Base List 11");
  EXPECT_EQ(durad::FamilySectionTitle(10), "BASE TEN FAMILIES");
  EXPECT_EQ(durad::FamilySectionTitle(12), "BASE 12FAMILIES");
}

TEST(MarkTexts, LineKeepsTheTextBetweenWords) {
  ReportRecords f;
  for (const char* w : {"THE", "CAT", "IT", "SAT"}) {
    durad::addtowrdlist(f.words, durad::WordRootFor(f.words, w), w, f.words.forests.wordGrew, 1);
  }
  // Looks the word up and writes its node back under the node's own number with a new list. The
  // lookup result is not checked, so the word must be among those added above.
  auto setList = [&](const char* w, int list) {
    WordNode n;
    bool inlist = false;
    durad::checklist(f.words, durad::WordRootFor(f.words, w), w, inlist, n);
    n.list = list;
    f.words.store.WriteNode(n.number, n);
  };
  setList("THE", 1);
  setList("CAT", 1);
  setList("IT", 2);
  // List 1 words get no mark, IT gets {2}, and SAT, stored but given no list, gets {!}. Outer
  // spaces go, while the punctuation between words stays.
  EXPECT_EQ(durad::MarkLine(f.reportRun(), "  The cat, (it) sat.  "), "THE CAT, ({2}IT) {!}SAT.");
  // DOG was never stored, which gives {0} instead of {!}.
  EXPECT_EQ(durad::MarkLine(f.reportRun(), "Dog"), "{0}DOG");
  EXPECT_EQ(durad::MarkLine(f.reportRun(), "# Kept  as is"), "# Kept  as is");
  // Text in angle brackets is now copied as it is, so the tag keeps its small b and gets no mark.
  f.settings.ignoreAngle = true;
  EXPECT_EQ(durad::MarkLine(f.reportRun(), "<b>the</b> cat"), "<b>THE</b> CAT");
  // A dot in a folder name does not start an extension, and only the last extension of a file name
  // is replaced.
  EXPECT_EQ(durad::MarkedName("dir.d/notes"), "dir.d/notes.mrk");
  EXPECT_EQ(durad::MarkedName("a/story.v2.txt"), "a/story.v2.mrk");
}

