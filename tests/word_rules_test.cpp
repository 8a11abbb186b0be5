// The word rules (wordrules.txt): the file's lines and their problems, the
// reading of each class of form through durad's input pass and words' scan,
// compounds by their parts, and whole runs of both programs with and without
// the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <random>
#include <sstream>

#include "common/textio.h"
#include "common/unicode.h"
#include "common/wordrules.h"
#include "durad/basewords/compounds.h"
#include "durad/scan/recentreadings.h"
#include "durad/scan/textpass.h"
#include "durad/store/forest.h"
#include "tests/support/store_fixture.h"
#include "tests/support/testutil.h"
#include "words/rulesscan.h"
#include "words/wordstream.h"

using testutil::ReadFile;
using testutil::RunIn;
using testutil::TempDir;
using testutil::WriteFile;

namespace {

const std::string kSource = SOURCE_DIR;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

vp::WordRules Parse(const std::string& text) {
  std::vector<vp::RulesProblem> problems;
  vp::WordRules rules = vp::ParseWordRules(Lines(text), problems);
  for (const vp::RulesProblem& p : problems) ADD_FAILURE() << "line " << p.line << ": " << p.message;
  return rules;
}

vp::WordRules Shipped(const std::string& file) {
  std::vector<vp::RulesProblem> problems;
  vp::WordRules rules = vp::LoadWordRulesFile(kSource + "/" + file, problems);
  for (const vp::RulesProblem& p : problems) ADD_FAILURE() << file << " line " << p.line << ": " << p.message;
  return rules;
}

using Counts = std::map<std::string, int>;

Counts CountsOf(const std::vector<std::string>& words) {
  Counts counts;
  for (const std::string& w : words) ++counts[w];
  return counts;
}

// The words of `text` as durad's input pass reads them by `rules`: the real
// pass, with capitals noted, on one thread and on four, in small pieces and whole.
void ExpectThroughTextPass(const vp::WordRules& rules, const std::string& text, const Counts& expected) {
  const vp::CharClassTable classes = vp::DefaultCharClasses(vp::DefaultClasses::Durad);
  const vp::WordReader reader(rules, classes, durad::kMaxWord);
  long long total = 0;
  for (const auto& [w, n] : expected) total += n;
  for (const int threads : {1, 4}) {
    for (const std::size_t piece : {std::size_t{7}, vp::LineReader::kPieceSize}) {
      SCOPED_TRACE("durad, " + std::to_string(threads) + " threads, pieces of " + std::to_string(piece));
      testutil::StoreFixture fixture;
      WriteFile(fixture.dir / "t.txt", text + "\n");
      durad::TextPassOptions options;
      options.threads = threads;
      options.pieceSize = piece;
      options.rules = &reader;
      std::vector<durad::CapitalsPiece> capitals;
      options.capitals = &capitals;
      durad::TextPass pass(fixture.dir / "t.txt", reader.listClasses(), options);
      const durad::TextPassResult counted = pass.Count(fixture.words, [](long long) {});
      EXPECT_EQ(counted.words, total);
      for (const auto& [w, n] : expected) EXPECT_EQ(durad::wordfrequency(fixture.words, w), n) << w;
    }
  }
}

// The same through words' scan of a file, in chunks of every size from a few bytes.
void ExpectThroughWords(const vp::WordRules& rules, const std::string& text, const Counts& expected) {
  const vp::CharClassTable classes = vp::DefaultCharClasses(vp::DefaultClasses::Words);
  const vp::WordReader reader(rules, classes, words::kMaxKey);
  const words::WordBytes bytes(reader.scanClasses());
  TempDir dir;
  WriteFile(dir / "t.txt", text + "\n");
  for (const std::size_t chunk : {std::size_t{16}, words::WordStream::kChunkBytes}) {
    SCOPED_TRACE("words, chunks of " + std::to_string(chunk));
    words::WordStream stream(dir / "t.txt", vp::ReadEncoding::Auto, chunk);
    words::TextChunk c;
    std::vector<std::string> got;
    while (stream.NextChunk(bytes, c)) {
      words::ScanChunkByRules(bytes, reader, c, [&](std::string_view w) { got.emplace_back(w); });
    }
    EXPECT_EQ(CountsOf(got), expected);
  }
}

struct ReadingCase {
  const char* kind;
  const char* rulesFile;  // of the source tree
  const char* text;
  std::vector<std::string> words;
};

// Each class of form, by the files the lists folders carry.
const ReadingCase kReadings[] = {
    {"contraction", "lists/wordrules.txt", "I don't know", {"I", "DO", "NOT", "KNOW"}},
    {"contraction", "lists/wordrules.txt", "He won't go, we can't, they shan't", {"HE", "WILL", "NOT", "GO", "WE", "CAN", "NOT", "THEY", "SHALL", "NOT"}},
    {"contraction", "lists/wordrules.txt", "We haven't. Shouldn't've", {"WE", "HAVE", "NOT", "SHOULD", "NOT", "HAVE"}},
    {"contraction", "lists/wordrules.txt", "she'll we've you're I'd I'm", {"SHE", "WILL", "WE", "HAVE", "YOU", "ARE", "I", "WOULD", "I", "AM"}},
    {"contraction", "lists/wordrules.txt", "It's John's dog. Let's go", {"IT", "IS", "JOHN", "DOG", "LET", "US", "GO"}},
    {"contraction", "lists/wordrules.txt", "Yes ma'am, at five o'clock", {"YES", "MAAM", "AT", "FIVE", "OCLOCK"}},
    {"contraction", "lists/wordrules.txt", "don\xE2\x80\x99t won\xCA\xBCt", {"DO", "NOT", "WILL", "NOT"}},
    {"contraction", "lists/wordrules.txt", "O'Brien's students' 'Tis", {"O", "BRIEN", "STUDENTS", "IT", "IS"}},
    // A letter of three bytes takes the pass's long way round the line.
    {"contraction", "lists/wordrules.txt", "日本 don't", {"日本", "DO", "NOT"}},
    {"-in'", "lists/wordrules.txt", "goin' nothin' talkin'", {"GOING", "NOTHING", "TALKING"}},
    {"-in'", "lists/wordrules.txt", "the 'main' thing, kin' and in'", {"THE", "MAIN", "THING", "KIN", "AND", "IN"}},
    {"number", "lists/wordrules.txt", "the 21st century, 2nd and 3rd", {"THE", "CENTURY", "AND"}},
    {"number", "lists/wordrules.txt", "in the 1990s, '90s or 90's 1999", {"IN", "THE", "OR"}},
    {"number", "lists/wordrules.txt", "at 10am or 3pm", {"AT", "OR"}},
    {"number", "lists/wordrules.txt", "3D A4 4x4 1990s-era B2B", {"D", "A4", "X4", "ERA", "B2B"}},
    {"hyphens", "lists/wordrules.txt", "HER--NOT scream-- a- in- ---", {"HER", "NOT", "SCREAM", "A", "IN"}},
    {"hyphens", "lists/wordrules.txt", "well-known low-carbon so-so", {"WELL-KNOWN", "LOW-CARBON", "SO-SO"}},
    {"stutter", "lists/wordrules.txt", "I-I-I b-b-but wh-what I-I'm", {"I", "BUT", "WHAT", "I", "AM"}},
    {"elision", "docs/wordrules/fr.txt", "l'état d'abord qu'il", {"L'", "ÉTAT", "D'", "ABORD", "QU'", "IL"}},
    {"elision", "docs/wordrules/fr.txt", "Aujourd'hui, jusqu'aujourd'hui", {"AUJOURD'HUI", "JUSQU'", "AUJOURD'HUI"}},
    {"elision", "docs/wordrules/fr.txt", "la presqu'île, quelqu'un", {"LA", "PRESQU'ÎLE", "QUELQU'UN"}},
    {"casing", "docs/wordrules/tr.txt", "İstanbul istanbul ISTANBUL ılık", {"İSTANBUL", "İSTANBUL", "ISTANBUL", "ILIK"}},
    {"casing", "docs/wordrules/el.txt", "ΣΟΦΌΣ σοφός ΣΟΦΟΣ ΐ", {"ΣΟΦΟΣ", "ΣΟΦΟΣ", "ΣΟΦΟΣ", "Ϊ"}},
    {"folding", "docs/wordrules/ru.txt", "ещё ЕЩЁ еще", {"ЕЩЕ", "ЕЩЕ", "ЕЩЕ"}},
    {"folding", "docs/wordrules/ru.txt", "ёлка", {"ЕЛКА"}},
};

}  // namespace

TEST(WordRules, EachClassReadsAsItsWordsThroughBothPrograms) {
  for (const ReadingCase& c : kReadings) {
    SCOPED_TRACE(std::string(c.kind) + ": " + c.text);
    const vp::WordRules rules = Shipped(c.rulesFile);
    ExpectThroughTextPass(rules, c.text, CountsOf(c.words));
    ExpectThroughWords(rules, c.text, CountsOf(c.words));
  }
}

// The capitals of a form tell of its first word only: "Won't" is a capital W
// for WILL, none for NOT; a number tells nothing.
TEST(WordRules, CapitalsOfAFormGoToItsFirstWord) {
  const vp::WordReader reader(Shipped("lists/wordrules.txt"), vp::DefaultCharClasses(vp::DefaultClasses::Durad),
                              durad::kMaxWord);
  testutil::StoreFixture fixture;
  WriteFile(fixture.dir / "t.txt", "We met John. Then John's Mother said: Won't you? 21st I-I-I Know.\n");
  durad::TextPassOptions options;
  options.rules = &reader;
  std::vector<durad::CapitalsPiece> pieces;
  options.capitals = &pieces;
  durad::TextPass(fixture.dir / "t.txt", reader.listClasses(), options).Count(fixture.words, [](long long) {});
  const durad::TextCapitals capitals = durad::JoinedCapitals(pieces);
  const auto of = [&](const char* word) {
    const auto found = capitals.find(durad::WordCache::HashOf(word));
    return found == capitals.end() ? std::pair<int, int>{0, 0}
                                   : std::pair<int, int>{static_cast<int>(found->second.written), static_cast<int>(found->second.telling)};
  };
  EXPECT_EQ(of("JOHN"), (std::pair<int, int>{2, 2}));
  EXPECT_EQ(of("MOTHER"), (std::pair<int, int>{1, 1}));
  EXPECT_EQ(of("WILL"), (std::pair<int, int>{1, 0}));  // after a colon: a sentence starts
  EXPECT_EQ(of("NOT"), (std::pair<int, int>{0, 0}));
  EXPECT_EQ(of("I"), (std::pair<int, int>{1, 0}));  // after "?": 21st between tells nothing
  EXPECT_EQ(of("KNOW"), (std::pair<int, int>{1, 1}));
  EXPECT_EQ(of("WE"), (std::pair<int, int>{1, 0}));
}

// Without a rule that asks for it, each class reads as the class table alone cuts it.
TEST(WordRules, ARuleReadsOnlyWhatItNames) {
  struct Case {
    const char* rules;
    const char* text;
    std::vector<std::string> words;
  } cases[] = {
      {"language en", "don't 21st HER--NOT I-I-I", {"DON", "T", "ST", "HER--NOT", "I-I-I"}},
      {"split N'T = NOT", "don't 21st HER--NOT I-I-I", {"DO", "NOT", "ST", "HER--NOT", "I-I-I"}},
      {"numbers ST", "don't 21st 21th HER--NOT", {"DON", "T", "TH", "HER--NOT"}},
      {"hyphens", "don't HER--NOT I-I-I", {"DON", "T", "HER", "NOT", "I-I-I"}},
      {"stutters 1", "I-I-I wh-what b-b-but", {"I", "WH-WHAT", "BUT"}},
      {"word O'CLOCK", "o'clock o'brien", {"O'CLOCK", "O", "BRIEN"}},
      {"split 'S", "John's it's", {"JOHN", "IT"}},
      {"split 'S =\nword IT'S = IT IS", "John's it's", {"JOHN", "IT", "IS"}},
      {"elision L'", "l'état l'", {"L'", "ÉTAT", "L"}},
      {"ending IN' = ING\nexcept MAIN", "goin' main' do'", {"GOING", "MAIN", "DO"}},
      {"fold ß SS", "Straße STRASSE", {"STRASSE", "STRASSE"}},
      {"upper i İ", "istanbul", {"İSTANBUL"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.rules) + " / " + c.text);
    const vp::WordRules rules = Parse(c.rules);
    ExpectThroughTextPass(rules, c.text, CountsOf(c.words));
    ExpectThroughWords(rules, c.text, CountsOf(c.words));
  }
}

// A form the fast check passes is read as itself, so that the check may stand
// in for the reading; every word read is 1 to 30 characters.
TEST(WordRules, APlainFormIsItsOwnReadingAndEveryWordFits) {
  const vp::WordReader reader(Shipped("lists/wordrules.txt"), vp::DefaultCharClasses(vp::DefaultClasses::Durad), 30);
  const std::string forms[] = {"THE", "WELL-KNOWN", "ÉTAT", "A4", "DON'T", "21ST", "1999", "I-I-I", "'", "''",
                               "-", "'S", "GOIN'", "O'CLOCK", "X--", std::string(30, 'A'), "ABC'" + std::string(26, 'D'),
                               "N'T", "'LL", "IN'", "0'S", "3-D", "--A--", "A'B'C'D"};
  for (const std::string& form : forms) {
    vp::ReadWords out;
    reader.Read(form, out);
    if (reader.Plain(form)) {
      ASSERT_EQ(out.size(), 1u) << form;
      EXPECT_EQ(out[0], form);
    }
    for (std::size_t i = 0; i < out.size(); ++i) {
      EXPECT_GE(out[i].size(), 1u) << form;
      EXPECT_LE(vp::CharCount(out[i]), 30u) << form;
    }
  }
  EXPECT_FALSE(reader.Plain("DON'T"));
  EXPECT_FALSE(reader.Plain("21ST"));
  EXPECT_FALSE(reader.Plain("A-B"));
  EXPECT_TRUE(reader.Plain("A4"));
}

std::vector<std::string> ReadingOf(const vp::WordReader& reader, std::string_view form) {
  vp::ReadWords out;
  reader.Read(form, out);
  std::vector<std::string> words;
  for (std::size_t i = 0; i < out.size(); ++i) words.emplace_back(out[i]);
  return words;
}

// The input pass takes a form that stands as it is without reading it, and
// leaves out one of digits alone: each answer is what the reading gives.
// Whether a form stands, by the default lists' rules (hyphens, stutters of
// two, numbers) and by rules with a hyphenated form of their own.
TEST(WordRules, AFormThatStandsIsItsOwnReading) {
  const vp::CharClassTable classes = vp::DefaultCharClasses(vp::DefaultClasses::Durad);
  const vp::WordReader lists(Shipped("lists/wordrules.txt"), classes, durad::kMaxWord);
  const vp::WordReader named(Parse("hyphens\nword CO-OP = COOP"), classes, durad::kMaxWord);
  struct Case {
    const vp::WordReader& reader;
    const char* form;
    bool stands;
  } cases[] = {
      {lists, "WELL-KNOWN", true}, {lists, "LOW-CARBON", true}, {lists, "A-B-C", true},    {lists, "B2B", true},
      {lists, "SO-SO", true},      {lists, "WH-WHY", false},    {lists, "I-I-I", false},   {lists, "B-B-BUT", false},
      {lists, "HER--NOT", false},  {lists, "X--", false},       {lists, "A-", false},      {lists, "DON'T", false},
      {lists, "WON\xE2\x80\x99T", false}, {lists, "21ST", false}, {lists, "1990S-ERA", false}, {lists, "1999", false},
      {lists, "ÉTAT", true},       {lists, "THE", true},        {named, "CO-OP", false},   {named, "CO-OPS", true},
      {named, "ON-AND-ON", true},  {named, "A--B", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    EXPECT_EQ(c.reader.AsItStands(c.form), c.stands);
    if (c.reader.AsItStands(c.form)) {
      EXPECT_EQ(ReadingOf(c.reader, c.form), std::vector<std::string>{c.form});
    }
    if (c.reader.Digits(c.form)) {
      EXPECT_TRUE(ReadingOf(c.reader, c.form).empty());
    }
  }
  EXPECT_TRUE(lists.Digits("1999"));
  EXPECT_FALSE(lists.Digits("21ST"));
}

// A worker remembers the readings of the forms it met last: what it gives is
// the reading of the form asked for, also once more forms than it has slots
// for have come between and taken theirs.
TEST(WordRules, ARememberedReadingIsTheFormsOwn) {
  const vp::WordReader reader(Shipped("lists/wordrules.txt"), vp::DefaultCharClasses(vp::DefaultClasses::Durad),
                              durad::kMaxWord);
  durad::RecentReadings recent(reader);
  const std::vector<std::string> endings = {"'S", "N'T", "'LL", "'VE", "IN'", "", "'", "-I"};
  std::vector<std::string> forms = {"IT'S", "WON'T", "21ST", "GOIN'", "O'CLOCK", "'EM", "AGAIN'"};
  for (std::size_t n = 0; forms.size() < 3 * durad::RecentReadings::kSlots; ++n) {
    forms.push_back("W" + std::to_string(n) + "X" + endings[n % endings.size()]);
  }
  std::mt19937 random(3);
  for (int round = 0; round < 20000; ++round) {
    // Often one of the first few, as texts repeat their contractions.
    const std::string& form = forms[round % 3 == 0 ? random() % 7 : random() % forms.size()];
    const vp::ReadWords& got = recent.Of(form);
    std::vector<std::string> words;
    for (std::size_t i = 0; i < got.size(); ++i) words.emplace_back(got[i]);
    ASSERT_EQ(words, ReadingOf(reader, form)) << form;
  }
}

TEST(WordRules, ProblemsNameTheirLineAndTheOtherLinesStillApply) {
  struct Case {
    const char* line;
    const char* message;  // a part of it
  } cases[] = {
      {"splt N'T = NOT", "unknown keyword \"splt\""},
      {"split NT = NOT", "holds no apostrophe"},
      {"split N'T NOT", "\"=\" expected"},
      {"word WONT = WILL NOT", "holds no apostrophe or hyphen"},
      {"word A'B = C = D", "a second \"=\""},
      {"ending IN' ING", "ending takes"},
      {"elision L", "letters and an apostrophe"},
      {"elision 'L'", "letters and an apostrophe"},
      {"numbers 1ST", "begins with a digit"},
      {"hyphens yes", "takes nothing"},
      {"stutters many", "from 0 to 9"},
      {"casing xx", "unknown casing"},
      {"fold ab C", "not one letter"},
      {"fold ' X", "cannot be folded"},
      {"language", "one code"},
      {"except", "one word or more"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    std::vector<vp::RulesProblem> problems;
    const vp::WordRules rules = vp::ParseWordRules({"# a comment", "word O'CLOCK", c.line, "  # indented", "hyphens"}, problems);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].line, 3u);
    EXPECT_NE(problems[0].message.find(c.message), std::string::npos) << problems[0].message;
    EXPECT_EQ(rules.rules, 2);
    EXPECT_TRUE(rules.hyphens);
    EXPECT_EQ(rules.words.count("O'CLOCK"), 1u);
    EXPECT_EQ(vp::RulesProblemText("wordrules.txt", problems[0]).rfind("wordrules.txt line 3: ", 0), 0u);
  }
}

TEST(WordRules, WordsOfTheFileAreReadAsTextsAre) {
  const vp::WordRules rules = Parse("casing tr\nfold ё е\nword o’clock\nsplit ’ll = will\nword ili'i\nlanguage tr\nelision qu'");
  EXPECT_EQ(rules.words.count("O'CLOCK"), 1u);
  EXPECT_EQ(rules.words.count("İLİ'İ"), 1u);
  ASSERT_EQ(rules.splits.size(), 1u);
  EXPECT_EQ(rules.splits[0].piece, "'LL");
  EXPECT_EQ(rules.splits[0].words, std::vector<std::string>{"WİLL"});
  ASSERT_EQ(rules.folds.count(0x401), 1u);  // Ё, written ё
  EXPECT_EQ(rules.folds.at(0x401), "Е");
  EXPECT_EQ(rules.elisions, std::vector<std::string>{"QU'"});
  EXPECT_EQ(rules.language, "tr");
}

// A hyphenated word of no list joins the family of its rarest content part.
TEST(WordRules, CompoundsJoinTheFamilyOfTheirRarestContentPart) {
  const vp::WordRules rules = Parse("compounds\nfunction-words TO BE THE OF X");
  std::map<std::string, durad::ListPlace, std::less<>> index = {
      {"LOW", {1, "LOW"}},     {"CARBON", {4, "CARBON"}}, {"FATHER", {2, "FATHER"}}, {"TO", {1, "TO"}},
      {"BE", {1, "BE"}},       {"STATE", {1, "STATE"}},   {"ART", {3, "ART"}},       {"THE", {1, "THE"}},
      {"OF", {1, "OF"}},       {"RAY", {5, "RAY"}},       {"X", {12, "X"}},          {"SCIENCE", {2, "SCIENCE"}},
      {"SCI", {7, "SCI"}},     {"FI", {12, "FI"}},        {"FATHERS", {2, "FATHER"}}};
  struct Case {
    const char* word;
    bool placed;
    int list;
    const char* headword;
  } cases[] = {
      {"LOW-CARBON", true, 4, "CARBON"},   {"CARBON-LOW", true, 4, "CARBON"},     {"FATHER-TO-BE", true, 2, "FATHER"},
      {"STATE-OF-THE-ART", true, 3, "ART"}, {"X-RAY", true, 5, "RAY"},           {"TO-BE", true, 1, "TO"},
      {"FATHERS-TO-BE", true, 2, "FATHER"}, {"LOW-FAT", false, 0, ""},           {"LOW", false, 0, ""},
      {"SCI-FI", true, 12, "FI"},           {"LOW--CARBON", false, 0, ""},        {"-LOW", false, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.word);
    durad::ListPlace place;
    ASSERT_EQ(durad::CompoundPlace(rules, index, c.word, place), c.placed);
    if (!c.placed) continue;
    EXPECT_EQ(place.list, c.list);
    EXPECT_EQ(place.headword, c.headword);
  }
}

// The index of the lists' words that compounds are placed by: the quick
// reading of ASCII lines agrees with the whole reading, on the default lists
// and on lines of every kind.
TEST(WordRules, TheListsIndexReadsEveryLineAsTheListReadersDo) {
  class Quiet : public durad::EntryProblems {
   public:
    void Report(const std::string&, const std::string&, int) override {}
  } quiet;
  const vp::CharClassTable base = vp::DefaultCharClasses(vp::DefaultClasses::Durad);
  const vp::WordReader quick(Shipped("lists/wordrules.txt"), base, durad::kMaxWord);
  // A fold of a letter no list holds: every line then takes the whole reading.
  vp::WordRules slowRules = Shipped("lists/wordrules.txt");
  slowRules.folds[0x2C65] = "X";
  const vp::WordReader slow(slowRules, base, durad::kMaxWord);
  std::vector<std::pair<int, std::vector<std::string>>> lists = {
      {1, {"\tQXORPHAN", "# note", "able 5", "\tability 12", "*unable", "", "\t# indented", "ABOUT", "123",
           "\tQXNOFAMILY", "  ", "3D 4", "ÉTÉ", "\tété's", "o'clock", "\tma'am", std::string(35, 'q'), "\tnaïve 2", "ABLE"}},
      {2, {"ABOUT", "\tQXSHADOWED", "ABILITY", "\tQXLATER", "C#3", "café", "\tCAFE"}}};
  for (int n = 1; n <= 12; ++n) {
    lists.emplace_back(n + 2, vp::ReadTextLines(kSource + "/lists/BASEWRD" + std::to_string(n) + ".txt").lines);
  }
  const durad::ListSyntax fast{quick.listClasses(), quiet, &quick}, whole{slow.listClasses(), quiet, &slow};
  const auto a = durad::IndexLists(fast, lists), b = durad::IndexLists(whole, lists);
  EXPECT_EQ(a.size(), b.size());
  for (const auto& [word, place] : b) {
    const auto found = a.find(word);
    ASSERT_NE(found, a.end()) << word;
    EXPECT_EQ(found->second.list, place.list) << word;
    EXPECT_EQ(found->second.headword, place.headword) << word;
  }
  EXPECT_EQ(a.count("QXORPHAN") + a.count("QXNOFAMILY") + a.count("QXSHADOWED"), 0u);
  EXPECT_EQ(a.at("ABILITY").headword, "ABLE");
  EXPECT_EQ(a.count("QXLATER"), 0u);  // a family whose headword an earlier list holds is passed over
  EXPECT_EQ(a.at("O'CLOCK").list, 1);
  EXPECT_EQ(a.at("MA'AM").headword, "O'CLOCK");
  EXPECT_EQ(a.count(std::string(30, 'Q')), 1u);
  EXPECT_EQ(a.at("D").headword, "D");
}

namespace {

// A folder "lists" in `dir`, for the files a test writes into it.
void MakeLists(const TempDir& dir) { std::filesystem::create_directories(dir / "lists"); }

// The rows of a durad tidy table: type -> "family,list,frequency".
std::map<std::string, std::string> TidyRows(const std::string& csv) {
  std::map<std::string, std::string> rows;
  std::istringstream in(csv);
  std::string line;
  std::getline(in, line);  // the header
  while (std::getline(in, line)) {
    std::vector<std::string> cells;
    std::stringstream cut(line);
    for (std::string cell; std::getline(cut, cell, ',');) cells.push_back(cell);
    if (cells.size() >= 5) rows[cells[0]] = cells[1] + "," + cells[2] + "," + cells[4];
  }
  return rows;
}

// The types and frequencies of a words-cli CSV results file.
Counts WordsCsvTypes(const std::string& csv) {
  Counts types;
  std::istringstream in(csv);
  std::string line;
  bool inside = false;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line == "Word Type,Frequency") {
      inside = true;
      continue;
    }
    if (!inside) continue;
    if (line.rfind(" ... ", 0) == 0) break;
    const auto comma = line.rfind(',');
    types[line.substr(0, comma)] = std::stoi(line.substr(comma + 1));
  }
  return types;
}

}  // namespace

// A profile against small lists by a small rules file: won't is counted under
// WILL and NOT, haven't under HAVE and NOT and never HAVEN, LOW-CARBON in the
// family of CARBON; without the rules, the old reading.
TEST(WordRulesProfile, ContractionsAndCompoundsCountWhereTheRulesSay) {
  TempDir dir;
  MakeLists(dir);
  WriteFile(dir / "lists/BASEWRD1.txt", testutil::Crlf({"WILL", "NOT", "HAVE", "\tHAS", "WIN", "\tWON", "I", "LOW", "FATHER",
                                                        "TO", "BE", "\tIS", "WE", "O'CLOCK"}));
  WriteFile(dir / "lists/BASEWRD2.txt", testutil::Crlf({"HAVEN", "CARBON", "T"}));
  WriteFile(dir / "lists/wordrules.txt", "language en\nsplit N'T = NOT\nword WON'T = WILL NOT\nword O'CLOCK\n"
                                         "compounds\nfunction-words TO BE\n");
  WriteFile(dir / "t.txt", "I won't. We haven't. Low-carbon father-to-be at one o'clock.\n");
  const auto ruled =
      RunIn(dir.path(), DURAD_CLI, {"run", "--list-dir", "lists", "-n", "2", "--csv", "--mark-texts", "-o", "r", "t.txt"});
  ASSERT_EQ(ruled.status, 0) << ruled.err;
  const std::map<std::string, std::string> rows = TidyRows(ReadFile(dir / "r_durad.csv"));
  const std::map<std::string, std::string> expected = {
      {"I", "I,1,1"},           {"WILL", "WILL,1,1"},         {"NOT", "NOT,1,2"},
      {"WE", "WE,1,1"},         {"HAVE", "HAVE,1,1"},         {"LOW-CARBON", "CARBON,2,1"},
      {"FATHER-TO-BE", "FATHER,1,1"}, {"AT", ",,1"},          {"ONE", ",,1"},
      {"O'CLOCK", "O'CLOCK,1,1"}};
  EXPECT_EQ(rows, expected);
  // Each form marked with the highest list of its words.
  EXPECT_NE(ReadFile(dir / "t.mrk").find("I WON'T. WE HAVEN'T. {2}LOW-CARBON FATHER-TO-BE {!}AT {!}ONE O'CLOCK.\r\n"),
            std::string::npos)
      << ReadFile(dir / "t.mrk");
  const std::string results = ReadFile(dir / "r_durad.txt");
  EXPECT_NE(results.find("Word rules: lists/wordrules.txt (en, 6 rules)\r\n"), std::string::npos);

  const auto plain = RunIn(dir.path(), DURAD_CLI, {"run", "--list-dir", "lists", "-n", "2", "--csv", "--no-rules", "-o", "p", "t.txt"});
  ASSERT_EQ(plain.status, 0) << plain.err;
  const std::map<std::string, std::string> old = TidyRows(ReadFile(dir / "p_durad.csv"));
  EXPECT_EQ(old.at("WON"), "WIN,1,1");
  EXPECT_EQ(old.at("HAVEN"), "HAVEN,2,1");
  EXPECT_EQ(old.at("T"), "T,2,2");
  EXPECT_EQ(old.at("LOW-CARBON"), ",,1");
  EXPECT_EQ(old.count("O'CLOCK"), 0u);
  EXPECT_EQ(ReadFile(dir / "p_durad.txt").find("Word rules"), std::string::npos);

  // words-cli by the same file counts the types the profile has.
  const auto counted = RunIn(dir.path(), WORDS_CLI, {"--rules", "lists/wordrules.txt", "--csv", "--alpha", "--no-freq", "-o", "w.txt", "t.txt"});
  ASSERT_EQ(counted.status, 0) << counted.err;
  Counts profiled;
  for (const auto& [type, row] : rows) profiled[type] = std::stoi(row.substr(row.rfind(',') + 1));
  EXPECT_EQ(WordsCsvTypes(ReadFile(dir / "w_result.csv")), profiled);
  EXPECT_NE(counted.out.find("Word rules: lists/wordrules.txt (en, 6 rules)"), std::string::npos);

  // The coloured text of the report shows each form as it was counted: won't
  // in list 1 (WILL, NOT), haven't never as HAVEN of list 2, and a form that
  // reads as no word (21st, with `numbers`) left plain.
  WriteFile(dir / "lists/wordrules.txt", "language en\nsplit N'T = NOT\nword WON'T = WILL NOT\nword O'CLOCK\n"
                                         "compounds\nfunction-words TO BE\nnumbers ST\n");
  WriteFile(dir / "h.txt", "I won't. We haven't. Low-carbon, the 21st.\n");
  const auto html = RunIn(dir.path(), DURAD_CLI, {"run", "--list-dir", "lists", "-n", "2", "--html", "-o", "h", "h.txt"});
  ASSERT_EQ(html.status, 0) << html.err;
  const std::string page = ReadFile(dir / "h_durad.html");
  for (const char* span : {"<span class=\"w l1\" title=\"family WILL \xC2\xB7 list 1", ">won&#39;t</span>",
                           "<span class=\"w l1\" title=\"family HAVE \xC2\xB7 list 1", ">haven&#39;t</span>",
                           "<span class=\"w l2\" title=\"family CARBON \xC2\xB7 list 2", ">Low-carbon</span>",
                           "the</span> 21st."}) {
    EXPECT_NE(page.find(span), std::string::npos) << span;
  }
  EXPECT_EQ(page.find("family HAVEN"), std::string::npos);
}

// The table of the issue through both whole programs: French elisions with
// AUJOURD'HUI, Turkish İ and ı, Greek capitals, Russian Ё.
TEST(WordRulesProfile, LanguagesReadAlikeInBothPrograms) {
  struct Case {
    const char* language;
    const char* list;  // the words of BASEWRD1.txt, one family each
    const char* text;
    Counts types;
  } cases[] = {
      {"fr", "L'\nD'\nAUJOURD'HUI\nÉTAT\n", "L'état d'aujourd'hui. Aujourd'hui l'État.",
       {{"L'", 2}, {"ÉTAT", 2}, {"D'", 1}, {"AUJOURD'HUI", 2}}},
      {"tr", "İSTANBUL\nISTANBUL\n", "İstanbul istanbul ISTANBUL Istanbul ılık", {{"İSTANBUL", 2}, {"ISTANBUL", 2}, {"ILIK", 1}}},
      {"el", "σοφός\n", "ΣΟΦΌΣ σοφός ΣΟΦΟΣ Σοφός", {{"ΣΟΦΟΣ", 4}}},
      {"ru", "ещё\n", "ещё ЕЩЁ еще Ещё", {{"ЕЩЕ", 4}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    TempDir dir;
    MakeLists(dir);
    WriteFile(dir / "lists/BASEWRD1.txt", testutil::ToCrlf(c.list));
    WriteFile(dir / "lists/wordrules.txt", ReadFile(kSource + "/docs/wordrules/" + c.language + ".txt"));
    WriteFile(dir / "t.txt", std::string(c.text) + "\n");
    const auto profile = RunIn(dir.path(), DURAD_CLI, {"run", "--list-dir", "lists", "-n", "1", "--csv", "-o", "r", "t.txt"});
    ASSERT_EQ(profile.status, 0) << profile.err;
    Counts profiled;
    for (const auto& [type, row] : TidyRows(ReadFile(dir / "r_durad.csv"))) {
      profiled[type] = std::stoi(row.substr(row.rfind(',') + 1));
      // The list's words are read as the texts' are, so each type but ILIK is found in it.
      if (type != "ILIK") {
        EXPECT_EQ(row.substr(row.find(',') + 1, 2), "1,") << type;
      }
    }
    EXPECT_EQ(profiled, c.types);
    const auto counted = RunIn(dir.path(), WORDS_CLI, {"--rules", "lists/wordrules.txt", "--csv", "--alpha", "--no-freq", "-o", "w.txt", "t.txt"});
    ASSERT_EQ(counted.status, 0) << counted.err;
    EXPECT_EQ(WordsCsvTypes(ReadFile(dir / "w_result.csv")), c.types);
  }
}

// Without the file, a run is what it always was; --no-rules makes a folder
// with the file read as one without it.
TEST(WordRulesProfile, NoRulesReadsAsAFolderWithoutTheFile) {
  TempDir with, without;
  const std::string text = "I don't think the 1990s' low-carbon goin'--on won't I-I-I\n";
  for (const TempDir* dir : {&with, &without}) {
    MakeLists(*dir);
    WriteFile(*dir / "lists/BASEWRD1.txt", testutil::Crlf({"DO", "\tDON", "NOT", "THINK", "LOW", "CARBON"}));
    WriteFile(*dir / "t.txt", text);
  }
  WriteFile(with / "lists/wordrules.txt", ReadFile(kSource + "/lists/wordrules.txt"));
  const auto a = RunIn(with.path(), DURAD_CLI, {"run", "--list-dir", "lists", "-n", "1", "--no-rules", "--csv", "-o", "r", "t.txt"});
  const auto b = RunIn(without.path(), DURAD_CLI, {"run", "--list-dir", "lists", "-n", "1", "--csv", "-o", "r", "t.txt"});
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(b.status, 0) << b.err;
  EXPECT_EQ(testutil::MaskVolatile(ReadFile(with / "r_durad.txt")), testutil::MaskVolatile(ReadFile(without / "r_durad.txt")));
  EXPECT_EQ(ReadFile(with / "r_durad.csv"), ReadFile(without / "r_durad.csv"));
  EXPECT_EQ(testutil::MaskVolatile(a.out), testutil::MaskVolatile(b.out));
}

// A file with a line it cannot read: the run goes on with the rest, says so
// with the file and the line, and ends with status 3.
TEST(WordRulesProfile, ALineThatCannotBeReadIsToldAndTheRestApply) {
  TempDir dir;
  MakeLists(dir);
  WriteFile(dir / "lists/BASEWRD1.txt", testutil::Crlf({"DO", "NOT"}));
  WriteFile(dir / "lists/wordrules.txt", "split N'T = NOT\nsplt 'S\n");
  WriteFile(dir / "t.txt", "don't\n");
  const auto r = RunIn(dir.path(), DURAD_CLI, {"run", "--list-dir", "lists", "-n", "1", "--csv", "-o", "r", "t.txt"});
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.err.find("lists/wordrules.txt line 2: unknown keyword \"splt\", line skipped"), std::string::npos) << r.err;
  EXPECT_EQ(TidyRows(ReadFile(dir / "r_durad.csv")), (std::map<std::string, std::string>{{"DO", "DO,1,1"}, {"NOT", "NOT,1,1"}}));
  const auto w = RunIn(dir.path(), WORDS_CLI, {"--rules", "lists/wordrules.txt", "-o", "w", "t.txt"});
  EXPECT_EQ(w.status, 1);
  EXPECT_NE(w.err.find("line 2: unknown keyword"), std::string::npos) << w.err;
  const auto missing = RunIn(dir.path(), WORDS_CLI, {"--rules", "nowhere.txt", "-o", "w", "t.txt"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("nowhere.txt"), std::string::npos);
}
