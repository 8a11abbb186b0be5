/*
 * Tests word counting at two levels: the command-line program, run in a temporary directory and
 * judged by exit status, error text and results files, and the library classes called directly.
 * Library text runs from WordStream, which hands out upper-cased words, to CountTable and
 * WordTypes, which count and order them, and on to FrequencyOrder; ProcessFiles drives a whole run
 * through a RunView, here a recording fake. Tests share no state, but steps within one test often
 * build on files or objects left by earlier steps, so their order matters.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

#include "words/counting.h"
#include "words/wordtypes.h"
#include "words/wordstream.h"
#include "tests/support/testutil.h"

using testutil::ReadFile;
using testutil::RunIn;
using testutil::TempDir;
using testutil::WriteFile;
using V = std::vector<std::string>;

namespace {

// One golden run. The produced name is relative to the temporary directory, the expected name to
// the fixture's golden folder. Status stays 0 unless set, so the tables below can leave it out.
struct WordsCase {
  std::vector<std::string> args;
  std::string produced, expected;
  int status = 0;
};

// Runs the program inside a fresh copy of the fixture, so relative names in the arguments resolve
// there and results of one case can't reach the next. Both checks are non-fatal: a wrong status
// prints the program's error text and the files are still compared.
void RunWords(const std::string& fixture, const WordsCase& c) {
  TempDir dir;
  testutil::CopyFixture(fixture, dir);
  const auto r = RunIn(dir.path(), WORDS_CLI, c.args);
  EXPECT_EQ(r.status, c.status) << r.err;
  EXPECT_EQ(ReadFile(dir / c.produced), testutil::Golden(fixture + "/" + c.expected)) << c.expected;
}

// A scripted words window.
class FakeView : public words::RunView {
 public:
  int ProgressLineCount() const override { return static_cast<int>(memo.size()); }
  void ClearProgress() override { memo.clear(); }
  void AddProgressLine(const std::string& text) override { memo.push_back(text); }
  void SetStatusText(const std::string& text) override { status.push_back(text); }
  void ShowResultsName(const std::string& text) override { shown = text; }
  // Answers yes to every question and records it. A run that returns false against this view was
  // therefore refused by the run itself, not by the answer.
  bool Ask(const std::string& message, words::Buttons) override {
    asked.push_back(message);
    return true;
  }
  bool Alphabetically() const override { return alpha; }
  bool ByFrequency() const override { return byFreq; }
  bool CsvFormat() const override { return csv; }
  std::size_t HeapInUse() const override { return 4242; }

  V memo, status, asked;
  std::string shown;
  // These defaults stand for a text report in frequency order only; a test changes just the flags
  // it needs.
  bool alpha = false, byFreq = true, csv = false;
};

}  // namespace

TEST(WordsGolden, ResultsFilesByteForByte) {
  // The name after -o is a choice, not the final name: story.txt yields story_result.txt, or
  // story_result.csv with --csv. The none.txt row names no input at all and still expects status 0
  // and a results file.
  const WordsCase cases[] = {
      {{"-o", "story.txt", "--alpha", "story.txt"}, "story_result.txt", "expected_story_result.txt"},
      {{"-o", "story.txt", "--alpha", "--csv", "story.txt"}, "story_result.csv", "expected_story_result.csv"},
      {{"-o", "two.txt", "--no-freq", "story.txt", "other.txt"}, "two_result.txt", "expected_two_result.txt"},
      {{"-o", "none.txt", "--alpha"}, "none_result.txt", "expected_none_result.txt"},
      {{"-o", "long.txt", "--alpha", "long.txt"}, "long_result.txt", "expected_long_result.txt"},
      {{"-o", "accents.txt", "--alpha", "accents.txt"}, "accents_result.txt", "expected_accents_result.txt"},
      {{"-o", "ctl.txt", "--alpha", "ctl.txt"}, "ctl_result.txt", "expected_ctl_result.txt"},
      {{"-o", "twice.txt", "story.txt", "story.txt"}, "twice_result.txt", "expected_twice_result.txt"},
  };
  for (const auto& c : cases) RunWords("words", c);
  RunWords("words_comma", {{"-o", "c.txt", "--alpha", "--no-freq", "--csv", "t.txt"}, "c_result.csv", "expected_c_result.csv"});
}

TEST(WordsCli, FailurePathsAndQuestions) {
  TempDir dir;
  WriteFile(dir / "a.txt", "some words\n");
  auto missing = RunIn(dir.path(), WORDS_CLI, {"-o", "m.txt", "a.txt", "nothere.txt"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "file nothere.txt doesn't seem to exist, can't continue!\n");
  EXPECT_NE(missing.out.find("Couldn't find nothere.txt!\n"), std::string::npos);
  EXPECT_FALSE(testutil::FileExists(dir / "m_result.txt"));  // whole or nothing
  // The earlier results must outlive a failing run even though --yes permits overwriting. The
  // directory listing then shows that the failed runs left no extra file behind.
  WriteFile(dir / "m_result.txt", "earlier results");
  EXPECT_EQ(RunIn(dir.path(), WORDS_CLI, {"--yes", "-o", "m.txt", "a.txt", "nothere.txt"}).status, 1);
  EXPECT_EQ(ReadFile(dir / "m_result.txt"), "earlier results");
  EXPECT_EQ(testutil::ListDir(dir.path()), (std::vector<std::string>{"a.txt", "m_result.txt"}));

  auto nosave = RunIn(dir.path(), WORDS_CLI, {"a.txt"});
  EXPECT_EQ(nosave.status, 1);
  // The window's message, then the option that mends it on a command line.
  EXPECT_EQ(nosave.err,
            "No Save file selected, use the save option to select a file\n"
            "words-cli: say where the results go with -o FILE, for example -o a (writes a.txt)\n");

  auto same = RunIn(dir.path(), WORDS_CLI, {"--yes", "-o", "a_result.txt", "a_result.txt"});
  EXPECT_EQ(same.status, 1);
  // The file has to exist with known content, so that reading it back shows the run was refused
  // before anything was written over it.
  WriteFile(dir / "b_result.txt", "keep");
  auto self = RunIn(dir.path(), WORDS_CLI, {"--yes", "-o", "b_result.txt", "b_result.txt"});
  EXPECT_EQ(self.status, 1);
  EXPECT_NE(self.err.find("Results file b_result.txt is also an input file, cannot run"), std::string::npos);
  EXPECT_EQ(ReadFile(dir / "b_result.txt"), "keep");

  // Relies on m_result.txt still being there from above, as that is what raises the question. With
  // --no the program answers Cancel itself, echoes question and answer to the error stream, and
  // exits with 1.
  auto cancel = RunIn(dir.path(), WORDS_CLI, {"--no", "-o", "m.txt", "a.txt"});
  EXPECT_EQ(cancel.status, 1);
  EXPECT_EQ(cancel.err, "File m_result.txt exists. Overwrite? [OK/Cancel] Cancel\n");

  // Past 64 texts: every one is counted.
  std::vector<std::string> many = {"-o", "many.txt"};
  // a.txt holds two words, so 65 readings give 130 tokens. Had counting stopped at 64 files, the
  // total would be 128.
  for (int i = 0; i < 65; ++i) many.push_back("a.txt");
  EXPECT_EQ(RunIn(dir.path(), WORDS_CLI, many).status, 0);
  EXPECT_NE(ReadFile(dir / "many_result.txt").find("Total tokens:          130\r\n"), std::string::npos);
  // An unknown option exits with 2, distinct from the 1 of a run that was refused or cancelled.
  EXPECT_EQ(RunIn(dir.path(), WORDS_CLI, {"--frobnicate"}).status, 2);
}

TEST(WordsRun, ProgressStatusAndResultsName) {
  TempDir dir;
  // Must come before the writes below: a.txt is written by its bare name and has to land in the
  // temporary directory.
  testutil::InDir in(dir.path());
  std::string text;
  for (int i = 0; i < 1000; ++i) text += "w ";
  WriteFile("a.txt", text);
  words::WordsState state;
  state.StartDirectory = dir.path() + "/";
  state.ChosenFiles = {"a.txt"};
  state.ResultsFileName = "r_result.txt";
  FakeView view;
  view.csv = true;
  // Leftover lines of an earlier run. They must be gone afterwards, or the line count and every
  // index checked below would be off by two.
  view.memo = {"old", "old"};
  ASSERT_TRUE(words::ProcessFiles(state, view));
  // The run rewrites the name held in the state, not just the one shown: with CSV chosen,
  // r_result.txt becomes r_result.csv.
  EXPECT_EQ(state.ResultsFileName, "r_result.csv");
  EXPECT_EQ(view.shown, "r_result.csv");
  EXPECT_EQ(view.status, (V{"Counting Words ...", "Words Counted: 1000"}));
  // Thirteen lines in all. Index 0 holds the start time, so only its prefix is compared; 1 to 8
  // are compared as a block, 9 and 10 singly, and the last two count only towards the total.
  ASSERT_EQ(view.memo.size(), 3u + 6 + 1 + 3);
  EXPECT_EQ(view.memo[0].rfind("Start Time ", 0), 0u);
  EXPECT_EQ(V(view.memo.begin() + 1, view.memo.begin() + 9),
            (V{"Memory in use: 4242", "Starting to count words", "... count finished!", "Number of unique words: 1",
               "Memory in use: 4242", " ", "Writing results file ...", ""}));
  EXPECT_EQ(view.memo[9], " ... in frequency order ...");
  EXPECT_EQ(view.memo[10], "... Finished");

  FakeView fresh;
  words::WordsState unsaved;
  fresh.memo = {"a", "b"};
  EXPECT_FALSE(words::ProcessFiles(unsaved, fresh));
  // A refused run still replaces the old progress lines, leaving two blank ones.
  EXPECT_EQ(fresh.memo, (V{" ", " "}));
  EXPECT_EQ(fresh.asked, V{"No Save file selected, use the save option to select a file"});

  // Copied after the successful run, so the results name is already set and the empty input name
  // is the only reason left to refuse.
  words::WordsState blank = state;
  blank.ChosenFiles = {""};
  FakeView v3;
  EXPECT_FALSE(words::ProcessFiles(blank, v3));
  EXPECT_EQ(v3.asked, V{"No file selected, use the open option to select a file"});
}

TEST(WordsRun, SaveNamesAndTimes) {
  // Each dot in the file name gets _result before it, so my.story.txt becomes
  // my_result.story_result.txt, while a dot in a directory name is left alone. An existing _result
  // is not doubled, the extension follows the format flag, and a name without a dot only gains
  // .txt.
  struct Case {
    std::string chosen;
    bool csv;
    std::string name;
  } cases[] = {{"story.txt", false, "story_result.txt"},
               {"my.story.txt", false, "my_result.story_result.txt"},
               {"out.txt", true, "out_result.csv"},
               {"x_result.csv", false, "x_result.txt"},
               {"noext", false, "noext.txt"},
               {"d.d/f.txt", false, "d.d/f_result.txt"}};
  for (const auto& c : cases) EXPECT_EQ(words::ResultsNameFromChoice(c.chosen, c.csv), c.name) << c.chosen;
  using std::chrono::milliseconds;
  // 3723004 ms is 3600000 + 120000 + 3000 + 4, that is 1 h, 2 min, 3 s and 4 ms. The second value
  // is 25 hours and 5 ms; the hours wrap at 24, leaving 01. The trailing space is part of the
  // text.
  EXPECT_EQ(words::ElapsedText(milliseconds(3723004)), "01:02:03:004 ");
  EXPECT_EQ(words::ElapsedText(milliseconds(90000000 + 5)), "01:00:00:005 ");  // past whole days
}

TEST(WordTypes, AlphabeticalAndFrequencyOrders) {
  words::WordTypes types;
  // Eleven words of eight types, out of order. AB and ABC check that a prefix sorts before the
  // longer word, B and Z that repeats add to one type.
  const V input = {"M", "B", "Z", "A", "C", "B", "Z", "Z", "Y", "ABC", "AB"};
  for (const auto& w : input) types.Insert(w);
  V alpha;
  types.Walk([&](const words::WordType& n) { alpha.push_back(std::string(n.key()) + std::to_string(n.count)); });
  EXPECT_EQ(alpha, (V{"A1", "AB1", "ABC1", "B2", "C1", "M1", "Y1", "Z3"}));
  EXPECT_EQ(types.TotalTypes(), 8);
  words::FrequencyOrder freq;
  freq.Build(types);
  V order;
  freq.Walk([&](const words::WordType& n, std::int32_t f) { order.push_back(std::string(n.key()) + std::to_string(f)); });
  // Higher counts come first, and types with equal counts keep alphabetical order, as the six with
  // count 1 show.
  EXPECT_EQ(order, (V{"Z3", "B2", "A1", "AB1", "ABC1", "C1", "M1", "Y1"}));
}

// Counts from several reading threads, with words shared between them, merge
// into one gapless word order; counting after a walk joins the settled counts.
TEST(WordTypes, TablesOfSeveralThreadsMergeIntoOneOrder) {
  words::WordTypes types;
  std::map<std::string, int> expected;
  for (int t = 0; t < 5; ++t) {
    words::CountTable table;
    // Table t receives word i when i + 1 is divisible by t + 1. So 000059 is in all five tables
    // and must total 5, while 000000 is in the first alone. The tables are filled one after
    // another here, without real threads.
    for (int i = t; i < 20000; i += 1 + t) {
      char w[12];  // room for any int, so the compiler sees no truncation
      // Padding to six digits makes text order equal number order, and the ordered map then gives
      // the expected sequence directly.
      std::snprintf(w, sizeof w, "%06d", i);
      table.Add(w, words::CountTable::HashOf(w), 1);
      ++expected[w];
    }
    types.Add(std::move(table));
  }
  V seen;
  types.Walk([&](const words::WordType& n) { seen.push_back(std::string(n.key()) + ":" + std::to_string(n.count)); });
  V want;
  for (const auto& [w, c] : expected) want.push_back(w + ":" + std::to_string(c));
  EXPECT_EQ(seen, want);
  // One word already settled by the walk and one new to it: 000000 must rise from 1 to 2, and ZZ
  // must appear after all the digits, making 20001 types.
  types.Insert("000000");
  types.Insert("ZZ");
  ++expected["000000"];
  ++expected["ZZ"];
  seen.clear();
  types.Walk([&](const words::WordType& n) { seen.push_back(std::string(n.key()) + ":" + std::to_string(n.count)); });
  want.clear();
  for (const auto& [w, c] : expected) want.push_back(w + ":" + std::to_string(c));
  EXPECT_EQ(seen, want);
  EXPECT_EQ(types.TotalTypes(), static_cast<std::int32_t>(expected.size()));
}

// Peak memory of a child process that counts a large text: the text is
// streamed, so neither its size nor one huge line costs memory. Each reading
// thread holds chunks of its own, so the thread count is fixed.
TEST(WordsLarge, HugeLinesAndFilesCountInBoundedMemory) {
  TempDir dir;
  {
    // These buffers are freed at the end of the block, before the fork. On Linux a child's
    // reported peak also takes in the forked image it had before exec, so memory still held here
    // would count against the bound.
    std::string line;
    line.reserve(50u << 20);
    const char* words[] = {"alpha ", "beta ", "gamma ", "delta "};
    for (std::size_t i = 0; line.size() < (50u << 20); ++i) line += words[i % 4];
    WriteFile(dir / "oneline.txt", line);
    std::string lines;
    for (int k = 0; k < 2; ++k) lines += line + "\n";
    WriteFile(dir / "big.txt", lines);
  }
  for (const char* input : {"oneline.txt", "big.txt"}) {
    // The child leaves through _exit on any failure, so it neither runs the test program's exit
    // handlers nor flushes its copied buffers. Status 127 then shows up in the parent's check. The
    // second input meets the first one's r_result.txt, which --yes lets it overwrite.
    const pid_t pid = ::fork();
    if (pid == 0) {
      if (::chdir(dir.path().c_str()) != 0) _exit(127);
      std::FILE* out = std::freopen("/dev/null", "w", stdout);
      if (!out) _exit(127);
      ::execl(WORDS_CLI, WORDS_CLI, "--yes", "--threads", "4", "-o", "r.txt", input, static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    struct rusage usage {};
    ::wait4(pid, &status, 0, &usage);
    // Fatal, because WEXITSTATUS means something only for a child that exited rather than being
    // killed by a signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
#ifndef __SANITIZE_ADDRESS__
    // ru_maxrss is in kilobytes on Linux, so the bound is 32 MB against inputs of about 50 and 100
    // MB. AddressSanitizer's own memory would swamp it, hence the guard.
    EXPECT_LT(usage.ru_maxrss, 32 * 1024) << input << ": peak kB";
#endif
    EXPECT_NE(ReadFile(dir / "r_result.txt").find("ALPHA"), std::string::npos);
  }
}

// Chunks are cut only where no word can go on: whatever their size, the words
// are those of the whole text read as one chunk.
TEST(WordStream, ChunkBoundariesChangeNoWord) {
  TempDir dir;
  std::string mixed;
  for (int i = 0; i < 3000; ++i) {  // past the 64 KB read at first
    // Each piece puts something awkward near a cut: a lone CR inside a word, a CR LF pair, runs of
    // 35 to 46 letters around the 40-character limit, an apostrophe, digits and a two-byte letter.
    mixed += "ab\rcd ef\r\ngh " + std::string(static_cast<std::size_t>(35 + i % 12), 'x') + " it's 1999 caf\xC3\xA9 ";
    mixed += i % 7 ? "\n" : "\r\r\n";
  }
  std::string crOnly = "one two\rthree\r" + mixed;  // old Mac line ends: CRs and no LF
  std::replace(crOnly.begin(), crOnly.end(), '\n', '\r');
  // Even in chunks of 4096 bytes the run spans more than 17 of them, and it must still come out as
  // one word.
  const std::string run(70000, 'q');  // longer than 16 small chunks, without a separator
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"mixed", mixed},
      {"crOnly", crOnly},
      {"endMark", mixed + "\n\x1A" "after the mark\n"},
      {"markInLine", "a\x1A" "b c\n" + mixed.substr(0, 500)},
      {"longRun", "start " + run + " end " + run},
  };
  const vp::CharClassTable classes = vp::DefaultCharClasses(vp::DefaultClasses::Words);
  auto wordsOf = [&](const std::string& path, std::size_t chunk) {
    V all;
    // The callback gets a string_view, which owns nothing, so each word is copied into a string.
    words::WordStream(path, vp::ReadEncoding::Auto, chunk).ForEachWord(classes, [&](std::string_view w) {
      all.emplace_back(w);
    });
    return all;
  };
  for (const auto& c : cases) {
    WriteFile(dir / c.name, c.text);
    const V whole = wordsOf(dir / c.name, words::WordStream::kChunkBytes);
    // Without this, a reader that found no words would match itself at every chunk size and the
    // comparison would pass.
    ASSERT_FALSE(whole.empty()) << c.name;
    // Uneven sizes such as 17 and 31 shift the cuts through the text, so they fall at different
    // places in words, line ends and two-byte letters.
    for (const std::size_t chunk : {16, 17, 31, 64, 100, 4096}) {
      EXPECT_EQ(wordsOf(dir / c.name, chunk), whole) << c.name << " in chunks of " << chunk;
    }
  }
  const V mixedWords = wordsOf(dir / "mixed", 16);
  EXPECT_EQ(V(mixedWords.begin(), mixedWords.begin() + 3), (V{"ABCD", "EF", "GH"}));  // a lone CR vanishes
  const V ended = wordsOf(dir / "endMark", 16);
  EXPECT_EQ(std::count(ended.begin(), ended.end(), "AFTER"), 0) << "the line that begins with byte 26 ends the file";
  EXPECT_EQ(wordsOf(dir / "markInLine", 16).front(), "A");
  const V crWords = wordsOf(dir / "crOnly", 16);
  // In a file without any LF a CR does separate words: the same ab, CR, cd that gave ABCD above
  // gives AB here.
  EXPECT_EQ(V(crWords.begin(), crWords.begin() + 4), (V{"ONE", "TWO", "THREE", "AB"}));
  EXPECT_EQ(wordsOf(dir / "longRun", 16), (V{"START", std::string(40, 'Q'), "END", std::string(40, 'Q')}));
}

// A word keeps its first 40 characters, upper-cased, whatever their lengths
// in bytes: letters of two bytes, two-byte letters whose capital takes three
// (U+0250 and U+2C6F), and letters of three bytes.
TEST(WordStream, LongWordsKeepFortyCharactersOfAnyLength) {
  const std::string zhe = "\xD0\xB6", ZHE = "\xD0\x96";          // ж Ж
  const std::string turned = "\xC9\x90", TURNED = "\xE2\xB1\xAF";  // ɐ Ɐ
  const std::string e = "\xE1\xBB\x87", E = "\xE1\xBB\x86";       // ệ Ệ
  auto times = [](const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  };
  // The limit counts characters, not bytes. 38 letters a plus two Ж make 42 bytes, and 39 Ж plus Ɐ
  // make 81, one more than the same letters took in lower case.
  const struct {
    std::string text, word;
  } cases[] = {
      {times(zhe, 45), times(ZHE, 40)},
      {std::string(38, 'a') + times(zhe, 5), std::string(38, 'A') + times(ZHE, 2)},
      {times(zhe, 39) + turned + zhe, times(ZHE, 39) + TURNED},
      {times(zhe, 40) + turned, times(ZHE, 40)},
      {times(zhe, 39) + e + zhe, times(ZHE, 39) + E},
      {times(zhe, 40) + e + e, times(ZHE, 40)},
  };
  TempDir dir;
  for (const auto& c : cases) {
    WriteFile(dir / "t.txt", "x " + c.text + " y\n");
    V all;
    words::WordStream(dir / "t.txt", vp::ReadEncoding::Utf8)
        .ForEachWord(vp::DefaultCharClasses(vp::DefaultClasses::Words), [&](std::string_view w) { all.emplace_back(w); });
    // The neighbours X and Y show that the letters past the fortieth are dropped and neither start
    // a word of their own nor swallow the next one.
    EXPECT_EQ(all, (V{"X", c.word, "Y"})) << c.text;
  }
}

// A two-byte character that is no letter ends a word of two-byte letters, even
// where its upper case is itself.
TEST(WordStream, TwoByteSeparatorsEndWordsOfTwoByteLetters) {
  TempDir dir;
  // The marks « » § and · are all two bytes long, like the letters around them, and mostly have no
  // space beside them, so the split must come from the character itself.
  WriteFile(dir / "t.txt", "\xD0\xB6\xD1\x83\xD0\xBA\xC2\xAB\xD0\xB6\xD0\xB0\xD1\x80\xC2\xBB \xCE\xB1\xCE\xB2\xC2\xA7\xCE\xB3 "
                           "\xC3\xA9t\xC3\xA9\xC2\xB7\xC3\xA0\n");  // жук«жар» αβ§γ été·à
  V all;
  words::WordStream(dir / "t.txt", vp::ReadEncoding::Utf8)
      .ForEachWord(vp::DefaultCharClasses(vp::DefaultClasses::Words), [&](std::string_view w) { all.emplace_back(w); });
  EXPECT_EQ(all, (V{"\xD0\x96\xD0\xA3\xD0\x9A", "\xD0\x96\xD0\x90\xD0\xA0", "\xCE\x91\xCE\x92", "\xCE\x93",
                    "\xC3\x89T\xC3\x89", "\xC3\x80"}));
}

// Every Western European letter makes words, upper-cased as durad does: über
// and Über are one type, and so are cœur and CŒUR.
TEST(WordStream, WesternEuropeanLettersAndTheirCapitals) {
  TempDir dir;
  // The literals are split after some escapes because a hex escape takes in every hex digit that
  // follows: the e after DF would otherwise join it.
  WriteFile(dir / "t.txt", "Stra\xDF" "e \xFC" "ber \xDC" "ber K\xF8" "benhavn c\x9Cur C\x8CUR \xFE\xF3r \xFF" "es 3\xD7" "4 \xF7x\n");
  V all;
  words::WordStream(dir / "t.txt", vp::ReadEncoding::Windows1252)
      .ForEachWord(vp::DefaultCharClasses(vp::DefaultClasses::Words), [&](std::string_view w) { all.emplace_back(w); });
  V expected;
  // ß has no capital in this code page and stays as it is. ÿ becomes Ÿ at 9F, so a fixed distance
  // of 32 between cases would go wrong there. × and ÷ lie among the letters but are none, which
  // leaves only X of the last two groups.
  for (const char* w : {"STRA\xDF" "E", "\xDC" "BER", "\xDC" "BER", "K\xD8" "BENHAVN", "C\x8CUR", "C\x8CUR", "\xDE\xD3R",
                        "\x9F" "ES", "X"}) {
    // Words come out in UTF-8 whatever the file's encoding, so the expected ones are converted
    // before comparing.
    expected.push_back(vp::EncodeFrom1252(w, vp::FileEncoding::Utf8));
  }
  EXPECT_EQ(all, expected);
}
