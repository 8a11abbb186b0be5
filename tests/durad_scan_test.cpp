#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "common/text.h"
#include "common/unicode.h"
#include "common/wordrules.h"

#include "durad/scan/nextword.h"
#include "durad/scan/stoplist.h"
#include "durad/scan/textpass.h"
#include "durad/scan/uppercut.h"
#include "durad/store/forest.h"
#include "tests/support/store_fixture.h"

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
  auto edited = vp::DefaultCharClasses(vp::DefaultClasses::Durad);
  // A class other than 0, 1 and 2 only continues a word (É: 4, whose low bits are those of 0).
  for (const char* line : {"'1", "U+00D7 2", "U+0416 0", "U+00AB 1", "U+0142 0", "U+05D0 0", "U+2019 1", "< 2", "U+00C9 4"}) {
    vp::ApplyCharClassLine(line, edited);
  }
  // Those the pass takes, then those it leaves to the long way.
  const std::vector<std::string> quick = {"a", "z", "Q", "'", "-", " ", "<", ">", "1", "\xC3\xA9", "\xC3\x97",
                                          "\xD0\xB6", "\xD0\x90", "\xC2\xAB", "\xC5\x81", "\xC5\x82", "\xD7\x90",
                                          "\xCC\x81", "\xDF\xBF", "\xE2\x80\x99", "\xE2\x80\x94", "\xC3\xBF", "\xC5\x93"};
  const std::vector<std::string> slow = {"\xC4\xB1", "\xC5\xBF", "\xE1\xBB\x87", "\xE2\x82\xAC", "\xF0\x9F\x98\x80",
                                         "\xC3", "\x80", "\xC9\x90"};
  std::mt19937 random(5);
  const auto defaults = vp::DefaultCharClasses(vp::DefaultClasses::Durad);
  int slowPieces = 0;
  for (const vp::CharClassTable* table : std::vector<const vp::CharClassTable*>{&defaults, &edited}) {
    const durad::UpperCut cut(*table);
    const durad::ScanClasses looked(*table);
    for (int round = 0; round < 4000; ++round) {
      std::string piece;
      const bool mixed = round % 4 == 0;
      const int length = static_cast<int>(random() % 60);
      for (int k = 0; k < length; ++k) {
        piece += mixed && random() % 8 == 0 ? slow[random() % slow.size()] : quick[random() % quick.size()];
      }
      for (const bool ignoreAngle : {false, true}) {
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
        std::string text = piece;
        std::vector<std::string_view> got;
        const bool taken = durad::UpperAndCutWords(text.data(), text.size(), cut, ignoreAngle, [&](std::size_t at, std::size_t n) {
          got.emplace_back(text.data() + at, n);
        });
        if (taken) {
          ASSERT_EQ(got, expected) << piece;
        } else {
          ++slowPieces;
          ASSERT_TRUE(mixed) << "given up on " << piece;
          ASSERT_EQ(vp::Upper(text), upper) << piece;
        }
      }
    }
  }
  EXPECT_GT(slowPieces, 1000);
}

// With word rules the quick cut finds the same words and tells each whether
// it holds a character the rules read: exactly the words with a byte the
// reader names (so every word it does not call plain). By the rules of the
// default lists, of a language that folds letters (Ё as Е) and of one with
// elisions, by rules that name digits alone, and by rules that name nothing.
TEST(NextWord, QuickCutWithRulesTellsTheWordsTheRulesRead) {
  const auto shipped = [](const std::string& file) {
    std::vector<vp::RulesProblem> problems;
    return vp::LoadWordRulesFile(std::string(SOURCE_DIR) + "/" + file, problems);
  };
  const auto parsed = [](const std::string& line) {
    std::vector<vp::RulesProblem> problems;
    return vp::ParseWordRules({line}, problems);
  };
  const std::vector<std::pair<std::string, vp::WordRules>> rulesFiles = {
      {"lists/wordrules.txt", shipped("lists/wordrules.txt")},
      {"ru", shipped("docs/wordrules/ru.txt")},
      {"fr", shipped("docs/wordrules/fr.txt")},
      {"numbers ST", parsed("numbers ST")},
      {"language en", parsed("language en")}};
  const std::vector<std::string> quick = {"a", "n", "t", "S", "'", "-", " ", ",", "<", ">", "0", "7", "\xC3\xA9",
                                          "\xC3\x97", "\xD0\x81", "\xD1\x91", "\xD0\xB6", "\xE2\x80\x99",
                                          "\xCA\xBC", "\xE2\x80\x94", "\xE2\x80\x91", "\xC2\xAB"};
  const std::vector<std::string> slow = {"\xE6\x97\xA5", "\xF0\x9F\x98\x80", "\xC4\xB1"};
  std::mt19937 random(11);
  for (const auto& [name, rules] : rulesFiles) {
    SCOPED_TRACE(name);
    const vp::WordReader reader(rules, vp::DefaultCharClasses(vp::DefaultClasses::Durad), durad::kMaxWord);
    const vp::CharClassTable& table = reader.scanClasses();
    const durad::UpperCut withRules(table, &reader);
    const durad::UpperCut plain(table);
    int special = 0, words = 0;
    for (int round = 0; round < 3000; ++round) {
      std::string piece;
      const bool mixed = round % 8 == 0;
      const int length = static_cast<int>(random() % 70);
      for (int k = 0; k < length; ++k) {
        piece += mixed && random() % 10 == 0 ? slow[random() % slow.size()] : quick[random() % quick.size()];
      }
      for (const bool ignoreAngle : {false, true}) {
        const std::string upper = vp::Upper(piece);
        std::vector<std::string_view> expected;
        std::string_view word;
        for (std::size_t pos = 1; durad::NextWordView(upper, pos, word, table, ignoreAngle);) expected.push_back(word);
        std::string text = piece, plainText = piece;
        std::vector<std::string_view> got, gotPlain;
        std::vector<bool> told;
        const bool taken = durad::UpperAndCutWords<true>(text.data(), text.size(), withRules, ignoreAngle,
                                                         [&](std::size_t at, std::size_t n, bool holds) {
                                                           got.emplace_back(text.data() + at, n);
                                                           told.push_back(holds);
                                                         });
        const bool takenPlain = durad::UpperAndCutWords(plainText.data(), plainText.size(), plain, ignoreAngle,
                                                        [&](std::size_t at, std::size_t n) { gotPlain.emplace_back(plainText.data() + at, n); });
        ASSERT_EQ(taken, takenPlain) << piece;
        if (!taken) {
          ASSERT_TRUE(mixed) << "given up on " << piece;
          continue;
        }
        ASSERT_EQ(got, expected) << piece;
        ASSERT_EQ(gotPlain, expected) << piece;
        for (std::size_t k = 0; k < got.size(); ++k) {
          const bool holds = std::any_of(got[k].begin(), got[k].end(),
                                         [&](char c) { return reader.Special(static_cast<unsigned char>(c)); });
          ASSERT_EQ(told[k], holds) << piece << " / " << got[k];
          ASSERT_TRUE(told[k] || reader.Plain(got[k])) << got[k];
          special += told[k];
          ++words;
        }
      }
    }
    // Each set of rules but the last reads some of the words.
    if (name != "language en") {
      EXPECT_GT(special, words / 20);
    } else {
      EXPECT_EQ(special, 0);
    }
  }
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

// The words of two texts, "the the the the the the the cat" (slot 1) and
// "the the the dog" (slot 2): every token of a stop word in no list leaves the
// totals, a word a list claims stays.
TEST(StopList, StopWordPassTakesWordsInNoListOutOfTheTotals) {
  testutil::StoreFixture f;
  for (int i = 0; i < 7; ++i) durad::CountWord(f.words, "THE", 1);
  durad::CountWord(f.words, "CAT", 1);
  durad::FlushPendingCounts(f.words, 1);  // each text's counts are in its slot before the next begins
  for (int i = 0; i < 3; ++i) durad::CountWord(f.words, "THE", 2);
  durad::CountWord(f.words, "DOG", 2);
  durad::FlushPendingCounts(f.words, 2);
  std::int64_t totalTokens = 12;
  durad::StopWords stop;
  stop.Add("the");
  stop.Add("dog");
  // DOG is claimed by a list: the stop list leaves it alone.
  durad::WordNode dog;
  bool inlist = false;
  durad::checklist(f.words, durad::WordRootFor(f.words, "DOG"), "DOG", inlist, dog);
  dog.list = 1;
  f.words.store.WriteNode(dog.number, dog);
  ++f.words.typesNotInLists;  // as if DOG were still counted, to see it untouched
  const auto typesBefore = f.words.typesNotInLists;
  totalTokens -= durad::ProcessStopWords(f.words, stop);
  EXPECT_EQ(totalTokens, 12 - 10);
  EXPECT_EQ(f.words.typesNotInLists, typesBefore - 1);
  EXPECT_EQ(durad::listnumber(f.words, durad::WordRootFor(f.words, "THE"), "THE"), durad::StopListNumber);
  EXPECT_EQ(durad::listnumber(f.words, durad::WordRootFor(f.words, "DOG"), "DOG"), 1);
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

// The head kept for showing a text: whole lines while they fit in keepHead
// bytes, a line that just fits among them; a line that does not fit is cut
// after a whole word, and the head says the text goes on.
TEST(TextPass, TheHeadKeepsTheLinesThatFitAndCutsTheFirstThatDoesNot) {
  struct Case {
    const char* name;
    std::size_t keepHead;
    std::string text, head;
    bool cut;
  } cases[] = {
      {"lines that fit with a byte to spare", 10, "abcd\nefg\n", "abcd\nefg\n", false},
      {"lines that fill the head exactly", 10, "abcd\nefgh\n", "abcd\nefgh\n", false},
      {"one line that fills the head exactly", 5, "abcd\n", "abcd\n", false},
      {"a full head, then more", 10, "abcd\nefgh\nmore\n", "abcd\nefgh\n", true},
      {"a line one byte too long", 10, "abcd\nefgh ij\n", "abcd\nefgh ", true},
      {"a first line longer than the head", 6, "abc defgh\n", "abc ", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testutil::StoreFixture f;
    WriteFile("t.txt", c.text);
    durad::TextPassOptions options;
    options.keepHead = c.keepHead;
    durad::TextPass pass("t.txt", vp::DefaultCharClasses(vp::DefaultClasses::Durad), options);
    pass.Count(f.words, [](long long) {});
    EXPECT_EQ(pass.head(), c.head);
    EXPECT_EQ(pass.headCut(), c.cut);
  }
}
