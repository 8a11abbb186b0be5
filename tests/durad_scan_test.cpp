/*
 * Checks how text is cut into words and counted, from one line in memory up to a long line read in
 * pieces by several threads. The plain scanner is first pinned down by examples and then serves as
 * the reference for the quicker ways of cutting. The input tests start the results on a RunFixture
 * before reading a file, then look at what the run shares between steps: its totals, its word
 * store, and the lines sent to the window and the results file. The stop list tests change those
 * same totals and nodes after the reading.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "common/text.h"
#include "common/unicode.h"

#include "durad/run/inputpass.h"
#include "durad/run/run.h"
#include "durad/scan/nextword.h"
#include "durad/scan/stoplist.h"
#include "durad/scan/textpass.h"
#include "durad/scan/uppercut.h"
#include "durad/store/forest.h"
#include "tests/support/run_fixture.h"

using durad::Option;
using testutil::Crlf;
using testutil::RunFixture;
using testutil::WriteFile;

namespace {

// Collects the words of a line by calling NextWord until it returns false. The position is 1-based
// and carried from call to call, so it must start at 1 and be left alone between calls.
std::vector<std::string> Words(const std::string& line, bool ignoreAngle,
                               const vp::CharClassTable& t = vp::DefaultCharClasses(vp::DefaultClasses::Durad)) {
  std::vector<std::string> out;
  std::size_t pos = 1;
  std::string w;
  while (durad::NextWord(line, pos, w, t, ignoreAngle)) {
    // With a 1-based pos, pos - 1 is the 0-based index just behind the word. In "4A -B" the word A
    // sits at index 1, so pos must be 3, and substr(3 - 1 - 1, 1) gives A back.
    EXPECT_EQ(line.substr(pos - 1 - w.size(), w.size()), w) << "pos must stand just behind the word";
    out.push_back(w);
  }
  // The call that finds nothing must also empty the word, or a caller could take the last one for
  // a new find.
  EXPECT_TRUE(w.empty());
  return out;
}

}  // namespace

// A word starts at a letter; digits and hyphens can only carry it on, so A1B2 stays whole, 4A
// gives A and 1999 gives nothing. With ignoreAngle a span in angle brackets still parts the words
// around it, and one that is never closed swallows the rest of the line.
TEST(NextWord, ScannerExamples) {
  using V = std::vector<std::string>;
  // Thirty characters is the longest word. The next case shows that a longer run is not cut short
  // but goes on as a new word: 35 letters give 30 and 5.
  const std::string thirty(30, 'L');
  // Some literals below are split after a hex escape because the next letter is itself a hex
  // digit: written in one piece, the E after \xDF would become part of the escape.
  struct Case {
    std::string line;
    bool ignoreAngle;
    V words;
  } cases[] = {
      {"DON'T STOP-GAP 1999 A1B2", false, {"DON", "T", "STOP-GAP", "A1B2"}},
      {"<B>BOLD</B> TEXT", true, {"BOLD", "TEXT"}},
      {"<B>BOLD</B> TEXT", false, {"B", "BOLD", "B", "TEXT"}},
      {thirty, false, {thirty}},
      {std::string(35, 'K'), false, {std::string(30, 'K'), std::string(5, 'K')}},
      {"4A -B", false, {"A", "B"}},
      {"ONE <NO END TWO", true, {"ONE"}},
      {"WORD<I>NEXT", true, {"WORD", "NEXT"}},
      {"", false, {}},
      {"123 --- '", false, {}},
      // Every Western European letter, once upper-cased, is a letter.
      {"STRA\xDF" "E K\xD8" "BENHAVN C\x8CUR \xDE\xD3R \xD0" "AN \x8AKODA Z\x8E 3\xD7" "4", false,
       {"STRA\xDF" "E", "K\xD8" "BENHAVN", "C\x8CUR", "\xDE\xD3R", "\xD0" "AN", "\x8AKODA", "Z\x8E"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Words(c.line, c.ignoreAngle), c.words) << c.line;
}

TEST(NextWord, ClassFileDecidesWhatAWordIs) {
  auto t = vp::DefaultCharClasses(vp::DefaultClasses::Durad);
  // Under the default classes the same text gives DON and T, as in the examples above; this one
  // entry makes the apostrophe part of the word.
  vp::ApplyCharClassLine("'1", t);
  EXPECT_EQ(Words("DON'T", false, t), std::vector<std::string>{"DON'T"});
}

// The quick ways of cutting words find the words of upper-casing a piece
// whole and scanning it with the classes worked out: scanning with the
// classes of two-byte characters looked up, and upper-casing and cutting in
// one pass. Where the pass gives up, the piece upper-cased again the long way
// is what it would have been. With the default classes and with a class file
// that re-classes characters of every kind.
TEST(NextWord, QuickWaysFindTheWordsOfUpperCasingThenScanning) {
  // The edits must be finished before the tables derived from this one are built in the loop
  // below. Entries name a character either directly or by its code point.
  auto edited = vp::DefaultCharClasses(vp::DefaultClasses::Durad);
  for (const char* line : {"'1", "U+00D7 2", "U+0416 0", "U+00AB 1", "U+0142 0", "U+05D0 0", "U+2019 1", "< 2"}) {
    vp::ApplyCharClassLine(line, edited);
  }
  // Those the pass takes, then those it leaves to the long way.
  const std::vector<std::string> quick = {"a", "z", "Q", "'", "-", " ", "<", ">", "1", "\xC3\xA9", "\xC3\x97",
                                          "\xD0\xB6", "\xD0\x90", "\xC2\xAB", "\xC5\x81", "\xC5\x82", "\xD7\x90",
                                          "\xCC\x81", "\xDF\xBF", "\xE2\x80\x99", "\xE2\x80\x94", "\xC3\xBF", "\xC5\x93"};
  // In Unicode some of these change their length in UTF-8 when upper-cased: U+0131 shrinks from
  // two bytes to the one of I, and U+0250 grows from two to three. The single bytes C3 and 80 are
  // incomplete sequences.
  const std::vector<std::string> slow = {"\xC4\xB1", "\xC5\xBF", "\xE1\xBB\x87", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
                                         "\xC3", "\x80", "\xC9\x90"};
  // The fixed seed makes the same pieces come up in each run, so a failure can be repeated.
  std::mt19937 random(5);
  const auto defaults = vp::DefaultCharClasses(vp::DefaultClasses::Durad);
  int slowPieces = 0;
  for (const vp::CharClassTable* table : std::vector<const vp::CharClassTable*>{&defaults, &edited}) {
    const durad::UpperCut cut(*table);
    const durad::ScanClasses looked(*table);
    for (int round = 0; round < 4000; ++round) {
      std::string piece;
      // One round in four may draw slow characters, at one chance in eight per character. The
      // other rounds hold quick ones only, and there the pass has no excuse for giving up.
      const bool mixed = round % 4 == 0;
      const int length = static_cast<int>(random() % 60);
      for (int k = 0; k < length; ++k) {
        piece += mixed && random() % 8 == 0 ? slow[random() % slow.size()] : quick[random() % quick.size()];
      }
      for (const bool ignoreAngle : {false, true}) {
        // Must outlive both word lists, which hold views into it rather than copies.
        const std::string upper = vp::Upper(piece);
        std::vector<std::string_view> expected;
        std::string_view word;
        for (std::size_t pos = 1; durad::NextWordView(upper, pos, word, *table, ignoreAngle);) expected.push_back(word);
        std::vector<std::string_view> lookedUp;
        for (std::size_t pos = 1; durad::NextWordView(upper, pos, word, looked, ignoreAngle);) lookedUp.push_back(word);
        // Views of the same text: the same words at the same places.
        ASSERT_EQ(lookedUp.size(), expected.size()) << piece;
        for (std::size_t k = 0; k < expected.size(); ++k) {
          ASSERT_EQ(lookedUp[k].data(), expected[k].data()) << piece;
          ASSERT_EQ(lookedUp[k].size(), expected[k].size()) << piece;
        }
        // The pass upper-cases in place, so it works on a copy; the piece itself is kept for the
        // failure messages.
        std::string text = piece;
        std::vector<std::string_view> got;
        const bool taken = durad::UpperAndCutWords(text.data(), text.size(), cut, ignoreAngle, [&](std::size_t at, std::size_t n) {
          got.emplace_back(text.data() + at, n);
        });
        if (taken) {
          // These views point into a different buffer from the expected ones, so only their
          // contents are compared.
          ASSERT_EQ(got, expected) << piece;
        } else {
          ++slowPieces;
          ASSERT_TRUE(mixed) << "given up on " << piece;
          // The pass may stop with part of the text already upper-cased. Upper-casing must
          // therefore leave finished characters as they are, or the long way could not take over
          // from here.
          ASSERT_EQ(vp::Upper(text), upper) << piece;
        }
      }
    }
  }
  // Two tables, 1000 mixed rounds and two angle settings make 4000 tries that may be given up. The
  // lower bound makes sure that the fallback branch was really exercised.
  EXPECT_GT(slowPieces, 1000);
}

TEST(InputPass, ProgressMarksOfATwelveThousandLineFile) {
  RunFixture f;
  f.StartWithResults();
  std::string text;
  for (int i = 0; i < 12000; ++i) text += "w\n";
  WriteFile("t.txt", text);
  durad::ReadInputFile(f.run, "t.txt");
  // One mark per thousand lines and five marks to a row: 12 marks make rows of 5, 5 and 2. The
  // window and the results file space the same rows differently, so both are spelled out in full.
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
  // Comments and blank lines count as lines but give no words, and the last line counts without a
  // line end. The words are CAT twice, DOG, thirty A and five A: five in all, four of them
  // different.
  WriteFile("t.txt", "  # not counted\r\n \t \r\n#nor this\r\ncat CAT dog\r\n" + std::string(35, 'a'));
  durad::ReadInputFile(f.run, "t.txt");
  // The memo ends with a spacer line, so the two counts stand third and second from the end.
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
  // The second blank line stands where a longer file has its rows of progress marks.
  EXPECT_EQ(f.Results(), Crlf({" Processing file: empty.txt", "", "", "  Number of lines: 0", "  Number of words: 0", ""}));
}

TEST(InputPass, WordPerfectFilesAreSkipped) {
  RunFixture f;
  f.StartWithResults();
  WriteFile("wp.doc", "\xffWPC some words here\r\nMORE WORDS\r\n");
  durad::ReadInputFile(f.run, "wp.doc");
  // The whole memo is compared, so a skipped file must not leave a "Processing file" line or
  // counts behind. Unlike a file that cannot be opened, it does not throw.
  EXPECT_EQ(f.window.memo, (std::vector<std::string>{"ERROR  File wp.doc is a Word Perfect File, skipping!", "   "}));
  EXPECT_EQ(f.run.totals.totalTokens, 0);
}

TEST(InputPass, UnreadableFileIsAnIoError) {
  RunFixture f;
  f.StartWithResults();
  EXPECT_THROW(durad::ReadInputFile(f.run, "missing.txt"), vp::IoError);
}

TEST(StopList, EntriesAreFirstThirtyCharactersUpperCasedUntrimmed) {
  testutil::TempDir dir;
  WriteFile(dir / "stop.txt", "the\r\n" + std::string(35, 'x') + "\r\n an\r\n\r\nthe\r\n");
  durad::StopWords stop;
  durad::LoadStopList(dir / "stop.txt", stop);
  // Five lines give four entries because the repeated word is stored once. The blank line is an
  // entry too, and " AN" keeps its leading blank, which is why AN is not found below.
  EXPECT_EQ(stop.size(), 4u);  // THE, 30 X, " AN", ""
  EXPECT_TRUE(stop.Contains("THE"));
  EXPECT_TRUE(stop.Contains("the"));
  EXPECT_TRUE(stop.Contains(std::string(30, 'X')));
  EXPECT_FALSE(stop.Contains("AN"));
}

TEST(StopList, UseStopListClickFlows) {
  RunFixture f;
  f.window.options[Option::UseStopList] = true;
  f.window.chosenFile = "";  // cancelled
  durad::ChooseStopList(f.run, true);
  EXPECT_FALSE(f.window.options[Option::UseStopList]);

  // Set again because the cancelled choice has just cleared it.
  f.window.options[Option::UseStopList] = true;
  f.window.chosenFile = "nothere.txt";
  durad::ChooseStopList(f.run, true);
  EXPECT_FALSE(f.window.options[Option::UseStopList]);
  // Exactly one message: cancelling the choice before this clears the option silently.
  EXPECT_EQ(f.window.messages, std::vector<std::string>{"File nothere.txt does not exist"});

  WriteFile("stop.txt", "the\n");
  f.window.options[Option::UseStopList] = true;
  f.window.chosenFile = "stop.txt";
  durad::ChooseStopList(f.run, true);
  EXPECT_TRUE(f.window.options[Option::UseStopList]);
  EXPECT_TRUE(f.run.stopList.words.Contains("THE"));
  // Switching off empties the list, even though the window still has a file chosen.
  durad::ChooseStopList(f.run, false);
  EXPECT_FALSE(f.run.stopList.words.Contains("THE"));
}

TEST(StopList, StopWordPassTakesWordsInNoListOutOfTheTotals) {
  RunFixture f;
  f.StartWithResults();
  WriteFile("one.txt", "the the the the the the the cat\n");
  WriteFile("two.txt", "the the the dog\n");
  durad::ReadInputFile(f.run, "one.txt");
  // Puts the second file's counts in their own slot. The stop words must still be taken out for
  // both files together.
  f.run.state.fileNumber = 2;
  durad::ReadInputFile(f.run, "two.txt");
  f.run.stopList.words.Add("the");
  f.run.stopList.words.Add("dog");
  // DOG is claimed by a list: the stop list leaves it alone.
  durad::WordNode dog;
  bool inlist = false;
  // Fills dog with a copy of the node, so the changed list number reaches the store only through
  // WriteNode.
  durad::checklist(f.run.words, durad::WordRootFor(f.run.words, "DOG"), "DOG", inlist, dog);
  dog.list = 1;
  f.run.words.store.WriteNode(dog.number, dog);
  ++f.run.words.typesNotInLists;  // as if DOG were still counted, to see it untouched
  const auto typesBefore = f.run.words.typesNotInLists;
  f.run.totals.totalTokens -= durad::ProcessStopWords(f.run.words, f.run.stopList.words);
  // The files hold 8 and 4 words. THE accounts for 7 + 3 = 10 of them, which leaves CAT and DOG.
  EXPECT_EQ(f.run.totals.totalTokens, 12 - 10);
  EXPECT_EQ(f.run.words.typesNotInLists, typesBefore - 1);
  // A stop word stays in the tree and is marked with the stop list's number.
  EXPECT_EQ(durad::listnumber(f.run.words, durad::WordRootFor(f.run.words, "THE"), "THE"), durad::StopListNumber);
  EXPECT_EQ(durad::listnumber(f.run.words, durad::WordRootFor(f.run.words, "DOG"), "DOG"), 1);
}

namespace {

// One long line that puts every kind of word end and span at every distance
// from wherever a piece may be cut.
std::string LongLine() {
  // The runs grow with i, so word ends drift against a fixed piece size. The x runs start at 31,
  // just over the word limit (30 + 1), and the z runs reach 99, longer than the largest piece
  // tried.
  std::string line = "  \t";
  for (int i = 0; i < 40; ++i) {
    line += "independent problems well-known A4 4a don't " + std::string(static_cast<std::size_t>(31 + i), 'x') + " ";
    line += "<b>bold</b>text<i x='1'>" + std::string(static_cast<std::size_t>(i), 'y') + " caf\xC3\xA9 \xD0\xB4\xD0\xBE\xD0\xBC ";
    line += std::string(static_cast<std::size_t>(i % 5), ' ') + "-" + std::string(static_cast<std::size_t>(60 + i), 'z') + "\t";
  }
  return line + " \t ";
}

std::map<std::string, int> WholeLineWords(const std::string& line, bool ignoreAngle) {
  std::map<std::string, int> counts;
  // Trimming and upper-casing come before the scan, which expects upper-cased text. Counts are
  // kept instead of a sequence, so the order in which threads finish does not matter.
  for (const std::string& w : Words(vp::Upper(vp::Trim(line)), ignoreAngle)) ++counts[w];
  return counts;
}

}  // namespace

// A long line is read in pieces cut between words: whatever the piece size and
// the threads, the words are those of the whole line scanned at once.
TEST(TextPass, PiecesOfALongLineGiveTheWordsOfTheWholeLine) {
  testutil::TempDir dir;
  const std::string line = LongLine();
  // Blanks and a comment mark that a small piece cuts off from their line's start.
  WriteFile(dir / "long.txt", "first line\n" + std::string(50, ' ') + "# not counted\n" + line + "\nlast line\n");
  const vp::CharClassTable classes = vp::DefaultCharClasses(vp::DefaultClasses::Durad);
  for (const bool ignoreAngle : {false, true}) {
    std::map<std::string, int> expected = WholeLineWords(line, ignoreAngle);
    // LINE is listed twice because both short lines contain it.
    for (const char* w : {"FIRST", "LINE", "LAST", "LINE"}) ++expected[w];
    long long total = 0;
    for (const auto& [w, n] : expected) total += n;
    // Tries each size from 1 to 40, then 48, 56, 64 and 72.
    for (std::size_t piece = 1; piece <= 72; piece += piece < 40 ? 1 : 8) {
      for (const int threads : {1, 4}) {
        SCOPED_TRACE("pieces of " + std::to_string(piece) + ", " + std::to_string(threads) + " threads, ignoreAngle " +
                     std::to_string(ignoreAngle));
        testutil::InDir in(dir.path());
        // A new store for each combination, so that counts from one do not add to the next.
        durad::WordStore store;
        store.store.OpenStore();
        durad::TextPassOptions options;
        options.ignoreAngle = ignoreAngle;
        options.threads = threads;
        options.pieceSize = piece;
        durad::TextPass pass(dir / "long.txt", classes, options);
        const durad::TextPassResult counted = pass.Count(store, [](long long) {});
        // The comment line is counted as a line, though its words are not.
        EXPECT_EQ(counted.lines, 4);
        // Checked along with the single counts: those alone would not notice an extra word that is
        // not in the expected map.
        EXPECT_EQ(counted.words, total);
        for (const auto& [w, n] : expected) EXPECT_EQ(durad::wordfrequency(store, w), n) << w;
      }
    }
  }
}
