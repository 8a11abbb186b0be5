/*
 * Exercises a text-profiling run from its log and input checks through list loading, reading,
 * results and marked texts, comparing window, state and file contents exactly. Tests of a single
 * step fill the fixture's run directly and call that step, while tests of a whole run fill its
 * request and call Profile. Start sits between the two: it prepares the run and leaves the test
 * free to change state before ProfileTexts. The fixture's window records memo lines, messages,
 * questions and skipped files, and takes its replies from a list of answers set beforehand. Input,
 * list and results files use relative names, so what one step writes is what the next one finds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "common/files.h"
#include "durad/report/marktexts.h"
#include "durad/report/report.h"
#include "durad/run/inputpass.h"
#include "durad/run/run.h"
#include "durad/run/windowrules.h"
#include "durad/store/forest.h"
#include "tests/support/run_fixture.h"

using testutil::Crlf;
using testutil::RunFixture;
using testutil::WriteFile;
using V = std::vector<std::string>;

namespace {

// A count of zero or less gives an empty string.
std::string Repeat(const std::string& part, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += part;
  return out;
}

}  // namespace

TEST(ProgressLog, NormalAndAppendModes) {
  RunFixture f;
  f.StartWithResults();
  // A written line is the heading, one blank and the text, so an empty heading still leaves a
  // leading blank. The last argument is the number of blank lines to follow; -1 appends to the
  // line before instead.
  durad::logline(f.run.log, "two blanks", "", 2);
  durad::logline(f.run.log, "msg", "ERROR", 0);
  durad::logline(f.run.log, "more", "", -1);
  // This call leaves a memo line holding one blank, and the append after it lands there: " " and "
  // x" become "  x".
  durad::logline(f.run.log, "after one", "ERROR ", 1);
  durad::logline(f.run.log, "x", "", -1);
  // The heading is cut to 30 characters, so 35 L's come out as 30. The file's current line was
  // left open by the append before, which is why these L's follow " x" directly there but start a
  // new line in the memo.
  durad::logline(f.run.log, "m", std::string(35, 'L'), 0);
  EXPECT_EQ(f.window.memo, (V{" two blanks", " ", " ", "ERROR msg more", "ERROR  after one", "  x",
                              std::string(30, 'L') + " m"}));
  // In the file an appended text continues the file's current line.
  EXPECT_EQ(f.Results(), " two blanks\r\n\r\n\r\nERROR msg\r\n moreERROR  after one\r\n\r\n x" + std::string(30, 'L') + " m\r\n");
}

TEST(ProgressLog, ClosedResultsFileReceivesNothingAndAMissingLineIsAppended) {
  RunFixture f;
  durad::logline(f.run.log, "a", "", 0);
  durad::logline(f.run.log, "b", "", -1);
  f.window.memo.clear();  // the user emptied the memo
  // With the memo emptied there is no last line to extend, so the append must add one instead of
  // reaching for a line that is gone.
  durad::logline(f.run.log, "c", "", -1);
  EXPECT_EQ(f.window.memo, V{" c"});
  EXPECT_FALSE(testutil::FileExists("results.txt"));
}

// A unit is split off only when the time is more than one of it, not equal to it: 3600 stays 60
// minutes and 60 stays plain seconds, while 61 becomes 1 minute 1 second. 90061 is 86400 + 3600 +
// 60 + 1 and so shows all four units. Hour and Minute have a singular form, Days and Seconds do
// not, and the split form ends in a blank.
TEST(TimeText, DurationsInWords) {
  struct Case {
    long long n;
    std::string text;
  } cases[] = {
      {3725, "3725 Seconds or 1 Hour 2 Minutes 5 Seconds "},
      {3600, "3600 Seconds or 60 Minutes 0 Seconds "},
      {60, "60 Seconds"},
      {1, "1 Seconds"},
      {61, "61 Seconds or 1 Minute 1 Seconds "},
      {90061, "90061 Seconds or 1 Days 1 Hour 1 Minute 1 Seconds "},
      {125, "125 Seconds or 2 Minutes 5 Seconds "},
      {7322, "7322 Seconds or 2 Hours 2 Minutes 2 Seconds "},
  };
  for (const auto& c : cases) {
    std::string text;
    durad::timetext(c.n, text);
    EXPECT_EQ(text, c.text);
  }
}

TEST(CheckInputFiles, RejectsMissingFilesAndTheResultsFile) {
  RunFixture f;
  WriteFile("c.txt", "x");
  WriteFile("out_durad.txt", "x");
  f.run.state.resultsFileName = "out_durad.txt";
  // One entry for each outcome: a missing file, an empty name, the results file itself and a file
  // that can be used.
  f.run.inputs = {"a.txt", "", "out_durad.txt", "c.txt"};
  durad::checkinputfiles(f.run);
  EXPECT_FALSE(f.run.state.runFailed);
  using Skip = std::pair<std::size_t, std::string>;
  // The numbers are positions in the list as it was given, not in the list as it shrinks, so the
  // window can match them to its own rows.
  EXPECT_EQ(f.window.skipped, (std::vector<Skip>{{0, "not found"}, {1, "not found"}, {2, "same as results file"}}));
  EXPECT_EQ(f.run.inputs, V{"c.txt"});
  EXPECT_EQ(f.window.memo, (V{"ERROR a.txt not found", "ERROR  not found", "ERROR out_durad.txt same as results file"}));

  // When the checks remove the last input the run fails, with a memo text that has a tab inside
  // "File\ts". A list that was empty from the start gets a different text, so the two cases must
  // stay apart.
  f.run.inputs = {"gone.txt"};
  f.window.memo.clear();
  durad::checkinputfiles(f.run);
  EXPECT_TRUE(f.run.state.runFailed);
  EXPECT_EQ(f.window.messages, V{"No files selected for processing, cannot run"});
  EXPECT_EQ(f.window.memo, (V{"ERROR gone.txt not found", "ERROR No File\ts selected for processing cannot run"}));

  f.run.inputs.clear();
  f.window.memo.clear();
  durad::checkinputfiles(f.run);
  EXPECT_EQ(f.window.memo, V{"ERROR No Files selected for processing cannot run"});
}

TEST(RunDriver, EmptyFileListCreatesNoResultsFile) {
  RunFixture f;
  // A results name is given, so the refusal can come only from the empty input list and not from a
  // missing save file.
  f.request.resultsFile = "r_durad.txt";
  const durad::RunResult result = f.Profile();
  EXPECT_EQ(result.outcome.kind, durad::RunOutcome::Kind::Refused);
  EXPECT_EQ(result.outcome.message, "No Files selected for processing cannot run");  // the lists are missing too
  EXPECT_EQ(f.window.messages.size(), 1u);
  EXPECT_FALSE(testutil::FileExists("r_durad.txt"));
}

TEST(RunDriver, NoSaveFileStopsBeforeAnyInputIsRead) {
  RunFixture f;
  // With the three switches off no list file is needed, which leaves the missing results name as
  // the reason to refuse. The message box and the memo word it differently.
  f.request.settings.base1On = f.request.settings.base2On = f.request.settings.base3On = false;
  WriteFile("a.txt", "words here");
  f.request.inputs = {"a.txt"};
  EXPECT_FALSE(f.Profile().outcome.ok());
  EXPECT_EQ(f.window.messages, V{"No save file selected, cannot run"});
  EXPECT_EQ(f.window.memo, V{"ERROR Save File not set, cannot run"});
}

TEST(RunDriver, NextFileStopsAtAnEmptyLine) {
  RunFixture f;
  f.run.inputs = {"a", "", "b"};
  std::string name;
  EXPECT_TRUE(durad::nextfile(f.run, name));
  EXPECT_EQ(name, "a");
  EXPECT_EQ(f.run.state.fileNumber, 1);
  // The empty name ends the list although "b" follows it, and the file number stays at the last
  // file handed out.
  EXPECT_FALSE(durad::nextfile(f.run, name));
  EXPECT_EQ(f.run.state.fileNumber, 1);
}

// The marker goes before each dot of the file name, and the last extension becomes txt:
// MY.STORY.DOC gives MY_durad.STORY_durad.txt. Dots in folder names are left alone, as my.dir and
// res.d show, and a batch folder given without its closing slash gets one.
TEST(RunDriver, BatchResultsNamesFollowEachInputFile) {
  struct Case {
    std::string input, folder, results;  // folder: where the front end puts them ("": beside each input)
  } cases[] = {{"TEXTS/STORY.DOC", "", "TEXTS/STORY_durad.txt"},
               {"TEXTS/MY.STORY.DOC", "", "TEXTS/MY_durad.STORY_durad.txt"},
               {"my.dir/notes", "", "my.dir/notes_durad.txt"},
               {"TEXTS/MY.STORY.DOC", "out/", "out/MY_durad.STORY_durad.txt"},
               {"my.dir/notes", "out", "out/notes_durad.txt"},
               {"story.txt", "res.d/", "res.d/story_durad.txt"}};
  for (const auto& c : cases) {
    RunFixture f;
    f.run.settings.batchFiles = true;
    f.run.batchFolder = c.folder;
    if (!c.folder.empty()) std::filesystem::create_directories(c.folder);
    f.run.inputs = {c.input};
    // File numbers count from 1, so this selects the single input set above.
    f.run.state.fileNumber = 1;
    if (!vp::DirPart(c.input).empty()) std::filesystem::create_directories(vp::DirPart(c.input));
    EXPECT_TRUE(durad::openresults(f.run));
    EXPECT_EQ(f.run.state.resultsFileName, c.results);
    EXPECT_EQ(f.window.shownResults, c.results);
    f.run.log.CopyTo(nullptr);
    f.run.report.results.Abandon();
  }
}

TEST(StartRun, EveryMissingListIsReportedAndNothingIsCreated) {
  RunFixture f;
  f.run.state.listCount = 4;
  f.request.settings.base2On = false;  // its file is needed all the same
  WriteFile("BASEWRD1.txt", "A\r\n");
  // The odd case is deliberate input: list 3 must be found as basewrd3.TXT, leaving just lists 2
  // and 4 to be reported.
  WriteFile("basewrd3.TXT", "B\r\n");
  f.Start();
  EXPECT_TRUE(f.run.state.runFailed);
  const std::string dir = f.run.state.startDir;
  // Both missing lists are named in one go, so the check must not stop at the first. The folder is
  // joined to the name without a separator, so startDir has to end in one.
  EXPECT_EQ(f.window.memo,
            (V{"ERROR " + dir + "BASEWRD2.txt not found, cannot run", "ERROR " + dir + "BASEWRD4.txt not found, cannot run"}));
  EXPECT_FALSE(testutil::FileExists("temp$$$.dvp"));
  EXPECT_FALSE(testutil::FileExists("tree.dvp"));
}

// The window's "Learners know lists 1 to" beyond its number of lists: the run
// stops before anything is read or made, saying how many lists there are.
TEST(StartRun, ALearnersLevelBeyondTheListsIsRefused) {
  // The level may equal the number of lists but not pass it: 3 of 3 starts, 4 of 3 does not. With
  // the switches off there are no lists to know, so even level 1 is refused though three list
  // files exist, and only 0 passes.
  struct Case {
    int known, lists;
    bool listsOn;
    std::string error;  // "" when the run starts
  } cases[] = {
      {4, 3, true, "ERROR Learners know lists 1 to 4, but the run has 3 lists, cannot run"},
      {13, 12, true, "ERROR Learners know lists 1 to 13, but the run has 12 lists, cannot run"},
      {1, 3, false, "ERROR Learners know lists 1 to 1, but the run has no lists in use, cannot run"},
      {3, 3, true, ""},
      {0, 3, false, ""},
  };
  for (const auto& c : cases) {
    RunFixture f;
    f.request.settings.knownLists = c.known;
    f.run.state.listCount = c.lists;
    // The list files are written for each case, so a missing list cannot be what stops the run.
    for (int n = 1; n <= c.lists; ++n) WriteFile("BASEWRD" + std::to_string(n) + ".txt", "W" + std::to_string(n) + "\r\n");
    f.request.settings.base1On = f.request.settings.base2On = f.request.settings.base3On = c.listsOn;
    f.Start();
    EXPECT_EQ(f.run.state.runFailed, !c.error.empty()) << c.known;
    if (!c.error.empty()) {
      EXPECT_EQ(f.window.memo, V{c.error});
      EXPECT_FALSE(f.run.report.listFile.IsOpen());
    }
    // Cleanup follows refused starts as well as good ones, so it must cope with a list file that
    // was never opened.
    durad::cleanuprun(f.run);
  }
}

TEST(StartRun, NoListIsNeededWhenTheThreeSwitchesAreOff) {
  RunFixture f;
  // Five lists are announced and none is written; with the switches off their absence must not
  // matter.
  f.run.state.listCount = 5;
  f.request.settings.base1On = f.request.settings.base2On = f.request.settings.base3On = false;
  f.Start();
  EXPECT_FALSE(f.run.state.runFailed);
  EXPECT_TRUE(f.run.report.listFile.IsOpen());
  EXPECT_TRUE(testutil::ListDir(".").empty());  // the scratch files have no names
  durad::cleanuprun(f.run);
  EXPECT_FALSE(f.run.report.listFile.IsOpen());
}

// A near miss in the name leads to one question, with its parts separated by carriage returns. OK
// renames the file on disk and the run goes on; Cancel leaves it alone and the list is then
// reported like any other missing one.
TEST(StartRun, MisnamedListIsRenamedOnOkAndMissingOnCancel) {
  for (bool ok : {true, false}) {
    RunFixture f;
    f.run.state.listCount = 2;
    WriteFile("BASEWRD1.txt", "A\r\n");
    WriteFile("BASEWRD2.TXT.bak", "B\r\n");
    f.window.answers = {ok};
    f.Start();
    // This must be an ASSERT, because the next check reads the first question and would run past
    // an empty list.
    ASSERT_EQ(f.window.questions.size(), 1u);
    EXPECT_EQ(f.window.questions[0],
              "The file BASEWRD2.txt\rseems to be called: BASEWRD2.TXT.bak\rWould you like me to fix this?");
    EXPECT_EQ(f.run.state.runFailed, !ok);
    EXPECT_EQ(testutil::FileExists("BASEWRD2.txt"), ok);
    if (!ok) {
      EXPECT_EQ(f.window.memo, V{"ERROR " + f.run.state.startDir + "BASEWRD2.txt not found, cannot run"});
    }
    durad::cleanuprun(f.run);
  }
}

// More than 64 lists are refused; any number of files is not: the 65th and
// later get columns of their own.
TEST(StartRun, MoreThanSixtyFourListsAreRefusedButNotFiles) {
  RunFixture f;
  // No list file exists here, yet the memo holds only the complaint about the number, so the limit
  // is checked before the files are looked for.
  f.run.state.listCount = 65;
  f.Start();
  EXPECT_TRUE(f.run.state.runFailed);
  EXPECT_EQ(f.window.memo, V{"ERROR Number of Baseword Files 65 is above 64, cannot run"});

  RunFixture g;
  g.request.settings.base1On = g.request.settings.base2On = g.request.settings.base3On = false;
  g.request.resultsFile = "r_durad.txt";
  for (int i = 1; i <= 66; ++i) {
    // File 65 is the one that differs, so a count put in a wrong or shared column past the 64th
    // would show.
    WriteFile("f" + std::to_string(i), i == 65 ? "x x y" : "x");
    g.request.inputs.push_back("f" + std::to_string(i));
  }
  const durad::RunResult result = g.Profile();
  EXPECT_TRUE(result.outcome.ok()) << result.outcome.message;
  EXPECT_EQ(result.filesRead, 66);
  const std::string results = testutil::ReadFile("r_durad.txt");
  EXPECT_NE(results.find("\t    F64\t    F65\t    F66\r\n"), std::string::npos);
  // The word is padded to 30 characters, then come the number of files it is in, its total and one
  // count per file, each 6 wide. X is in 66 files and occurs 65 + 2 = 67 times; its columns are 64
  // ones, then 2 and 1.
  EXPECT_NE(results.find("X" + std::string(29, ' ') + "\t    66\t    67" + Repeat("\t     1", 64) + "\t     2\t     1\r\n"),
            std::string::npos);
  EXPECT_NE(results.find("Y" + std::string(29, ' ') + "\t     1\t     1" + Repeat("\t     0", 64) + "\t     1\t     0\r\n"),
            std::string::npos);
  // Only X is in all 66 files, so the line for 66 files counts one word.
  EXPECT_NE(results.find("     1\tWords appear in 66 input files"), std::string::npos);
}

// A name that already holds the marker gets no second one and only has its extension set to txt.
// The marker is looked for in the whole path, so d_durad.x/file.doc becomes d_durad.x/file.txt.
TEST(WindowRules, ResultsFileNamesFromSave) {
  struct Case {
    std::string chosen, name;
  } cases[] = {{"results", "results_durad.txt"},
               {"report.txt", "report_durad.txt"},
               {"a.b.txt", "a_durad.b_durad.txt"},
               {"x_durad.txt", "x_durad.txt"},
               {"d_durad.x/file.doc", "d_durad.x/file.txt"},
               {"my.dir/r.csv", "my.dir/r_durad.txt"}};
  for (const auto& c : cases) EXPECT_EQ(durad::ResultsNameFromChoice(c.chosen), c.name) << c.chosen;
}

TEST(WindowRules, SaveAsksBeforeReusingAFile) {
  RunFixture f;
  WriteFile("old_durad.txt", "x");
  f.window.answers = {false};
  // A refusal gives an empty name and leaves the name shown in the window as it was.
  EXPECT_EQ(durad::ChooseResultsFile(f.window, "old"), "");
  EXPECT_EQ(f.window.questions, V{"File old_durad.txt exists. Overwrite?"});
  EXPECT_EQ(f.window.shownResults, "");
  f.window.answers = {true};
  EXPECT_EQ(durad::ChooseResultsFile(f.window, "old"), "old_durad.txt");
  EXPECT_EQ(f.window.shownResults, "old_durad.txt");
  EXPECT_EQ(durad::ChooseResultsFile(f.window, "new"), "new_durad.txt");  // nothing to ask
  EXPECT_EQ(f.window.questions.size(), 2u);
}

// Empty or non-numeric text such as "x" counts as 0 without an error, but a digit followed by a
// letter is an error and leaves the count untouched. The cases share one count and their order
// matters: "3a" shows 12 because "12" was parsed just before it.
TEST(WindowRules, NumberOfBasewordFilesEdit) {
  struct Case {
    std::string text;
    int listCount;
    bool error;
  } cases[] = {{"0", 0, false}, {"", 0, false}, {"x", 0, false}, {"12", 12, false}, {"3a", 12, true}};
  int count = 0;
  for (const auto& c : cases) {
    EXPECT_EQ(!durad::ParseListCount(c.text, count).empty(), c.error) << c.text;
    EXPECT_EQ(count, c.listCount) << c.text;
  }
}

// The shortcuts of the input pass (counting a known word where it lies, the
// memo of word paths) must give what the copying descent gives, every store
// counter included, on texts large enough to rotate the trees again and again:
// in Latin letters, and in Cyrillic with Latin-1's and Windows-1252's others.
TEST(RunDriver, ShortcutsGiveTheResultsOfTheDescentItself) {
  // Both alphabets have 23 letters, the mixed one as 20 Cyrillic and 3 others of one or two bytes,
  // so the base-23 spelling below serves either.
  std::vector<std::string> latin, mixed;
  for (char c = 'A'; c < 'A' + 23; ++c) latin.push_back(std::string(1, c));
  for (int k = 0; k < 20; ++k) mixed.push_back(std::string{'\xD0', static_cast<char>(0x90 + k)});  // А to У
  for (const char* c : {"\xC3\x89", "\xC5\xA0", "Z"}) mixed.push_back(c);                    // É, Š
  for (const std::vector<std::string>& letters : {latin, mixed}) {
    SCOPED_TRACE(letters[0]);
    std::mt19937 random(2026);
    std::vector<std::string> vocabulary;
    for (int i = 0; i < 30000; ++i) {
      std::string w;
      // Spells i + 1 in base 23 with the lowest digit first, which gives each number its own word.
      // In Latin letters 6 is G, and 101 = 4 * 23 + 9 is JE. No word ends in the zero digit, so A
      // and BA, both put in list 1 below, never occur in the texts.
      for (int n = i + 1; n > 0; n /= 23) w += letters[static_cast<std::size_t>(n % 23)];
      vocabulary.push_back(w);
    }
    std::string texts[2];
    for (std::string& text : texts) {
      for (int line = 0; line < 12000; ++line) {
        for (int k = 0; k < 8; ++k) {
          // Frequent words often, rare ones now and then, as in running text.
          const double u = std::uniform_real_distribution<double>(0, 1)(random);
          // Cubing u pulls the choice towards the start of the vocabulary: u = 0.5 gives 0.125 *
          // 29999, word 3749, so half the draws fall in the first eighth. Multiplying by 29999
          // keeps the index within the 30000 words even if u reaches 1.
          text += vocabulary[static_cast<std::size_t>(u * u * u * 29999)] + " ";
        }
        text += "\n";
      }
    }
    std::string results[2];
    // Pass 0 runs with the shortcuts off and is the reference; pass 1 runs the same texts and
    // lists with them on.
    for (int shortcuts = 0; shortcuts < 2; ++shortcuts) {
      RunFixture f;
      WriteFile("a.txt", texts[0]);
      WriteFile("b.txt", texts[1]);
      WriteFile("BASEWRD1.txt", letters[0] + "\n" + letters[1] + "\n\t" + letters[1] + letters[0] + "\n" + letters[2] + "\n");
      WriteFile("BASEWRD2.txt", vocabulary[5] + "\n\t" + vocabulary[6] + "\n");
      WriteFile("BASEWRD3.txt", vocabulary[100] + "\n");
      f.run.state.listCount = 3;
      f.run.state.resultsFileName = "r_durad.txt";
      f.run.inputs = {"a.txt", "b.txt"};
      f.request.settings.sortByAlpha = false;
      f.request.settings.sortByFreq = true;
      f.request.inputs = f.run.inputs;
      f.Start();
      // Set between Start and ProfileTexts, so that it applies before the first word is read.
      f.run.words.shortcuts = shortcuts == 1;
      durad::ProfileTexts(f.run);
      ASSERT_FALSE(f.run.state.runFailed);
      // Each pass has its own fixture, so the folder and other changing parts are masked before
      // the two files are compared.
      results[shortcuts] = testutil::MaskVolatile(testutil::WithDirMarked(testutil::ReadFile("r_durad.txt"), f.dir.path()));
    }
    // Makes sure the store's counters are in the compared text; without them equal files would say
    // nothing about the counters.
    EXPECT_NE(results[1].find("Number of cache nodes read:"), std::string::npos);
    // Compares with EXPECT_TRUE so that a failure prints up to 400 bytes around the first
    // difference instead of two whole files. If one file is the beginning of the other, i stops at
    // the shorter length, which substr still accepts.
    EXPECT_TRUE(results[1] == results[0]) << "the first difference, at byte " << [&] {
      std::size_t i = 0;
      while (i < results[0].size() && i < results[1].size() && results[0][i] == results[1][i]) ++i;
      return std::to_string(i) + ":\n" + results[1].substr(i > 200 ? i - 200 : 0, 400) + "\n----\n" +
             results[0].substr(i > 200 ? i - 200 : 0, 400);
    }();
  }
}

// A batch run gives back what it did: a results file per text, each shown
// as it is written, the texts read, and no profile figures of its own.
TEST(RunDriver, ABatchRunReturnsWhatItDid) {
  RunFixture f;
  durad::RunSettings& s = f.request.settings;
  s.base1On = s.base2On = s.base3On = false;
  s.batchFiles = s.markTexts = true;
  for (const char* name : {"a.txt", "b.txt", "c.txt"}) WriteFile(name, "some words\n");
  f.request.inputs = {"a.txt", "b.txt", "c.txt"};
  const durad::RunResult result = f.Profile();
  EXPECT_TRUE(result.outcome.ok()) << result.outcome.message;
  EXPECT_FALSE(result.leftOut);
  EXPECT_TRUE(result.batch);
  EXPECT_EQ(result.filesRead, 3);
  EXPECT_EQ(f.window.shownResults, "c_durad.txt");
  EXPECT_EQ(result.figures.resultsFile, "c_durad.txt");
  // Each text holds two words, so a sum over the batch would be 6.
  EXPECT_EQ(result.figures.totals.totalTokens, 2);  // the last text's, as its results file gives them
  for (const char* name : {"a_durad.txt", "b_durad.txt", "c_durad.txt", "c.mrk"}) EXPECT_TRUE(testutil::FileExists(name)) << name;
}

// A mark is added for each 1000 lines and a row holds five, so 12000 lines give rows of five, five
// and two. Memo and file differ in their blanks, because an append extends a memo line that
// already holds one blank but starts a bare line in the file.
TEST(InputPass, ProgressMarksOfATwelveThousandLineFile) {
  RunFixture f;
  f.StartWithResults();
  std::string text;
  for (int i = 0; i < 12000; ++i) text += "w\n";
  WriteFile("t.txt", text);
  durad::ReadInputFile(f.run, "t.txt");
  EXPECT_EQ(f.window.memo,
            (std::vector<std::string>{" Processing file: t.txt",
                                      "  0001000,  0002000,  0003000,  0004000,  0005000, ",
                                      "  0006000,  0007000,  0008000,  0009000,  0010000, ",
                                      "  0011000,  0012000, ", "  Number of lines: 12000",
                                      "  Number of words: 12000", " "}));
  EXPECT_EQ(f.Results(), " Processing file: t.txt\r\n\r\n"
                         " 0001000,  0002000,  0003000,  0004000,  0005000,  \r\n"
                         " 0006000,  0007000,  0008000,  0009000,  0010000,  \r\n"
                         " 0011000,  0012000, \r\n"
                         "  Number of lines: 12000\r\n  Number of words: 12000\r\n\r\n");
  EXPECT_EQ(f.run.totals.totalTokens, 12000);
  EXPECT_EQ(f.run.words.uniqueWords, 1);
}

TEST(InputPass, CommentsBlankLinesAndRepeatedWords) {
  RunFixture f;
  f.StartWithResults();
  // Comment and blank lines count as lines but give no words. The last line has no line end and
  // still counts, which makes 5 lines. Its 35 letters are split into words of 30 and 5, so with
  // cat, CAT and dog there are 5 words, 4 of them different. Words are stored in capitals.
  WriteFile("t.txt", "  # not counted\r\n \t \r\n#nor this\r\ncat CAT dog\r\n" + std::string(35, 'a'));
  durad::ReadInputFile(f.run, "t.txt");
  // The memo ends with a blank line, so the two totals are third and second from the end.
  EXPECT_EQ(f.window.memo[f.window.memo.size() - 3], "  Number of lines: 5");
  EXPECT_EQ(f.window.memo[f.window.memo.size() - 2], "  Number of words: 5");
  EXPECT_EQ(f.run.totals.totalTokens, 5);
  EXPECT_EQ(f.run.words.uniqueWords, 4);
  EXPECT_EQ(durad::wordfrequency(f.run.words, "CAT"), 2);
  EXPECT_EQ(durad::wordfrequency(f.run.words, std::string(30, 'A')), 1);
  EXPECT_EQ(durad::wordfrequency(f.run.words, std::string(5, 'A')), 1);
}

TEST(InputPass, EmptyFileStillWritesItsLines) {
  RunFixture f;
  f.StartWithResults();
  WriteFile("empty.txt", "");
  durad::ReadInputFile(f.run, "empty.txt");
  // The row for progress marks is still opened and closed, which accounts for the second empty
  // line.
  EXPECT_EQ(f.Results(), Crlf({" Processing file: empty.txt", "", "", "  Number of lines: 0", "  Number of words: 0", ""}));
}

// The leading bytes FF W P C mark the format. The whole file is passed over, including its plain
// second line, and the run is told in the memo rather than by an exception.
TEST(InputPass, WordPerfectFilesAreSkipped) {
  RunFixture f;
  f.StartWithResults();
  WriteFile("wp.doc", "\xffWPC some words here\r\nMORE WORDS\r\n");
  durad::ReadInputFile(f.run, "wp.doc");
  EXPECT_EQ(f.window.memo, (std::vector<std::string>{"ERROR  File wp.doc is a Word Perfect File, skipping!", "   "}));
  EXPECT_EQ(f.run.totals.totalTokens, 0);
}

// Missing inputs are dropped earlier by checkinputfiles; a file that cannot be opened at this
// point throws instead of being skipped.
TEST(InputPass, UnreadableFileIsAnIoError) {
  RunFixture f;
  f.StartWithResults();
  EXPECT_THROW(durad::ReadInputFile(f.run, "missing.txt"), vp::IoError);
}

TEST(StopList, AStopListThatCannotBeUsedIsToldAndLeftOut) {
  RunFixture f;
  EXPECT_EQ(durad::StopListProblem("nothere.txt"), "File nothere.txt does not exist");
  std::filesystem::create_directory("folder.txt");
  EXPECT_EQ(durad::StopListProblem("folder.txt"), "File folder.txt is not a regular file");
  WriteFile("stop.txt", "the\n");
  EXPECT_EQ(durad::StopListProblem("stop.txt"), "");
  // The list's "the" is found as THE, the form in which words are stored.
  EXPECT_TRUE(durad::LoadRunStopList(f.run, "stop.txt"));
  EXPECT_TRUE(f.run.stopList.words.Contains("THE"));
  EXPECT_FALSE(durad::LoadRunStopList(f.run, "nothere.txt"));
  EXPECT_FALSE(f.run.stopList.words.Contains("THE"));  // the earlier list is gone with the choice
  EXPECT_EQ(f.window.messages, std::vector<std::string>{"File nothere.txt does not exist"});

  // A run asked for a stop list it cannot use goes on without it, and says it left something out.
  for (const char* stop : {"stop.txt", "nothere.txt"}) {
    RunFixture g;
    WriteFile("stop.txt", "the\n");
    WriteFile("t.txt", "the cat\n");
    g.request.settings.base1On = g.request.settings.base2On = g.request.settings.base3On = false;
    g.request.settings.useStopList = true;
    g.request.stopList = stop;
    g.request.inputs = {"t.txt"};
    g.request.resultsFile = "r_durad.txt";
    const durad::RunResult result = g.Profile();
    const bool usable = std::string(stop) == "stop.txt";
    EXPECT_TRUE(result.outcome.ok()) << stop;
    EXPECT_EQ(result.leftOut, !usable) << stop;
    // A usable list takes "the" out of the count and leaves 1 word of "the cat"; without it both
    // count.
    EXPECT_EQ(result.figures.totals.totalTokens, usable ? 1 : 2) << stop;
  }
}

// Each text counts in the slot of its number among the inputs; in batch mode,
// where the store holds one text at a time, every text counts in slot 1.
TEST(RunDriver, ATextCountsInItsOwnSlotButInBatchModeInTheFirst) {
  struct Case {
    bool batch;
    std::int32_t fileNumber;
    int slot;
  } cases[] = {{false, 2, 2}, {false, 5, 5}, {true, 5, 1}, {true, 2, 1}};
  for (const Case& c : cases) {
    RunFixture f;
    f.run.settings.batchFiles = c.batch;
    f.run.state.fileNumber = c.fileNumber;
    EXPECT_EQ(durad::CurrentSlot(f.run), c.slot) << c.batch << " " << c.fileNumber;
  }
}

// Counts that stopped at the largest a record holds are reported once a run.
TEST(RunDriver, SaturatedCountsAreReportedOnce) {
  RunFixture f;
  f.StartWithResults();
  const std::string warning = "WARNING Some counts passed 2147483647 and are given as 2147483647";
  // A call with the flag still off must not use up the single warning, or the real one would be
  // lost.
  durad::NoteSaturatedCounts(f.run);
  EXPECT_EQ(std::count(f.window.memo.begin(), f.window.memo.end(), warning), 0);
  f.run.words.countsSaturated = true;
  durad::NoteSaturatedCounts(f.run);
  durad::NoteSaturatedCounts(f.run);
  EXPECT_EQ(std::count(f.window.memo.begin(), f.window.memo.end(), warning), 1);
}

// A long line is marked in pieces cut between words, and reads as if marked whole.
TEST(MarkTexts, PiecesOfALongLineAreMarkedAsTheWholeLine) {
  RunFixture f;
  f.StartWithResults();
  std::string line = " \t";
  for (int i = 0; i < 30; ++i) {
    // The q words grow from 28 to 57 letters and so cross the 30-letter limit. Tags without blanks
    // around them, a hyphen, a lone # and runs of blanks are further places where a cut could
    // change the marking.
    line += "The cat sat <b>on</b>the mat, well-known " + std::string(static_cast<std::size_t>(28 + i), 'q') + " # ";
  }
  line += "  ";
  WriteFile("long.txt", "# a comment  " + line + "\n" + line + "\n\n");
  durad::ReadInputFile(f.run, "long.txt");
  const std::string header = testutil::Crlf({"", "Unmarked words are in Basewrd1.txt", "Words marked with <2> are in Basewrd2.txt",
                                             "Words marked with <3> are in Basewrd3.txt", "Words marked with <!> are not in any of the lists", ""});
  for (const bool ignoreAngle : {false, true}) {
    f.run.settings.ignoreAngle = ignoreAngle;
    // The comment line must come out unmarked and the empty line must be kept. The middle line is
    // marked in a single call, which is the reference for the pieces.
    const std::string whole = header + testutil::Crlf({"# a comment  " + line, durad::MarkLine(f.run.reportRun(), line), ""});
    // Tries sizes 1 to 34 one by one, past the 30-letter limit, and then 44, 54 and 64.
    for (std::size_t piece = 1; piece <= 64; piece += piece < 34 ? 1 : 10) {
      // From the second size on long.mrk already exists, so writing over it has to be allowed.
      f.run.settings.overwriteMarked = true;
      vp::ReplacementSet marked;
      durad::ReportRun report = f.run.reportRun();
      durad::MarkTexts(report, {"long.txt"}, [](const std::string&) { return true; }, marked, piece);
      // The marked text is put in place by the commit, so it has to come before the file is read
      // back.
      marked.CommitAll();
      EXPECT_EQ(testutil::ReadFile("long.mrk"), whole) << "pieces of " << piece << ", ignoreAngle " << ignoreAngle;
    }
  }
}
