// An update or a move of the lists changes only what it must: the counts of
// the entries (an update), the lines that move (a move). Every other byte of
// a list stays as the user's editor wrote it: its line ends, a last line
// without one, its encoding and byte-order mark, and letters NFC would
// compose or reorder. And one token of the texts is counted in one entry.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "common/textio.h"
#include "common/unicode.h"
#include "durad/basewords/lists.h"
#include "durad/basewords/tools.h"
#include "durad/store/forest.h"
#include "tests/support/list_records.h"
#include "tests/support/testutil.h"

using testutil::ReadFile;
using testutil::ListRecords;
using testutil::WriteFile;
using V = std::vector<std::string>;

namespace {

void Count(ListRecords& f, const std::string& word, int times) {
  for (int i = 0; i < times; ++i) {
    f.words.store.depth = 0;
    durad::addtowrdlist(f.words, durad::WordRootFor(f.words, word), word, f.words.forests.wordGrew, 1);
  }
}

// Updates lists 1 to `lists` and puts them in place, as the end of a report does.
void UpdateLists(ListRecords& f, int lists) {
  f.listCount = lists;
  f.settings.base1On = f.settings.base2On = f.settings.base3On = true;
  vp::ReplacementSet replace;
  durad::ListRun run = f.listRun();
  durad::updatelists(run, replace);
  replace.CommitAll();
}

// Text as UTF-16 code units, written out by hand for ASCII: each byte, then (LE) or before it (BE) a NUL.
std::string Utf16(const std::string& ascii, bool bigEndian = false) {
  std::string out;
  for (char c : ascii) {
    out += bigEndian ? std::string(1, '\0') + c : std::string(1, c) + '\0';
  }
  return out;
}

// The words of the texts in these tests, as the store holds them (upper case, NFC).
const std::string kCafe = "CAF\xC3\x89";                 // CAFÉ
const std::string kNaive = "NA\xC3\x8FVE";               // NAÏVE
const std::string kDa = "D\xE1\xBA\xA0\xCC\x81";         // D, A with dot below, acute: NFC of DA + acute + dot below
void CountTheTexts(ListRecords& f) {
  Count(f, "ABLE", 3);
  Count(f, "UNABLE", 1);
  Count(f, kCafe, 2);
  Count(f, kNaive, 1);
  Count(f, kDa, 4);
}

}  // namespace

// Each list as the file holds it, before and after one update; the texts
// hold ABLE 3 times, UNABLE once, CAFÉ twice, NAÏVE once and DẠ́ 4 times.
TEST(CountsOnly, AnUpdateChangesTheCountsAndNoOtherByte) {
  const std::string bom = "\xEF\xBB\xBF";
  struct Case {
    std::string name, before, after;
  } cases[] = {
      {"LF", "# list\nable 5\n\tability\n*unable 1\n", "# list\nable 8\n\tability 0\n*unable 2\n"},
      {"CR LF", "# list\r\nable 5\r\n\tability\r\n*unable 1\r\n", "# list\r\nable 8\r\n\tability 0\r\n*unable 2\r\n"},
      {"no line end after the last line", "dog 4\nable 1", "dog 4\nable 4"},
      {"each line its own end", "able 1\r\ndog\n", "able 4\r\ndog 0\n"},
      {"CR line ends", "able 5\r\tability\r", "able 8\r\tability 0\r"},
      {"counts that do not change", "# n\ndog 4\n\tdogs 0\n", "# n\ndog 4\n\tdogs 0\n"},
      {"lines that hold no entry", "\t# note\n\n   \n\t123\nC# 3\n", "\t# note\n\n   \n\t123\nC# 3\n"},
      {"lines that hold no entry, with letters NFC would compose or reorder", "# cafe\xCC\x81 da\xCC\x81\xCC\xA3\nable 5\n\t\xCC\x81\n",
       "# cafe\xCC\x81 da\xCC\x81\xCC\xA3\nable 8\n\t\xCC\x81\n"},
      {"lines that hold no entry, in Windows-1252", "# caf\xE9\nable 5\n", "# caf\xE9\nable 8\n"},
      {"a count too large stops at the largest", "able 2147483646\n", "able 2147483647\n"},
      {"a note after the count stays", "able 1 (rare)\n", "able 4 (rare)\n"},
      {"a bad count's first number", "ABLE 1 2\n", "ABLE 3 2\n"},
      {"a CR inside a line stays", "able\r 5\n", "able\r 8\n"},
      {"after an end-of-file mark nothing is a line", "able 5\r\n\x1A\r\nable 9\r\n", "able 8\r\n\x1A\r\nable 9\r\n"},
      {"decomposed letter", "CAFE\xCC\x81 12\n", "CAFE\xCC\x81 14\n"},
      {"decomposed letter, count put after its mark", "cafe\xCC\x81\n", "cafe\xCC\x81 2\n"},
      {"decomposed letter, composed one in the note", "CAFE\xCC\x81 12 (caf\xC3\xA9)\n", "CAFE\xCC\x81 14 (caf\xC3\xA9)\n"},
      {"marks NFC reorders", "DA\xCC\x81\xCC\xA3 7\n", "DA\xCC\x81\xCC\xA3 11\n"},
      {"marks NFC reorders, no count", "able\n\tda\xCC\x81\xCC\xA3\n", "able 3\n\tda\xCC\x81\xCC\xA3 4\n"},
      {"a member before any headword is in no family", "\tability 2\n\table\n", "\tability 2\n\table 0\n"},
      {"UTF-8", "caf\xC3\xA9 1\n\tna\xC3\xAFve\n", "caf\xC3\xA9 3\n\tna\xC3\xAFve 1\n"},
      {"UTF-8 with a byte-order mark", bom + "caf\xC3\xA9 1\r\n\tna\xC3\xAFve\r\n", bom + "caf\xC3\xA9 3\r\n\tna\xC3\xAFve 1\r\n"},
      {"Windows-1252", "caf\xE9 1\nna\xEFve\nable 1 \x93old\x94\n", "caf\xE9 3\nna\xEFve 1\nable 4 \x93old\x94\n"},
      {"UTF-16 with a byte-order mark", "\xFF\xFE" + Utf16("able 5\r\n\tability\n"), "\xFF\xFE" + Utf16("able 8\r\n\tability 0\n")},
      {"UTF-16 big-endian without a mark", Utf16("able 5\nunable\n", true), Utf16("able 8\nunable 1\n", true)},
  };
  for (const auto& c : cases) {
    ListRecords f;
      CountTheTexts(f);
    WriteFile("BASEWRD1.txt", c.before);
    UpdateLists(f, 1);
    EXPECT_EQ(ReadFile("BASEWRD1.txt"), c.after) << c.name;
  }
}

// The count is found again where the last update put it, run after run.
TEST(CountsOnly, TheNextUpdateFindsTheCountWhereTheLastPutIt) {
  ListRecords f;
  CountTheTexts(f);
  WriteFile("BASEWRD1.txt", "CAFE\xCC\x81 12\nDA\xCC\x81\xCC\xA3\n");
  UpdateLists(f, 1);
  UpdateLists(f, 1);
  EXPECT_EQ(ReadFile("BASEWRD1.txt"), "CAFE\xCC\x81 16\nDA\xCC\x81\xCC\xA3 8\n");
}

// The lines a file is cut into are those the line reader reads, and put
// together again they are the file.
TEST(RawTextLines, CutAsTheReaderCutsAndWholeAgain) {
  const std::string cases[] = {
      "", "\n", "a\nb\n", "a\r\nb", "a\r\n\r\nb\n", "a\rb\r", "a\rb\r\nc\n", "x\ry\nz\n", "a\r", "a\r\r\nb",
      "a\n\x1A\nb\n", "\x1A", "\xEF\xBB\xBF" "a\nb", "\xFF\xFE" + Utf16("a\r\nb"), Utf16("ab\ncd\n", true),
      "caf\xE9\n", "CAFE\xCC\x81\n",
  };
  for (const std::string& bytes : cases) {
    testutil::TempDir dir;
    const std::string path = dir / "list.txt";
    WriteFile(path, bytes);
    const vp::TextLines read = vp::ReadTextLines(path);
    const vp::RawTextLines raw = vp::ReadRawLines(path, read.encoding);
    std::string whole(raw.Mark());
    for (std::size_t i = 0; i < raw.lines.size(); ++i) whole += std::string(raw.Text(i)) + std::string(raw.End(i));
    whole += raw.Rest();
    EXPECT_EQ(whole, bytes);
    ASSERT_EQ(raw.lines.size(), read.lines.size()) << bytes;
    for (std::size_t i = 0; i < raw.lines.size(); ++i) {
      std::string text = vp::RawLineText(raw.Text(i), raw.encoding);
      vp::NormalizeNfc(text);
      EXPECT_EQ(text, read.lines[i]) << bytes;
    }
  }
}

namespace {

struct TwoListCase {
  std::string name;
  std::vector<std::string> before;
  std::map<std::string, int> texts;
  std::vector<std::string> after;
  bool leftOut = false;  // an entry passed over, which loading reports
  bool zero = false;
};

}  // namespace

// A word of the texts is counted in the entry that the profile claims it
// for, the first that names it, and in no other; for each entry passed over
// (which loading reports) the run has left something out.
TEST(CountedOnce, AWordInTwoEntriesTakesItsFrequencyInTheFirst) {
  const TwoListCase cases[] = {
      {"a headword in two lists", {"CAT 1\n", "CAT 2\n"}, {{"CAT", 1}}, {"CAT 2\n", "CAT 2\n"},
       true},
      {"a member in two lists", {"CAT 1\n\tCATS\n", "DOG\n\tCATS 5\n"}, {{"CATS", 2}, {"DOG", 1}},
       {"CAT 1\n\tCATS 2\n", "DOG 1\n\tCATS 5\n"},
       true},
      // The profile leaves the whole family out, so the update counts none of it.
      {"a family whose headword an earlier list has", {"CAT\n", "CAT\n\tKITTEN 1\n"}, {{"CAT", 1}, {"KITTEN", 2}},
       {"CAT 1\n", "CAT 0\n\tKITTEN 1\n"},
       true},
      {"twice in one list", {"GO\n\tWENT\n\tGO\n", ""}, {{"GO", 2}}, {"GO 2\n\tWENT 0\n\tGO 0\n", ""},
       true},
      {"in two lists but not in the texts", {"CAT 1\n", "CAT 2\n"}, {{"DOG", 1}}, {"CAT 1\n", "CAT 2\n"}, false},
      {"with the counts zeroed", {"CAT 1\n", "CAT 2\n"}, {{"CAT", 1}}, {"CAT 1\n", "CAT 0\n"},
       true, true},
  };
  for (const auto& c : cases) {
    ListRecords f;
      for (const auto& [word, times] : c.texts) Count(f, word, times);
    f.settings.zeroBasewords = c.zero;
    for (std::size_t n = 0; n < c.before.size(); ++n) WriteFile("BASEWRD" + std::to_string(n + 1) + ".txt", c.before[n]);
    f.memo.clear();
    UpdateLists(f, static_cast<int>(c.before.size()));
    for (std::size_t n = 0; n < c.after.size(); ++n) {
      EXPECT_EQ(ReadFile("BASEWRD" + std::to_string(n + 1) + ".txt"), c.after[n]) << c.name << ", list " << n + 1;
    }
    EXPECT_EQ(f.leftOut, c.leftOut) << c.name;
  }
}

// From the command line: one "cat" gives CAT 2 in list 1 only, the run says
// why list 2 was not counted, and exits 3.
TEST(CountedOnce, TheCommandLineReportsTheEntryAndExitsThree) {
  testutil::TempDir dir;
  WriteFile(dir / "BASEWRD1.txt", "CAT 1\n");
  WriteFile(dir / "BASEWRD2.txt", "CAT 2\n");
  WriteFile(dir / "text.txt", "The cat.\n");
  const auto r = testutil::RunIn(dir.path(), DURAD_CLI, {"run", "--update-basewords", "-n", "2", "-o", "out", "text.txt"});
  EXPECT_EQ(r.status, 3) << r.err;
  EXPECT_EQ(ReadFile(dir / "BASEWRD1.txt"), "CAT 2\n");
  EXPECT_EQ(ReadFile(dir / "BASEWRD2.txt"), "CAT 2\n");
  EXPECT_NE(r.err.find("ERROR The headword CAT at 1 has already been used in basewrd1"), std::string::npos) << r.err;
}

namespace {

struct MoveCase {
  std::string name;
  std::string source;  // basewrd1.txt
  std::string dest;    // basewrd4.txt, "-" for none
  bool append = true;
  bool copy = false;
  std::string sourceAfter, destAfter;
};

}  // namespace

// A move writes the lines as the source has them, each ended with the
// destination's own line end (a new file's: CR LF), and leaves the source's
// other lines as they were, with their own ends.
TEST(CountsOnly, AMoveKeepsEachFilesLineEndsAndBytes) {
  const std::string src = "able 0\n\tability 4\nCAT 2\nDOG 0";  // the families with a count of 0 move
  const MoveCase cases[] = {
      {"LF into LF", src, "OLD\n", true, false, "CAT 2\n", "OLD\nable 0\n\tability 4\nDOG 0\n"},
      {"LF into CR LF", src, "OLD\r\n", true, false, "CAT 2\n", "OLD\r\nable 0\r\n\tability 4\r\nDOG 0\r\n"},
      {"into a file whose last line has no end", src, "X\nOLD", true, false, "CAT 2\n",
       "X\nOLD\nable 0\n\tability 4\nDOG 0"},
      {"into a line without any end", src, "OLD", true, false, "CAT 2\n", "OLD\r\nable 0\r\n\tability 4\r\nDOG 0"},
      {"into a new file", src, "-", true, false, "CAT 2\n", "able 0\r\n\tability 4\r\nDOG 0\r\n"},
      {"replacing a file", src, "OLD\n", false, false, "CAT 2\n", "able 0\r\n\tability 4\r\nDOG 0\r\n"},
      {"the source's last line stays without an end", "able 0\nCAT 2", "OLD\n", true, false, "CAT 2", "OLD\nable 0\n"},
      {"a copy leaves the source byte for byte", src, "OLD\n", true, true, src, "OLD\nable 0\n\tability 4\nDOG 0\n"},
      {"decomposed letters move as written", "CAFE\xCC\x81 0\n\tcafe\xCC\x81s 0\nDOG 3\n", "OLD\n", true, false,
       "DOG 3\n", "OLD\nCAFE\xCC\x81 0\n\tcafe\xCC\x81s 0\n"},
      {"a byte-order mark stays", "\xEF\xBB\xBF" "able 0\nDOG 3\n", "-", true, false, "\xEF\xBB\xBF" "DOG 3\n",
       "\xEF\xBB\xBF" "able 0\r\n"},
      {"Windows-1252 into Windows-1252", "caf\xE9 0\nDOG 3\n", "na\xEFve 1\n", true, false, "DOG 3\n",
       "na\xEFve 1\ncaf\xE9 0\n"},
      {"Windows-1252 into UTF-8", "caf\xE9 0\nDOG 3\n", "na\xC3\xAFve 1\n", true, false, "DOG 3\n",
       "na\xC3\xAFve 1\ncaf\xC3\xA9 0\n"},
  };
  for (const auto& c : cases) {
    ListRecords f;
    WriteFile("basewrd1.txt", c.source);
    if (c.dest != "-") WriteFile("basewrd4.txt", c.dest);
    durad::MoveCopyRequest request;
    request.append = c.append;
    request.copyWords = c.copy;
    f.answers = {true};
    ASSERT_TRUE(durad::MoveCopyBasewords(f.lists(), request, f.confirm())) << c.name;
    EXPECT_EQ(ReadFile("basewrd1.txt"), c.sourceAfter) << c.name;
    EXPECT_EQ(ReadFile("basewrd4.txt"), c.destAfter) << c.name;
  }
}

namespace {

// Every word of the lists in `dir` (lists 1 to n), headwords and members, with how often it stands there.
std::map<std::string, int> WordsOfLists(const std::string& dir, int& lists) {
  std::map<std::string, int> seen;
  for (lists = 0; testutil::FileExists(dir + "/BASEWRD" + std::to_string(lists + 1) + ".txt"); ++lists) {
    for (const std::string& line : vp::ReadAllLines(dir + "/BASEWRD" + std::to_string(lists + 1) + ".txt")) {
      const std::size_t from = line.find_first_not_of('\t');
      ++seen[line.substr(from, line.find(' ') - from)];
    }
  }
  return seen;
}

}  // namespace

// A lemma table's chains (COMMANDES -> COMMANDE -> COMMANDER) and cycles
// (WENT -> GO -> WENT) make one family each: no word of the lists stands in
// two places, and the texts profile against them without a report.
TEST(CountedOnce, MakeListsFollowsLemmaChainsAndCyclesToOneFamily) {
  testutil::TempDir dir;
  WriteFile(dir / "corpus.txt", "commandes commande commander went go went goes\nits it\n");
  WriteFile(dir / "lemmas.txt",
            "commandes\tcommande\ncommande\tcommander\nwent\tgo\ngo\twent\ngoes\twent\nits\tit\nit\tits\n");
  const auto made = testutil::RunIn(dir.path(), DURAD_CLI,
                                    {"make-lists", "--yes", "--from", "corpus.txt", "--lemmas", "lemmas.txt", "--size",
                                     "2", "--to", "lists"});
  ASSERT_EQ(made.status, 0) << made.err;
  int lists = 0;
  const std::map<std::string, int> seen = WordsOfLists(dir / "lists", lists);
  const std::map<std::string, int> once = {{"COMMANDER", 1}, {"COMMANDES", 1}, {"COMMANDE", 1}, {"GO", 1},
                                           {"WENT", 1},      {"GOES", 1},      {"IT", 1},       {"ITS", 1}};
  EXPECT_EQ(seen, once);
  // The families' headwords: the chain's end, and the cycle's least word.
  const std::string first = ReadFile(dir / "lists/BASEWRD1.txt");
  EXPECT_EQ(first.rfind("GO 4\r\n", 0), 0u) << first;
  EXPECT_NE(first.find("\r\nCOMMANDER 3\r\n"), std::string::npos) << first;
  EXPECT_NE(ReadFile(dir / "lists/BASEWRD2.txt").find("IT 2\r\n"), std::string::npos);
  const auto profiled = testutil::RunIn(dir.path(), DURAD_CLI,
                                        {"run", "--list-dir", "lists", "-n", std::to_string(lists), "-o", "out",
                                         "corpus.txt"});
  EXPECT_EQ(profiled.status, 0) << profiled.err;
  EXPECT_EQ(profiled.err.find("ERROR"), std::string::npos) << profiled.err;
  EXPECT_EQ(profiled.out.find("ERROR"), std::string::npos) << profiled.out;
}
