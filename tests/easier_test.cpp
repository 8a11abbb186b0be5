// Easier words to use instead of the words to teach: the table of a lists
// folder (lists.txt "easier FILE"), and the words it offers in the pre-teach
// table and the HTML of a real run, at the learners' level.
#include <gtest/gtest.h>

#include <cstdio>

#include "durad/report/listsinfo.h"
#include "tests/support/testutil.h"

using testutil::ReadFile;
using testutil::WriteFile;

namespace {

// A headword's easier words, one line of a table, lists in any order, CR LF or LF.
const char* const kTable =
    "# headword, then WORD LIST pairs\r\n"
    "PURCHASE\tBUY 1\r\n"
    "COMMENCE\tBEGIN 1\tSTART 1\tINITIATE 3\r\n"
    "TERMINATE\tEND 1\tSTOP 1\tFINISH 1\tQUIT 1\r\n"
    "CEASE\tHALT 2\tSTOP 1\n"
    "caf\xC3\xA9\tbar 1\tnolist\tbad x\r\n"
    "LONELY\r\n";

}  // namespace

TEST(EasierTable, WhatItOffersAtALevel) {
  const durad::EasierTable table = durad::ParseEasier(kTable);
  struct Case {
    const char* headword;
    int known;
    std::vector<std::string> want;
  } cases[] = {
      {"PURCHASE", 1, {"BUY"}},
      {"PURCHASE", 0, {}},                         // BUY beyond the level
      {"COMMENCE", 1, {"BEGIN", "START"}},         // INITIATE beyond it
      {"COMMENCE", 3, {"BEGIN", "START", "INITIATE"}},
      {"TERMINATE", 1, {"END", "STOP", "FINISH"}},  // three at most, the file's first
      {"CEASE", 1, {"STOP"}},
      {"CEASE", 2, {"STOP", "HALT"}},              // the lower list first
      {"CAF\xC3\x89", 1, {"BAR"}},                 // upper case; pairs not understood skipped
      {"LONELY", 5, {}},                           // a line without words
      {"ZORK", 5, {}},                             // no line
      {"purchase", 1, {}},                         // headwords are upper case
  };
  for (const Case& c : cases) EXPECT_EQ(table.For(c.headword, c.known), c.want) << c.headword << " at " << c.known;
  EXPECT_EQ(table.For("TERMINATE", 1, 4), (std::vector<std::string>{"END", "STOP", "FINISH", "QUIT"}));
  EXPECT_EQ(table.words.count("LONELY"), 0u);

  const durad::ListsInfo info = durad::ParseListsInfo("names 4\neasier easier.txt\neasier\n", "lists.txt");
  EXPECT_EQ(info.easier, "easier.txt");
  EXPECT_EQ(info.problems, std::vector<std::string>{"lists.txt line 3: \"easier\" names no file, or more than one"});
  testutil::TempDir dir;
  EXPECT_EQ(durad::ReadEasier("easier.txt", dir.path() + "/").problem, "easier.txt is missing, no easier words offered");
  WriteFile(dir / "easier.txt", kTable);
  const durad::EasierTable read = durad::ReadEasier("easier.txt", dir.path() + "/");
  EXPECT_EQ(read.problem, "");
  EXPECT_EQ(read.For("COMMENCE", 1), (std::vector<std::string>{"BEGIN", "START"}));
}

// A family to teach takes the easier words of its form with the most tokens
// in the text that has some at the level (a member read in a sense of its
// own), else its headword's: a form after the headword gives way to it.
TEST(EasierTable, ForAFamilyByItsFormsInTheText) {
  const durad::EasierTable table = durad::ParseEasier(
      "ABIDE\tBEAR 1\tSTAY 1\r\n"
      "ABODE\tHOME 1\r\n"
      "ABIDING\tLASTING 4\r\n");
  struct Case {
    std::vector<std::string> forms;  // most tokens first
    int known;
    std::vector<std::string> want;
  } cases[] = {
      {{"ABODE"}, 1, {"HOME"}},
      {{"ABODE", "ABIDE"}, 1, {"HOME"}},
      {{"ABIDE", "ABODE"}, 1, {"BEAR", "STAY"}},       // the headword's, as it has more tokens
      {{"ABIDES", "ABODE"}, 1, {"HOME"}},              // a form without a line is passed over
      {{"ABIDING"}, 1, {"BEAR", "STAY"}},              // LASTING beyond the level: the headword's
      {{"ABIDING"}, 4, {"LASTING"}},
      {{}, 1, {"BEAR", "STAY"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(table.ForFamily("ABIDE", c.forms, c.known), c.want) << c.forms.size() << " forms at " << c.known;
  }
  EXPECT_EQ(table.ForFamily("ZORK", {"ZORKS"}, 5), std::vector<std::string>{});
}

// Through a real run: each family to teach gets its easier words of lists 1
// to --known in the last column of the pre-teach table and in the HTML; none
// where the table has none; without the table named the report is as before.
TEST(EasierTable, ThroughARun) {
  testutil::TempDir dir;
  // 10 tokens: WE and AND (5) of list 1; one each of four list 3 families and ZORK of no list.
  WriteFile(dir / "t.txt", "we purchase and commence and terminate and cease and zork\n");
  WriteFile(dir / "BASEWRD1.txt", "WE\r\nAND\r\nBUY\r\nBEGIN\r\nSTART\r\nEND\r\nSTOP\r\nFINISH\r\nQUIT\r\n");
  WriteFile(dir / "BASEWRD2.txt", "HALT\r\n");
  WriteFile(dir / "BASEWRD3.txt", "PURCHASE\r\nCOMMENCE\r\nTERMINATE\r\nCEASE\r\nINITIATE\r\n");
  WriteFile(dir / "lists.txt", "easier easier.txt\n");
  WriteFile(dir / "easier.txt", kTable);
  std::string log;
  auto run = [&](const std::string& known) {
    const auto r = testutil::RunIn(dir.path(), DURAD_CLI, {"run", "--yes", "-n", "3", "--csv", "--html", "--known", known, "-o", "p", "t.txt"});
    EXPECT_EQ(r.status, 0) << r.err;
    log = r.out + r.err;
    return ReadFile(dir / "p_durad_preteach.csv");
  };
  // Known 5 of 10; 95 % needs every one of the five families, of a token each:
  // the list 3 ones by headword, then ZORK.
  EXPECT_EQ(run("1"),
            "text,headword,forms,list,tokens_in_text,decision,easier\r\n"
            "t.txt,CEASE,CEASE,list 3,1,teach for 95 %,STOP\r\n"
            "t.txt,COMMENCE,COMMENCE,list 3,1,teach for 95 %,BEGIN START\r\n"
            "t.txt,PURCHASE,PURCHASE,list 3,1,teach for 95 %,BUY\r\n"
            "t.txt,TERMINATE,TERMINATE,list 3,1,teach for 95 %,END STOP FINISH\r\n"
            "t.txt,ZORK,ZORK,no list,1,teach for 95 %,\r\n");
  const std::string html = ReadFile(dir / "p_durad.html");
  EXPECT_NE(html.find(">easier words<"), std::string::npos);
  EXPECT_NE(html.find(">BEGIN START<"), std::string::npos);
  EXPECT_NE(run("2").find("t.txt,CEASE,CEASE,list 3,1,teach for 95 %,STOP HALT\r\n"), std::string::npos);

  // Named but missing: told in the log (not the results file), the column there and empty.
  std::remove((dir / "easier.txt").c_str());
  EXPECT_NE(run("1").find("t.txt,PURCHASE,PURCHASE,list 3,1,teach for 95 %,\r\n"), std::string::npos);
  EXPECT_NE(log.find("easier.txt is missing, no easier words offered"), std::string::npos) << log;
  // Not named: no column, no header in the HTML.
  WriteFile(dir / "lists.txt", "# no easier words\n");
  EXPECT_EQ(run("1").substr(0, 60), "text,headword,forms,list,tokens_in_text,decision\r\nt.txt,CEAS");
  EXPECT_EQ(ReadFile(dir / "p_durad.html").find("easier words"), std::string::npos);
}
