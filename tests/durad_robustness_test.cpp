// durad-cli's contract (exit status, questions, messages) and bad input that
// must never crash, hang or leave scratch files behind.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <random>

#include "tests/support/testutil.h"

using testutil::ReadFile;
using testutil::RunIn;
using testutil::TempDir;
using testutil::WriteFile;

namespace {

// Comparing with an empty list, not just testing for one, makes a failure print the names of the
// files found.
void ExpectNoScratch(const TempDir& dir) {
  EXPECT_EQ(testutil::LeftBehind(dir.path()), std::vector<std::string>{});
}

// Switches off the three lists, so a test needs no BASEWRD files. It begins with the command word
// and so must come first in the arguments.
const std::vector<std::string> kNoLists = {"run", "--no-base1", "--no-base2", "--no-base3"};

// Takes args by value, so kNoLists stays as it is for the next call.
std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

}  // namespace

TEST(DuradCli, ExitStatusOfEachOutcome) {
  TempDir dir;
  WriteFile(dir / "t.txt", "words\n");
  ::mkdir((dir / "afolder").c_str(), 0755);
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;  // a part of standard error; "" when it must be empty
  } cases[] = {
      // No lists here and none named: the default lists, said once.
      {{"run", "--yes", "-o", "first", "t.txt"}, 0, "durad-cli: no lists in the current folder: profiling against lists 1 to 12 of the default lists in "},
      {With(kNoLists, {"t.txt"}), 1, "No save file selected, cannot run"},
      {With(kNoLists, {"-o", "out"}), 1, "No files selected for processing, cannot run"},
      {With(kNoLists, {"--yes", "-o", "out", "t.txt"}), 0, ""},
      {With(kNoLists, {"--yes", "-o", "out", "t.txt", "nosuch.txt"}), 3, "ERROR nosuch.txt not found\n"},
      {With(kNoLists, {"--yes", "-o", "out", "t.txt", "afolder"}), 3, "ERROR afolder is a folder, not a text\n"},
      {With(kNoLists, {"--yes", "-o", "./in", "t.txt", "in_durad.txt"}), 3, "ERROR in_durad.txt same as results file\n"},
      {{"run", "--bogus"}, 2, "unknown option --bogus"},
      {{"run", "--zero-basewords", "t.txt"}, 2, "--zero-basewords goes with --update-basewords"},
      {{"run", "--sort", "size", "t.txt"}, 2, "--sort needs alpha, freq, range or none"},
      {{"run", "-n", "123", "t.txt"}, 2, "--lists takes a number of one or two digits"},
      {{"frobnicate"}, 2, "unknown command frobnicate"},
      {{"headwords", "--from", "nosuch"}, 1, "nosuch.txtdoesn't exist!"},
  };
  WriteFile(dir / "in_durad.txt", "an input named like the results\n");
  for (const auto& c : cases) {
    const auto r = RunIn(dir.path(), DURAD_CLI, c.args);
    EXPECT_EQ(r.status, c.status) << c.args[0] << " " << (c.args.size() > 1 ? c.args[1] : "") << "\n" << r.err;
    if (c.err.empty()) {
      EXPECT_EQ(r.err, "");
    } else {
      EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    }
    ExpectNoScratch(dir);
  }
  const auto version = RunIn(dir.path(), DURAD_CLI, {"--version"});
  EXPECT_EQ(version.out, "durad-cli 1.32\n");
  EXPECT_EQ(RunIn(dir.path(), DURAD_CLI, {"run", "--help"}).status, 0);
}

TEST(DuradCli, QuestionsAreAnsweredByYesAndNo) {
  TempDir dir;
  WriteFile(dir / "t.txt", "words\n");
  WriteFile(dir / "out_durad.txt", "old");
  auto no = RunIn(dir.path(), DURAD_CLI, With(kNoLists, {"--no", "-o", "out", "t.txt"}));
  EXPECT_EQ(no.status, 1);
  // The question and the answer given to it both appear on standard error, even when no one was
  // asked at a terminal.
  EXPECT_EQ(no.err, "File out_durad.txt exists. Overwrite? [OK/Cancel] Cancel\n");
  EXPECT_EQ(ReadFile(dir / "out_durad.txt"), "old");
  // Without --yes and with no terminal the answer is Cancel too.
  EXPECT_EQ(RunIn(dir.path(), DURAD_CLI, With(kNoLists, {"-o", "out", "t.txt"})).status, 1);
  auto yes = RunIn(dir.path(), DURAD_CLI, With(kNoLists, {"--yes", "-o", "out", "t.txt"}));
  EXPECT_EQ(yes.status, 0);
  EXPECT_NE(ReadFile(dir / "out_durad.txt"), "old");
  // The progress memo reaches standard output line by line.
  EXPECT_EQ(yes.out.rfind(" Processing file: t.txt\n \n", 0), 0u) << yes.out;
  EXPECT_NE(yes.out.find("\n ...Finished\n"), std::string::npos);
}

TEST(DuradCli, MisnamedListIsRenamedWhenTheAnswerIsOk) {
  TempDir dir;
  WriteFile(dir / "t.txt", "words\n");
  WriteFile(dir / "BASEWRD1.txt", "WORDS\r\n");
  WriteFile(dir / "BASEWRD2.txt", "X\r\n");
  WriteFile(dir / "BASEWRD3.old", "Y\r\n");
  // All three lists are on and only BASEWRD3.old stands where BASEWRD3.txt is needed, so the run
  // can finish only if the file is renamed.
  auto r = RunIn(dir.path(), DURAD_CLI, {"run", "--yes", "-o", "out", "t.txt"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "The file BASEWRD3.txt\nseems to be called: BASEWRD3.old\nWould you like me to fix this? [OK/Cancel] OK\n");
  EXPECT_TRUE(testutil::FileExists(dir / "BASEWRD3.txt"));
}

TEST(DuradCli, MarkedTextsAreNotMarkedIntoThemselvesAndAskBeforeOverwriting) {
  TempDir dir;
  WriteFile(dir / "t.txt", "words\n");
  WriteFile(dir / "t.mrk", "old mark");
  WriteFile(dir / "u.mrk", "an old marked text\n");
  // u.mrk is its own marked name, so marking it would overwrite the input. out_durad.txt does not
  // exist yet, so the one question asked is about t.mrk.
  auto r = RunIn(dir.path(), DURAD_CLI, With(kNoLists, {"--no", "--mark-texts", "-o", "out", "t.txt", "u.mrk"}));
  EXPECT_EQ(r.status, 3) << r.err;  // ran to its end, two marked texts left out
  EXPECT_EQ(r.err, "File t.mrk exists. Overwrite? [OK/Cancel] Cancel\nERROR File u.mrk is a marked text, skipping\n");
  EXPECT_EQ(ReadFile(dir / "t.mrk"), "old mark");
  EXPECT_EQ(ReadFile(dir / "u.mrk"), "an old marked text\n");
  // The skipped text is also noted in the results file, not only on standard error.
  EXPECT_NE(ReadFile(dir / "out_durad.txt").find("ERROR File u.mrk is a marked text, skipping\r\n"), std::string::npos);
  // The new results name avoids a question about out_durad.txt. With --no still given, t.mrk can
  // be replaced only because --overwrite-marked does away with the question.
  auto over = RunIn(dir.path(), DURAD_CLI, With(kNoLists, {"--no", "--mark-texts", "--overwrite-marked", "-o", "again", "t.txt"}));
  EXPECT_EQ(over.status, 0);
  EXPECT_EQ(over.err, "");
  EXPECT_NE(ReadFile(dir / "t.mrk"), "old mark");
}

TEST(DuradCli, StopListThatDoesNotExistLeavesTheStopListOff) {
  TempDir dir;
  WriteFile(dir / "t.txt", "the words\n");
  auto r = RunIn(dir.path(), DURAD_CLI, With(kNoLists, {"--stop-list", "nope.txt", "-o", "out", "t.txt"}));
  EXPECT_EQ(r.status, 3);  // ran without its stop list
  EXPECT_EQ(r.err, "File nope.txt does not exist\n");
  // Both words are counted, so a missing stop list takes nothing out.
  EXPECT_NE(ReadFile(dir / "out_durad.txt").find("Total                         2"), std::string::npos);
}

TEST(DuradCli, ListToolsFromTheCommandLine) {
  TempDir dir;
  // A line that starts with a tab belongs to the headword above it, so this list holds two
  // families: ABLE with ABILITY, and CAT alone.
  WriteFile(dir / "BASEWRD1.txt", "ABLE 0\r\n\tABILITY 2\r\nCAT 3\r\n");
  auto h = RunIn(dir.path(), DURAD_CLI, {"headwords"});
  EXPECT_EQ(h.status, 0);
  // Only the lines without a tab are written, and without their counts.
  EXPECT_EQ(ReadFile(dir / "headwords.txt"), "ABLE\r\nCAT\r\n");
  EXPECT_EQ(h.out, " Wrote 2 Headwords to file " + dir.path() + "/headwords.txt\n \n");
  // A destination may be a path from the root, beside a lists folder given apart.
  TempDir other;
  // Runs in another directory, so the list can be found only through --list-dir. The name hw3 has
  // no extension and gets .txt.
  auto abs = RunIn(other.path(), DURAD_CLI, {"headwords", "--list-dir", dir.path(), "--to", other / "hw3"});
  EXPECT_EQ(abs.status, 0) << abs.err;
  EXPECT_EQ(ReadFile(other / "hw3.txt"), "ABLE\r\nCAT\r\n");
  // --no is a dry run; bad counts and two comparisons are usage errors.
  auto dry = RunIn(dir.path(), DURAD_CLI, {"move", "--no", "--greater", "--count", "2", "--family-totals"});
  EXPECT_EQ(dry.status, 0);
  EXPECT_EQ(ReadFile(dir / "BASEWRD1.txt"), "ABLE 0\r\n\tABILITY 2\r\nCAT 3\r\n");
  EXPECT_FALSE(testutil::FileExists(dir / "basewrd4.txt"));
  EXPECT_NE(dry.out.find("Move 1 of 2 families from BASEWRD1.txt to basewrd4.txt?"), std::string::npos) << dry.out;
  // The first element is spelled out as a vector because the compiler takes the type of the whole
  // list from it. The count 12345678901 is a number but exceeds a 32-bit integer, whose largest
  // value is 2147483647.
  for (const std::vector<std::string>& bad : {std::vector<std::string>{"move", "--count", "x"},
                                              {"move", "--count", "12345678901"},
                                              {"move", "--greater", "--less"}}) {
    EXPECT_EQ(RunIn(dir.path(), DURAD_CLI, bad).status, 2) << bad.back();
  }
  // The dry run's arguments with --yes in place of --no, so the move it announced now takes place.
  auto m = RunIn(dir.path(), DURAD_CLI, {"move", "--yes", "--greater", "--count", "2", "--family-totals"});
  EXPECT_EQ(m.status, 0);
  EXPECT_EQ(ReadFile(dir / "basewrd4.txt"), "CAT 3\r\n");
  EXPECT_EQ(ReadFile(dir / "BASEWRD1.txt"), "ABLE 0\r\n\tABILITY 2\r\n");
  // The source is BASEWRD1 unless told otherwise, so this asks to move a list into itself. It must
  // be refused with the list left whole.
  auto same = RunIn(dir.path(), DURAD_CLI, {"move", "--to", "BASEWRD1"});
  EXPECT_EQ(same.status, 1);
  EXPECT_EQ(ReadFile(dir / "BASEWRD1.txt"), "ABLE 0\r\n\tABILITY 2\r\n");
}

TEST(DuradRobustness, UnreadableInputEndsTheRunWithTheSystemsMessage) {
  TempDir dir;
  WriteFile(dir / "t.txt", "words\n");
  WriteFile(dir / "locked.txt", "secret\n");
  ::chmod((dir / "locked.txt").c_str(), 0);
  // root reads anything: a file whose reading fails stands in for an unreadable one
  const std::string bad = ::geteuid() == 0 ? "/proc/self/mem" : "locked.txt";
  WriteFile(dir / "out_durad.txt", "earlier results");
  // The readable text comes first, so the run is already under way when the second one fails.
  // --yes allows the old results to be replaced, and still they must survive.
  auto r = RunIn(dir.path(), DURAD_CLI, With(kNoLists, {"--yes", "-o", "out", "t.txt", bad}));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(bad), std::string::npos) << r.err;
  EXPECT_EQ(ReadFile(dir / "out_durad.txt"), "earlier results");  // a failed run keeps the earlier results
  ExpectNoScratch(dir);
}

// Binary data, NUL bytes, very long lines and a class file of garbage.
TEST(DuradRobustness, HostileInputIsCountedWithoutFault) {
  TempDir dir;
  std::mt19937 rng(42);
  std::string binary(2 << 20, '\0');
  for (char& c : binary) c = static_cast<char>(rng());
  WriteFile(dir / "binary.bin", binary);
  WriteFile(dir / "nuls.txt", std::string("AB\0CD\0\0EF\n", 10));
  std::string longLine(6 << 20, 'Q');
  for (std::size_t i = 0; i < longLine.size(); i += 97) longLine[i] = ' ';
  WriteFile(dir / "long.txt", longLine);
  std::string garbage(4096, '\0');
  for (char& c : garbage) c = static_cast<char>(rng());
  WriteFile(dir / "durad.txt", garbage + "\n$\n-\n0x\n \n");
  WriteFile(dir / "BASEWRD1.txt", binary.substr(0, 100000));
  // One entry a reader can take, among lines it cannot: a list of none of them reads as nothing.
  WriteFile(dir / "BASEWRD2.txt", std::string(100000, '\t') + "\n" + std::string(70000, 'W') + " 99999999999999\nCAT\n");
  WriteFile(dir / "BASEWRD3.txt", "");
  const std::vector<std::string> args = {"run", "--update-basewords", "--mark-texts", "--sort", "freq", "-o", "out",
                                         "binary.bin", "nuls.txt", "long.txt"};
  // A class file none of whose lines sets a class reads as nothing: refused before any text.
  const auto refused = RunIn(dir.path(), DURAD_CLI, args);
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("durad.txt reads as nothing"), std::string::npos) << refused.err;
  ExpectNoScratch(dir);
  WriteFile(dir / "durad.txt", garbage + "\nA 2\n$\n-\n0x\n \n");  // one line of sense among the garbage
  auto r = RunIn(dir.path(), DURAD_CLI, args);
  EXPECT_EQ(r.status, 3) << r.err;  // list lines were skipped
  EXPECT_NE(ReadFile(dir / "out_durad.txt").find(" ...Finished"), std::string::npos);
  ExpectNoScratch(dir);
}

// In batch mode each pass marks its own text against its own words, and asks
// nothing about the marked texts the run writes; inputs whose outputs would
// share a name are refused before anything is read.
TEST(DuradCli, BatchMarkingAndCollidingOutputs) {
  TempDir dir;
  WriteFile(dir / "BASEWRD1.txt", "CAT\nDOG\n");
  WriteFile(dir / "BASEWRD2.txt", "SAT\n");
  WriteFile(dir / "BASEWRD3.txt", "RAN\n");
  WriteFile(dir / "x.txt", "The cat sat\n");
  WriteFile(dir / "y.txt", "A dog ran\n");
  const auto r = RunIn(dir.path(), DURAD_CLI, {"run", "--batch", "--mark-texts", "x.txt", "y.txt"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err.find("Overwrite"), std::string::npos) << r.err;
  const std::string header = "\r\nUnmarked words are in Basewrd1.txt\r\nWords marked with <2> are in Basewrd2.txt\r\n"
                             "Words marked with <3> are in Basewrd3.txt\r\nWords marked with <!> are not in any of the lists\r\n\r\n";
  // THE is in no list and gets {!}, CAT is in list 1 and gets no mark, SAT is in list 2. In the
  // second text DOG is in list 1 and RAN in list 3.
  EXPECT_EQ(ReadFile(dir / "x.mrk"), header + "{!}THE CAT {2}SAT\r\n");
  EXPECT_EQ(ReadFile(dir / "y.mrk"), header + "{!}A DOG {3}RAN\r\n");

  WriteFile(dir / "x.md", "Other words\n");
  // The first command clashes over x_durad.txt, since batch mode names results after each text.
  // The second has a single results file and clashes over x.mrk instead.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"run", "--batch", "x.txt", "y.txt", "x.md"},
                                               {"run", "-o", "p", "--mark-texts", "x.txt", "x.md"}}) {
    const auto clash = RunIn(dir.path(), DURAD_CLI, args);
    EXPECT_EQ(clash.status, 1);
    EXPECT_NE(clash.err.find("x.txt and x.md would both write x"), std::string::npos) << clash.err;
    EXPECT_FALSE(testutil::FileExists(dir / "p_durad.txt"));
  }
  // The results of the first run must still be there, without the words of x.md.
  EXPECT_EQ(ReadFile(dir / "x_durad.txt").find("Other"), std::string::npos);
}

namespace {

// Runs durad-cli in `dir` as a user the folder's permissions bind: root writes
// in any folder, so as root it runs as nobody (the folder then open to all).
testutil::CommandResult RunBoundByPermissions(const TempDir& dir, const std::vector<std::string>& args) {
  if (::geteuid() != 0) return RunIn(dir.path(), DURAD_CLI, args);
  ::chmod(dir.path().c_str(), 0777);
  std::vector<std::string> command = {"--reuid=65534", "--regid=65534", "--clear-groups", DURAD_CLI};
  command.insert(command.end(), args.begin(), args.end());
  return RunIn(dir.path(), "/usr/bin/setpriv", command);
}

}  // namespace

// Usage errors of -o in batch mode and of a learners' level beyond the lists:
// exit 2, said before anything is read or written.
TEST(DuradCli, BatchFolderAndLearnersLevelUsageErrors) {
  TempDir dir;
  WriteFile(dir / "t.txt", "words\n");
  WriteFile(dir / "afile", "not a folder\n");
  struct Case {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"run", "--batch", "-o", "out", "t.txt"}, "with --batch, -o names the folder the results go into, each named after its text: -o out/ (out is not a folder)"},
      {{"run", "--batch", "-o", "afile", "t.txt"}, "-o afile/ (afile is not a folder)"},
      {{"run", "-o", "out/", "t.txt"}, "-o out/ names a folder: a run without --batch writes one results file"},
      {{"run", "--known", "4", "-n", "3", "-o", "p", "t.txt"}, "--known 4 is beyond the lists in use: there are 3 (-n 3), so --known 1 to 3"},
      {{"run", "--known", "13", "-n", "12", "-o", "p", "t.txt"}, "there are 12 (-n 12), so --known 1 to 12"},
      {{"run", "--known", "5", "-n", "3", "--batch", "t.txt"}, "there are 3 (-n 3)"},
      {With(kNoLists, {"--known", "1", "-o", "p", "t.txt"}), "--known 1 needs lists, and this run has none in use"},
  };
  for (const auto& c : cases) {
    const auto r = RunIn(dir.path(), DURAD_CLI, c.args);
    EXPECT_EQ(r.status, 2) << c.err;
    EXPECT_EQ(r.err.rfind("durad-cli: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(testutil::ListDir(dir.path()), (std::vector<std::string>{"afile", "t.txt"}));
  }
  // At the limit each is no error.
  WriteFile(dir / "BASEWRD1.txt", "WORDS\n");
  WriteFile(dir / "BASEWRD2.txt", "X\n");
  WriteFile(dir / "BASEWRD3.txt", "Y\n");
  EXPECT_EQ(RunIn(dir.path(), DURAD_CLI, {"run", "--known", "3", "-o", "p", "t.txt"}).status, 0);
  EXPECT_EQ(RunIn(dir.path(), DURAD_CLI, {"run", "--batch", "-o", "afolder/", "t.txt"}).status, 0);
  EXPECT_TRUE(testutil::FileExists(dir / "afolder/t_durad.txt"));
}

// The console shows each error once: a message told on standard error is not
// told again by the ERROR line that records it in the log (which keeps its
// own words), and no other ERROR line is lost.
TEST(DuradCli, OneMessagePerErrorOnTheConsole) {
  TempDir dir;
  WriteFile(dir / "t.txt", "words\n");
  ::mkdir((dir / "a").c_str(), 0755);
  ::mkdir((dir / "b").c_str(), 0755);
  WriteFile(dir / "a/x.txt", "words\n");
  WriteFile(dir / "b/x.txt", "words\n");
  WriteFile(dir / "BASEWRD1.txt", "WORDS\n");
  WriteFile(dir / "BASEWRD2.txt", "X\n");
  WriteFile(dir / "BASEWRD3.txt", "Y\n");
  struct Case {
    std::vector<std::string> args;
    std::string err;     // all of standard error
    std::string logged;  // a line of standard output, the log's
  } cases[] = {
      {{"run", "--yes", "-o", "c", "nosuch.txt"},
       "ERROR nosuch.txt not found\nNo files selected for processing, cannot run\n",
       "ERROR No File\ts selected for processing cannot run\n"},
      {With(kNoLists, {"-o", "c"}), "No files selected for processing, cannot run\n",
       "ERROR No Files selected for processing cannot run\n"},
      // The refusal names the option that mends it.
      {With(kNoLists, {"t.txt"}),
       "No save file selected, cannot run\ndurad-cli: say where the results go with -o FILE, for example -o t (writes "
       "t_durad.txt)\n",
       "ERROR Save File not set, cannot run\n"},
      {With(kNoLists, {"--batch", "-o", "out/", "a/x.txt", "b/x.txt"}),
       "a/x.txt and b/x.txt would both write out/x_durad.txt, cannot run\n",
       "ERROR a/x.txt and b/x.txt would both write out/x_durad.txt, cannot run\n"},
      // A message with no ERROR line of its own leaves the next ERROR line on standard error.
      {With(kNoLists, {"--stop-list", "nope.txt", "-o", "c", "nosuch.txt"}),
       "File nope.txt does not exist\nERROR nosuch.txt not found\nNo files selected for processing, cannot run\n", ""},
  };
  for (const auto& c : cases) {
    const auto r = RunIn(dir.path(), DURAD_CLI, c.args);
    EXPECT_EQ(r.status, 1) << c.err;
    EXPECT_EQ(r.err, c.err);
    EXPECT_NE(r.out.find(c.logged), std::string::npos) << r.out;
  }
}

// --batch -o DIR/ writes every result (and report) into DIR under the name
// it has beside its text; nothing is written beside the texts, which may lie
// in a folder the user cannot write.
TEST(DuradCli, BatchResultsGoIntoTheFolderGiven) {
  TempDir dir;
  ::mkdir((dir / "in").c_str(), 0755);
  for (const char* name : {"in/x.txt", "in/y.txt", "in/my.story.txt"}) WriteFile(dir / name, "the words of a text\n");
  ::chmod((dir / "in").c_str(), 0555);
  const auto r = RunBoundByPermissions(dir, With(kNoLists, {"--batch", "--html", "--csv", "-o", "out/", "in/x.txt",
                                                            "in/y.txt", "in/my.story.txt"}));
  ::chmod((dir / "in").c_str(), 0755);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(testutil::ListDir(dir / "in"), (std::vector<std::string>{"my.story.txt", "x.txt", "y.txt"}));
  std::vector<std::string> expected;
  for (const char* stem : {"my_durad.story_durad", "x_durad", "y_durad"}) {
    for (const char* suffix : {".csv", ".html", ".txt", "_texts.csv"}) expected.push_back(std::string(stem) + suffix);
  }
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(testutil::ListDir(dir / "out"), expected);
  EXPECT_NE(ReadFile(dir / "out/y_durad.txt").find("Processing file: in/y.txt\r\n"), std::string::npos);
  // An existing folder may be named without its '/'; without -o the results lie beside each text.
  EXPECT_EQ(RunIn(dir.path(), DURAD_CLI, With(kNoLists, {"--batch", "-o", "out", "in/x.txt"})).status, 0);
  EXPECT_EQ(RunIn(dir.path(), DURAD_CLI, With(kNoLists, {"--batch", "in/x.txt"})).status, 0);
  EXPECT_TRUE(testutil::FileExists(dir / "in/x_durad.txt"));
  ExpectNoScratch(dir);
}

// A batch run whose results cannot be written where they go stops before it
// reads a text, naming the folder, and says which -o DIR/ puts them elsewhere.
TEST(DuradCli, BatchRunIntoAFolderItCannotWriteStopsBeforeReading) {
  TempDir dir;
  ::mkdir((dir / "in").c_str(), 0755);
  ::mkdir((dir / "shut").c_str(), 0755);
  WriteFile(dir / "in/x.txt", "the words of a text\n");
  ::chmod((dir / "in").c_str(), 0555);
  ::chmod((dir / "shut").c_str(), 0555);
  struct Case {
    std::vector<std::string> options;
    std::string err;
  } cases[] = {
      {{}, "Cannot write in/x_durad.txt: the folder in/ is not writable, cannot run\n"
           "durad-cli: batch results go beside each text; put them into a folder you can write with -o DIR/, "
           "for example -o results/\n"},
      {{"-o", "shut/"}, "Cannot write shut/x_durad.txt: the folder shut/ is not writable, cannot run\n"
                        "durad-cli: batch results go into shut/; put them into a folder you can write with -o DIR/, "
                        "for example -o results/\n"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = With(kNoLists, {"--batch"});
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back("in/x.txt");
    const auto r = RunBoundByPermissions(dir, args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out.find("Processing file"), std::string::npos) << r.out;
  }
  ::chmod((dir / "in").c_str(), 0755);
  ::chmod((dir / "shut").c_str(), 0755);
  EXPECT_EQ(testutil::ListDir(dir / "in"), std::vector<std::string>{"x.txt"});
  EXPECT_EQ(testutil::ListDir(dir / "shut"), std::vector<std::string>{});
}

// A mistyped option is told in two lines, the problem and where the options
// are, so that it stays in sight; the whole usage is one --help away.
TEST(DuradCli, AMistypedOptionStaysInSight) {
  TempDir dir;
  const struct {
    const char* program;
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {DURAD_CLI, {"run", "--lerners", "2", "t.txt"},
       "durad-cli: unknown option --lerners\nTry 'durad-cli --help' for the options, or 'man durad-cli'.\n"},
      {WORDS_CLI, {"--bogus", "t.txt"},
       "words-cli: unknown option --bogus\nTry 'words-cli --help' for the options, or 'man words-cli'.\n"},
  };
  for (const auto& c : cases) {
    const auto r = RunIn(dir.path(), c.program, c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, c.err);
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
}
