/*
 * Checks how base word lists are read, counted, rewritten and split up, going from single lines to
 * families and then to whole files on disk. Tests that need state build a ListRecords of their
 * own, which holds the settings, word counts, report lines and queued answers; the functions under
 * test reach it through syntax(), listRun(), lists() and confirm(). Reports are compared with
 * their exact text and spacing, so a change of wording fails here. Where files change, their full
 * bytes are compared, and the failure tests make a write fail and then expect the old lists
 * unchanged.
 */
#include <gtest/gtest.h>
#include <algorithm>

#include <sys/stat.h>

#include "common/text.h"
#include "common/unicode.h"
#include "durad/basewords/entry.h"
#include "durad/basewords/lists.h"
#include "durad/basewords/tools.h"
#include "durad/store/forest.h"
#include "tests/support/list_records.h"

using durad::BasewordEntry;
using testutil::Crlf;
using testutil::ReadFile;
using testutil::ListRecords;
using testutil::WriteFile;
using V = std::vector<std::string>;

namespace {

// Updates the run's lists and puts them in place, as the end of a report does.
void UpdateAndReplace(ListRecords& f) {
  // The set holds the rewritten lists until CommitAll puts them in place. If updatelists throws,
  // CommitAll is not reached and no list has been replaced, which the two failure tests below
  // depend on.
  vp::ReplacementSet lists;
  durad::ListRun run = f.listRun();
  durad::updatelists(run, lists);
  lists.CommitAll();
}

// Stands in for reading a text in which the word occurs the given number of times, so that the
// list tests have tokens to add to the counts.
void Count(ListRecords& f, const std::string& word, int times) {
  for (int i = 0; i < times; ++i) {
    // Each insertion starts again from the word's root, so the depth left by the one before must
    // not carry over.
    f.words.store.depth = 0;
    durad::addtowrdlist(f.words, durad::WordRootFor(f.words, word), word, f.words.forests.wordGrew, 1);
  }
}

}  // namespace

// The first number after the word is its count, and letters around it do no harm. A second run of
// digits, as in "1 2", "1,234" or "5-6", makes the count bad: it becomes 0 and the first run is
// reported. The largest int, 2147483647, is still taken, while 99999999999 is reported. A minus
// sign is passed over and a word is cut to 30 letters, both without a report.
TEST(ReadEntry, HeadwordLinesAndWhatTheyYield) {
  struct Case {
    std::string line, word;
    int count;
    std::string report;  // the bad-count value, "" for none
  } cases[] = {
      {"ABLE", "ABLE", 0, ""},
      {"ABLE 0", "ABLE", 0, ""},
      {"ABLE -5", "ABLE", 5, ""},
      {"ABLE 5 apples", "ABLE", 5, ""},
      {"ABLE apples 5", "ABLE", 5, ""},
      {"ABLE 1 2", "ABLE", 0, "1"},
      {"ABLE 1,234", "ABLE", 0, "1"},
      {"ABLE 99999999999", "ABLE", 0, "99999999999"},
      {"ABLE 2147483647", "ABLE", 2147483647, ""},
      {"ABLE 5-6", "ABLE", 0, "5"},
      {"B2B 7", "B2B", 7, ""},
      {"ABLE2", "ABLE2", 0, ""},
      {"3D", "D", 0, ""},
      {"I", "I", 0, ""},
      {"able 5", "ABLE", 5, ""},
      {"ABLE 007", "ABLE", 7, ""},
      {std::string(35, 'W') + " 4", std::string(30, 'W'), 4, ""},
  };
  for (const auto& c : cases) {
    ListRecords f;
    BasewordEntry e;
    // The line is upper-cased before it is read, so the "able 5" row does not show what readentry
    // itself does with small letters.
    ASSERT_TRUE(durad::readentry(f.syntax(), vp::Upper(c.line), e)) << c.line;
    EXPECT_EQ(e.word, c.word) << c.line;
    EXPECT_EQ(e.count, c.count) << c.line;
    EXPECT_FALSE(e.member);
    if (c.report.empty()) {
      EXPECT_TRUE(f.memo.empty()) << c.line;
    } else {
      EXPECT_EQ(f.memo, (V{"ERROR  Entry: " + c.word + "has bad count value: " + c.report + " resetting to zero", " "}))
          << c.line;
    }
  }
}

// The kind says only how a line begins, not whether it holds a valid entry: "12" counts as a
// headword line and a line of blanks as a member line. Rejecting those is left to the readers
// tested next. A # makes "C# 3" a comment even though a letter comes before it.
TEST(ReadEntry, LineKinds) {
  using K = durad::LineKind;
  struct Case {
    std::string line;
    K kind;
  } cases[] = {{"", K::Blank},        {"# note", K::Comment}, {"\t# note", K::Comment}, {"C# 3", K::Comment},
               {"C", K::Headword},    {"   ", K::Member},     {"*unable", K::Member},   {"\tability 12", K::Member},
               {"12", K::Headword}};
  for (const auto& c : cases) EXPECT_EQ(durad::ClassifyLine(c.line), c.kind) << c.line;
}

TEST(BasewordReaders, ReportsOrphansAndLinesWithoutAWord) {
  ListRecords f;
  // A headword line without a word opens no family, so "  after bad" is an orphan just as
  // "\torphan 1" is. The blank line and the comment after ABILITY do not close the family, so
  // UNABLE still belongs to ABLE.
  const V lines = {"# list", "\torphan 1", "", "1234", "  after bad", "able 5", "\tability 12", "", "\t# note",
                   "*unable", "   ", "\t--", "ABOUT"};
  std::size_t cursor = 0;
  BasewordEntry e;
  V families;
  // Both readers share one cursor. When nextmember meets the next headword it must stop without
  // consuming it, or ABOUT would be lost to the outer loop.
  while (durad::nextheadword(f.syntax(), lines, cursor, e)) {
    std::string family = e.word + ":" + std::to_string(e.count);
    while (durad::nextmember(f.syntax(), lines, cursor, e)) family += " " + e.word + ":" + std::to_string(e.count);
    families.push_back(family);
  }
  EXPECT_EQ(families, (V{"ABLE:5 ABILITY:12 UNABLE:0", "ABOUT:0"}));
  EXPECT_EQ(f.memo,
            (V{"SKIPPING  \torphan 1", " ",
               "ERROR  Member word in basewrd file has no associated headword! Skipping line: 2",
               "SKIPPING  1234", " ", "ERROR  Invalid Headword in basewrd file! Skipping line: 4",
               "SKIPPING    after bad", " ",
               "ERROR  Member word in basewrd file has no associated headword! Skipping line: 5",
               "SKIPPING     ", " ", "ERROR  Invalid type in basewrd file! Skipping line: 11",
               "SKIPPING  \t--", " ", "ERROR  Invalid type in basewrd file! Skipping line: 12"}));
}

TEST(BasewordReaders, EmptyOrCommentOnlyFilesHoldNoFamily) {
  ListRecords f;
  for (const V& lines : {V{}, V{"# a", "", "\t# b"}}) {
    std::size_t cursor = 0;
    BasewordEntry e;
    EXPECT_FALSE(durad::nextheadword(f.syntax(), lines, cursor, e));
  }
  EXPECT_TRUE(f.memo.empty());
}

// Only the counts change: every other byte of a list, lines that hold no
// entry included, stays as the user wrote it. UNABLE, twice in the family,
// takes its tokens once, at its first entry.
TEST(UpdateList, RewritesOnlyTheCounts) {
  ListRecords f;
  Count(f, "ABLE", 3);
  Count(f, "UNABLE", 2);
  const V in = {"# counts", "able 5", "\tability 12", "*unable", "", "\t# note", "   ", "  unable", "\t123",
                "ABOUT 1 2", "x# odd"};
  // The run is made before the setting is changed, and the results below differ with the setting,
  // so the run must see the fixture's settings as they are at each call and not a copy.
  durad::ListRun run = f.listRun();
  f.settings.zeroBasewords = false;
  // Tokens are added to the old count: 5 + 3 gives "able 8". An entry without a count gets one, as
  // in "*unable 2". The bad count in "ABOUT 1 2" is read as 0, and only its first number is
  // rewritten.
  EXPECT_EQ(durad::updatelist(run, in),
            (V{"# counts", "able 8", "\tability 12", "*unable 2", "", "\t# note", "   ", "  unable 0", "\t123",
               "ABOUT 0 2", "x# odd"}));
  // With zeroing on, the old counts are dropped before the tokens are added, so "able 5" becomes 3
  // and not 8. The tokens are still there after the first update: updating a list does not use
  // them up.
  f.settings.zeroBasewords = true;
  EXPECT_EQ(durad::updatelist(run, {"able 5", "\tability 12"}), (V{"able 3", "\tability 0"}));
  // A count that would pass the largest a list holds stops there.
  f.settings.zeroBasewords = false;
  // 2147483646 + 3 would overflow an int.
  EXPECT_EQ(durad::updatelist(run, {"able 2147483646"}), (V{"able 2147483647"}));
  // Words past 30 letters, notes after the count and 1252 letters stay whole.
  const std::string longWord(34, 'q');
  EXPECT_EQ(durad::updatelist(run, {longWord + " 4 (rare)", "caf\xE9 1 \x93note\x94"}),
            (V{longWord + " 4 (rare)", "caf\xE9 1 \x93note\x94"}));
}

TEST(LoadList, AMemberAnEarlierFamilyClaimedIsReportedAndNotCounted) {
  ListRecords f;
  Count(f, "ABLE", 1);
  Count(f, "ABILITY", 2);
  Count(f, "ABOUT", 1);
  // Leaves only what loading reports for the comparison below.
  f.memo.clear();
  durad::ListRun run = f.listRun();
  durad::loadlist(run, 1, {"ABLE", "\tABILITY"});
  durad::loadlist(run, 2, {"ABOUT", "\tABILITY", "\tABOUTS"});
  EXPECT_EQ(f.memo, (V{"ERROR The word ABILITY at 2 has already been used in basewrd1", " "}));
  const auto& t = f.totals;
  EXPECT_EQ(t.listMembers[1], 1);
  EXPECT_EQ(t.listMembers[2], 1);  // ABOUTS only: the claimed ABILITY is taken back
  // ABLE once and ABILITY twice make 3. List 2 gets only ABOUT's single token, because ABILITY's
  // two stay with the family that claimed it first.
  EXPECT_EQ(t.listTokens[1], 3);
  EXPECT_EQ(t.listTokens[2], 1);
}

TEST(UpdateLists, AFailedUpdateLeavesTheListAsItWas) {
  ListRecords f;
  f.listCount = 1;
  f.settings.base1On = true;
  Count(f, "ABLE", 3);
  const std::string list = "able 5\r\n\tability\r\n";
  WriteFile("BASEWRD1.txt", list);
  {
    // The rewritten list takes 20 bytes, 8 for the headword line and 12 for the member line, so
    // the write breaks off partway. The inner block lifts the limit before the second try.
    testutil::FileSizeLimit limit(12);  // the rewritten list cannot be written whole
    EXPECT_THROW(UpdateAndReplace(f), vp::IoError);
  }
  EXPECT_EQ(ReadFile("BASEWRD1.txt"), list);
  // A name starting this way would be an unfinished replacement left behind in the user's folder.
  for (const std::string& name : testutil::ListDir(".")) EXPECT_NE(name.rfind(".BASEWRD1", 0), 0u) << name;
  UpdateAndReplace(f);
  // The count is 5 + 3 = 8 and not 11, so the failed try added nothing to the file.
  EXPECT_EQ(ReadFile("BASEWRD1.txt"), Crlf({"able 8", "\tability 0"}));  // same name as loading read
  EXPECT_FALSE(testutil::FileExists("basewrd1.txt"));
}

// Every list is written before the first replaces its list: when the last
// cannot be written, the earlier ones stay as they were too.
TEST(UpdateLists, AListThatCannotBeWrittenLeavesEveryListAsItWas) {
  ListRecords f;
  f.listCount = 3;
  f.settings.base1On = f.settings.base2On = f.settings.base3On = true;
  Count(f, "ABLE", 3);
  WriteFile("BASEWRD1.txt", "ABLE 1\r\n");
  WriteFile("BASEWRD2.txt", "BAKER 1\r\n");
  std::string big;
  // Each line has at least 8 bytes, so the list is over 3000 bytes long, well past the limit set
  // below.
  for (int i = 0; i < 400; ++i) big += "CAT" + std::to_string(i) + " 1\r\n";
  WriteFile("BASEWRD3.txt", big);
  {
    testutil::FileSizeLimit limit(1000);  // lists 1 and 2 fit, list 3 does not
    EXPECT_THROW(UpdateAndReplace(f), vp::IoError);
  }
  EXPECT_EQ(ReadFile("BASEWRD1.txt"), "ABLE 1\r\n");
  EXPECT_EQ(ReadFile("BASEWRD2.txt"), "BAKER 1\r\n");
  EXPECT_EQ(ReadFile("BASEWRD3.txt"), big);
  for (const std::string& name : testutil::ListDir(".")) EXPECT_NE(name.rfind(".BASEWRD", 0), 0u) << name;
}

// This rule differs from the one for entries: "C# 3" gives the word C#, where ClassifyLine calls
// the line a comment, and blanks inside "ice cream" are kept. An empty result means the line has
// no word, yet the member flag is still set for "*5".
TEST(HeadwordLine, TheDialogsOwnRule) {
  struct Case {
    std::string line, word;
    bool member;
  } cases[] = {{"abandon 12", "ABANDON", false}, {"ice cream 4", "ICE CREAM", false}, {"C# 3", "C#", false},
               {"\t*  member 3", "MEMBER", true}, {"123", "", false},             {"*5", "", true},
               {"# comment", "", false},          {"", "", false},                {"word \x01\t", "WORD", false},
               {std::string(300, 'h'), std::string(30, 'H'), false}};
  for (const auto& c : cases) {
    bool member = false;
    EXPECT_EQ(durad::readheadwordline(c.line, member), c.word) << c.line;
    EXPECT_EQ(member, c.member) << c.line;
  }
}

TEST(MakeHeadwordList, WritesHeadwordsAndAppendsOnASecondRun) {
  ListRecords f;
  WriteFile("basewrd1.txt", "# list\r\nable 5\r\n\tability 3\r\nabout\r\nC# 2\r\n");
  const std::string dest = f.folder + "headwords.txt";
  EXPECT_TRUE(durad::MakeHeadwordList(f.lists(), "basewrd1", "headwords"));
  EXPECT_EQ(ReadFile("headwords.txt"), Crlf({"ABLE", "ABOUT", "C#"}));
  // The source is found whatever the case of its name. Appending does not look for headwords
  // already there, and the report gives the 3 written by this run, not the 6 now in the file.
  EXPECT_TRUE(durad::MakeHeadwordList(f.lists(), "BASEWRD1", "headwords"));
  EXPECT_EQ(ReadFile("headwords.txt"), Crlf({"ABLE", "ABOUT", "C#", "ABLE", "ABOUT", "C#"}));
  EXPECT_EQ(f.memo, (V{" Wrote 3 Headwords to file " + dest, " ", " Wrote 3 Headwords to file " + dest, " "}));
}

TEST(MakeHeadwordList, MissingSourceOrSameFileWritesNothing) {
  ListRecords f;
  EXPECT_FALSE(durad::MakeHeadwordList(f.lists(), "nosuch", "headwords"));
  EXPECT_FALSE(testutil::FileExists("headwords.txt"));
  WriteFile("members.txt", "\tonly\r\n\tmembers\r\n");
  // The two names differ only in case, and they must still count as one file; otherwise the output
  // would go into the list being read.
  EXPECT_FALSE(durad::MakeHeadwordList(f.lists(), "members", "MEMBERS"));
  EXPECT_EQ(ReadFile("members.txt"), "\tonly\r\n\tmembers\r\n");
  // A source without headwords is no failure: the call succeeds and leaves an empty file.
  EXPECT_TRUE(durad::MakeHeadwordList(f.lists(), "members", "out"));
  EXPECT_EQ(ReadFile("out.txt"), "");
  const std::string dir = f.folder;
  EXPECT_EQ(f.memo, (V{"ERROR " + dir + "nosuch.txtdoesn't exist!", " ",
                              "ERROR Source and destination are the same file: " + dir + "members.txt", " ",
                              " Wrote 0 Headwords to file " + dir + "out.txt", " "}));
}

namespace {

// The headword counts are 0, 4, 2 and 0. With members added, the family totals are 4 for able, 4 +
// 4 + 3 = 11 for ABOUT, 2 for CAT and 0 for DOG. The cases below choose their limits by these
// figures.
const std::string kSource = Crlf({"# counted list", "able 0", "\tability 4", "ABOUT 4", "\tabouts 4", "\t# kept",
                                  "\tabouted 3", "", "CAT 2", "DOG 0"});

// The report holds only the part that varies; the loop adds the leading blank and the file name.
struct MoveCase {
  std::string name;
  durad::MoveCopyRequest request;
  std::string dest;    // expected destination
  std::string source;  // expected source afterwards
  std::string report;
};

}  // namespace

// Families move as the user wrote them: only which lines go where changes.
TEST(MoveCopy, SelectionCopyMoveAppendReplace) {
  // Sets only the test and its number, given as text; the other fields keep the defaults, which
  // move whole families and append them.
  auto req = [](durad::CountTest test, const std::string& n) {
    durad::MoveCopyRequest r;
    r.test = test;
    r.filterNum = n;
    return r;
  };
  using durad::CountTest;
  std::vector<MoveCase> cases;
  // The defaults judge a family by its headword's count, so ABILITY goes along with able although
  // it counts 4 itself.
  cases.push_back({"defaults", durad::MoveCopyRequest{}, "OLD\r\n" + Crlf({"able 0", "\tability 4", "DOG 0"}),
                   Crlf({"# counted list", "ABOUT 4", "\tabouts 4", "\t# kept", "\tabouted 3", "", "CAT 2"}),
                   "Wrote 2 families out of 4"});
  // Only ABOUT's total of 11 is greater than 10. The comment line inside the family is not copied
  // with it.
  auto totals = req(CountTest::Greater, "10");
  totals.familyTotals = true;
  totals.copyWords = true;
  cases.push_back({"family totals", totals, "OLD\r\n" + Crlf({"ABOUT 4", "\tabouts 4", "\tabouted 3"}), kSource,
                   "Wrote 1 families out of 4"});
  // The same limit without totals picks nothing, as the highest headword count is 4.
  auto plain = req(CountTest::Greater, "10");
  plain.copyWords = true;
  cases.push_back({"no family totals", plain, "OLD\r\n", kSource, "Wrote 0 families out of 4"});
  // Taking headwords alone leaves the source whole even though copyWords is not set; a move would
  // lose the members. Without append, the OLD line is replaced.
  auto heads = req(CountTest::Less, "1");
  heads.headwordsOnly = true;
  heads.append = false;
  cases.push_back({"headwords only, replaced", heads, Crlf({"able 0", "DOG 0"}), kSource, "Wrote 2 families out of 4"});
  // Every count is greater than -1. Comments and blank lines belong to no entry and stay in the
  // source.
  auto all = req(CountTest::Greater, "-1");
  cases.push_back({"minus one moves all", all,
                   "OLD\r\n" + Crlf({"able 0", "\tability 4", "ABOUT 4", "\tabouts 4", "\tabouted 3", "CAT 2", "DOG 0"}),
                   Crlf({"# counted list", "\t# kept", ""}), "Wrote 4 families out of 4"});
  auto none = req(CountTest::Equal, "x");  // no number: 0
  none.test = CountTest::Greater;
  none.filterNum = "999";
  none.append = false;
  // Replacing with an empty selection still empties the destination: OLD is gone.
  cases.push_back({"nothing passes", none, "", kSource, "Wrote 0 families out of 4"});
  auto text = req(CountTest::Equal, "abc");
  text.copyWords = true;
  cases.push_back({"no number is 0", text, "OLD\r\n" + Crlf({"able 0", "\tability 4", "DOG 0"}), kSource,
                   "Wrote 2 families out of 4"});
  for (const auto& c : cases) {
    ListRecords f;
    WriteFile("basewrd1.txt", kSource);
    WriteFile("basewrd4.txt", "OLD\r\n");
    f.answers = {true};  // OK to a move of every family
    EXPECT_TRUE(durad::MoveCopyBasewords(f.lists(), c.request, f.confirm())) << c.name;
    EXPECT_EQ(ReadFile("basewrd4.txt"), c.dest) << c.name;
    EXPECT_EQ(ReadFile("basewrd1.txt"), c.source) << c.name;
    ASSERT_FALSE(f.memo.empty());
    // The report is followed by a blank line in the memo, so it is the last but one.
    EXPECT_EQ(f.memo[f.memo.size() - 2],
              " " + c.report + " to file " + f.folder + "basewrd4.txt")
        << c.name;
  }
}

TEST(MoveCopy, SaysWhatItWillChangeAndAsksBeforeChangingAnything) {
  ListRecords f;
  WriteFile("basewrd1.txt", "ABLE\n\tABILITY\nCAT\n");  // no counts: the defaults select every family
  EXPECT_FALSE(durad::MoveCopyBasewords(f.lists(), durad::MoveCopyRequest{}, f.confirm()));  // Cancel
  EXPECT_EQ(f.questions,
            V{"basewrd1.txt holds no counts: every family counts 0.\rMove 2 of 2 families from basewrd1.txt to basewrd4.txt?"});
  // A refused move must not even rewrite the source: its bare LF line ends would show a change to
  // CR LF.
  EXPECT_EQ(ReadFile("basewrd1.txt"), "ABLE\n\tABILITY\nCAT\n");
  EXPECT_FALSE(testutil::FileExists("basewrd4.txt"));
  // A move of some families is asked too.
  WriteFile("basewrd1.txt", "ABLE 3\nCAT 0\n");
  f.questions.clear();
  f.answers = {true};
  EXPECT_TRUE(durad::MoveCopyBasewords(f.lists(), durad::MoveCopyRequest{}, f.confirm()));
  EXPECT_EQ(f.questions, V{"Move 1 of 2 families from basewrd1.txt to basewrd4.txt?"});
  EXPECT_EQ(ReadFile("basewrd4.txt"), "CAT 0\r\n");
  // A dry run says what it would move and changes nothing; a move of nothing asks nothing.
  WriteFile("basewrd1.txt", "ABLE 3\nCAT 0\n");
  f.questions.clear();
  durad::MoveCopyRequest dry;
  dry.dryRun = true;
  EXPECT_TRUE(durad::MoveCopyBasewords(f.lists(), dry, f.confirm()));
  EXPECT_TRUE(f.questions.empty());
  EXPECT_EQ(ReadFile("basewrd1.txt"), "ABLE 3\nCAT 0\n");
  EXPECT_EQ(ReadFile("basewrd4.txt"), "CAT 0\r\n");
  EXPECT_NE(std::find(f.memo.begin(), f.memo.end(), " A dry run: nothing was written"), f.memo.end());
  durad::MoveCopyRequest none;
  none.filterNum = "7";
  EXPECT_TRUE(durad::MoveCopyBasewords(f.lists(), none, f.confirm()));
  EXPECT_TRUE(f.questions.empty());
  // No headword counts 7, so the text that would have been the question is only shown as a
  // message, and the call still succeeds.
  EXPECT_EQ(f.messages, V{"Move 0 of 2 families from basewrd1.txt to basewrd4.txt?"});
}

// A line of a moved family that holds no entry moves with it: nothing is lost.
TEST(MoveCopy, FaultyLinesInsideAMovedFamilyGoWithItAndOthersStay) {
  ListRecords f;
  // The orphan comes before any headword and so belongs to no family, while "\t123" lies between
  // GONE and its member and must keep its place there.
  WriteFile("basewrd1.txt", Crlf({"\torphan 0", "GONE 0", "\t123", "\tmember 0", "KEEP 5"}));
  durad::MoveCopyRequest r;
  f.answers = {true};
  EXPECT_TRUE(durad::MoveCopyBasewords(f.lists(), r, f.confirm()));
  EXPECT_EQ(ReadFile("basewrd1.txt"), Crlf({"\torphan 0", "KEEP 5"}));
  EXPECT_EQ(ReadFile("basewrd4.txt"), Crlf({"GONE 0", "\t123", "\tmember 0"}));
}

// Here too the names are compared without regard to case: the request says basewrd1 and the file
// is BASEWRD1.txt.
TEST(MoveCopy, RefusesTheSameFileAndAMissingSource) {
  ListRecords f;
  WriteFile("BASEWRD1.txt", kSource);
  durad::MoveCopyRequest r;
  r.to = "basewrd1";
  EXPECT_FALSE(durad::MoveCopyBasewords(f.lists(), r, f.confirm()));
  EXPECT_EQ(ReadFile("BASEWRD1.txt"), kSource);
  r.from = "missing";
  EXPECT_FALSE(durad::MoveCopyBasewords(f.lists(), r, f.confirm()));
  EXPECT_FALSE(testutil::FileExists("basewrd1.txt.tmp"));
}

// The destination has to be written before the families are taken out of the source; in the other
// order, this failure would lose them.
TEST(MoveCopy, AFailedDestinationLeavesTheSourceWhole) {
  ListRecords f;
  WriteFile("basewrd1.txt", kSource);
  ::mkdir("basewrd4.txt", 0755);  // cannot be written
  f.answers = {true};
  EXPECT_THROW(durad::MoveCopyBasewords(f.lists(), durad::MoveCopyRequest{}, f.confirm()), vp::IoError);
  EXPECT_EQ(ReadFile("basewrd1.txt"), kSource);
  EXPECT_FALSE(f.lock.held()) << "a failed change must free the lists for the next";
}

// The whole text must be a number that fits an int. Anything else gives 0 instead of an error, so
// "1x" filters as 0 and not as 1. Negative numbers are allowed because "greater than -1" is how
// every family is selected.
TEST(FilterNumber, WholeNumbersOnly) {
  EXPECT_EQ(durad::FilterNumber("0"), 0);
  EXPECT_EQ(durad::FilterNumber("-1"), -1);
  EXPECT_EQ(durad::FilterNumber("12"), 12);
  EXPECT_EQ(durad::FilterNumber("1x"), 0);
  EXPECT_EQ(durad::FilterNumber(""), 0);
  EXPECT_EQ(durad::FilterNumber("99999999999"), 0);
}
