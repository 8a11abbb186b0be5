// Texts and lists in other alphabets, end to end through durad-cli and
// words-cli: the words found, their upper case and order, the marked text,
// the coloured HTML, the CSV, and the same profile from UTF-8 and UTF-16.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <vector>

#include "common/encoding.h"
#include "tests/support/testutil.h"

using testutil::ReadFile;
using testutil::RunIn;
using testutil::TempDir;
using testutil::WriteFile;

namespace {

struct Script {
  const char* name;
  std::string text;           // UTF-8, as a teacher's file has it
  std::string list1;          // BASEWRD1.txt, UTF-8
  std::vector<std::string> notInLists;  // upper case, in the order the results list them
  std::string marked;         // the marked text's first line of text
  std::string colouredWord;   // a word of list 1 as the HTML shows it, in the text's case
  std::string csvRow;         // the start of the CSV row of a word of list 1
};

// Windows-1252's characters sort first (by their byte there), then every
// other character by code point; none of it asks the locale.
const Script kScripts[] = {
    {"Russian",
     "\xD0\x9C\xD0\xB0\xD0\xBC\xD0\xB0 \xD0\xBC\xD1\x8B\xD0\xBB\xD0\xB0 \xD1\x80\xD0\xB0\xD0\xBC\xD1\x83, "
     "\xD1\x91\xD0\xB6 \xD0\xB1\xD1\x8B\xD0\xBB \xD1\x80\xD0\xB0\xD0\xB4. \xD0\xBC\xD0\xB0\xD0\xBC\xD1\x8B\n",
     "\xD0\xBC\xD0\xB0\xD0\xBC\xD0\xB0\n\t\xD0\xBC\xD0\xB0\xD0\xBC\xD1\x8B\n",
     // ЁЖ (U+0401) before БЫЛ (U+0411) ... : code point order
     {"\xD0\x81\xD0\x96", "\xD0\x91\xD0\xAB\xD0\x9B", "\xD0\x9C\xD0\xAB\xD0\x9B\xD0\x90", "\xD0\xA0\xD0\x90\xD0\x94",
      "\xD0\xA0\xD0\x90\xD0\x9C\xD0\xA3"},
     "\xD0\x9C\xD0\x90\xD0\x9C\xD0\x90 {!}\xD0\x9C\xD0\xAB\xD0\x9B\xD0\x90 {!}\xD0\xA0\xD0\x90\xD0\x9C\xD0\xA3, ",
     "\xD0\x9C\xD0\xB0\xD0\xBC\xD0\xB0", "\xD0\x9C\xD0\x90\xD0\x9C\xD0\x90,\xD0\x9C\xD0\x90\xD0\x9C\xD0\x90,1,"},
    {"Greek",
     "\xCE\x97 \xCE\xB3\xCE\xAC\xCF\x84\xCE\xB1 \xCE\xBA\xCE\xB1\xCE\xB9 \xCE\xBF \xCF\x83\xCE\xBA\xCF\x8D\xCE\xBB\xCE\xBF"
     "\xCF\x82. \xCE\x93\xCE\xAC\xCF\x84\xCE\xB1!\n",
     "\xCE\xB3\xCE\xAC\xCF\x84\xCE\xB1\n",
     // final sigma upper-cases to Σ; Ο (U+039F) before Σ (U+03A3)
     {"\xCE\x97", "\xCE\x9A\xCE\x91\xCE\x99", "\xCE\x9F", "\xCE\xA3\xCE\x9A\xCE\x8E\xCE\x9B\xCE\x9F\xCE\xA3"},
     "{!}\xCE\x97 \xCE\x93\xCE\x86\xCE\xA4\xCE\x91 {!}\xCE\x9A\xCE\x91\xCE\x99 ",
     "\xCE\xB3\xCE\xAC\xCF\x84\xCE\xB1", "\xCE\x93\xCE\x86\xCE\xA4\xCE\x91,\xCE\x93\xCE\x86\xCE\xA4\xCE\x91,1,"},
    {"Polish",
     "\xC5\x81\xC3\xB3\x64\xC5\xBA to miasto. Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 g\xC4\x99\xC5\x9B\x6C\xC4\x85 "
     "ja\xC5\xBA\xC5\x84!\n",
     "\xC5\x82\xC3\xB3\x64\xC5\xBA\nmiasto\n",
     // words that begin with a Windows-1252 letter first; Ł (U+0141) is not one
     {"G\xC4\x98\xC5\x9AL\xC4\x84", "JA\xC5\xB9\xC5\x83", "TO", "ZA\xC5\xBB\xC3\x93\xC5\x81\xC4\x86"},
     "\xC5\x81\xC3\x93\x44\xC5\xB9 {!}TO MIASTO. ",
     "\xC5\x81\xC3\xB3\x64\xC5\xBA", "\xC5\x81\xC3\x93\x44\xC5\xB9,\xC5\x81\xC3\x93\x44\xC5\xB9,1,"},
    {"Czech",
     "P\xC5\x99\xC3\xAD\x6C\x69\xC5\xA1 \xC5\xBE\x6C\x75\xC5\xA5ou\xC4\x8Dk\xC3\xBD k\xC5\xAF\xC5\x88 \xC3\xBAp\xC4\x9Bl.\n"
     "l\xC3\xA9to l\xC5\xBE\xC3\xAD\x63\x65\n",
     "k\xC5\xAF\xC5\x88\n",
     // š and ž upper-case as in Windows-1252; Ž (0x8E) sorts before É (0xC9) and Ú (0xDA)
     {"L\xC5\xBD\xC3\x8D\x43\x45", "L\xC3\x89TO", "P\xC5\x98\xC3\x8DLI\xC5\xA0", "\xC5\xBDLU\xC5\xA4OU\xC4\x8CK\xC3\x9D", "\xC3\x9AP\xC4\x9AL"},
     "{!}P\xC5\x98\xC3\x8DLI\xC5\xA0 {!}\xC5\xBDLU\xC5\xA4OU\xC4\x8CK\xC3\x9D K\xC5\xAE\xC5\x87 ",
     "k\xC5\xAF\xC5\x88", "K\xC5\xAE\xC5\x87,K\xC5\xAE\xC5\x87,1,"},
    {"Turkish",
     "I\xC5\x9F\xC4\xB1k \xC4\xB1l\xC4\xB1k, \xC4\xB0stanbul'da i\xC4\x9Fne.\n",
     "\xC4\xB1\x6C\xC4\xB1k\n",
     // ı and i both give I (no locale); İ stays İ (U+0130, after the rest)
     {"DA", "I\xC4\x9ENE", "I\xC5\x9EIK", "\xC4\xB0STANBUL"},
     "{!}I\xC5\x9EIK ILIK, {!}\xC4\xB0STANBUL'{!}DA ",
     "\xC4\xB1\x6C\xC4\xB1k", "ILIK,ILIK,1,"},
    {"Vietnamese, decomposed",
     "Tie\xCC\x82\xCC\x81ng Vie\xCC\xA3\xCC\x82t hay. Ti\xE1\xBA\xBFng!\n",
     "ti\xE1\xBA\xBFng\n",
     // read in NFC: the decomposed and the precomposed ế are one word
     {"HAY", "VI\xE1\xBB\x86T"},
     "TI\xE1\xBA\xBENG {!}VI\xE1\xBB\x86T {!}HAY. ",
     "Ti\xE1\xBA\xBFng", "TI\xE1\xBA\xBENG,TI\xE1\xBA\xBENG,1,1,2,"},
    {"Hebrew",
     "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D \xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D, \xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D.\n",
     "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D\n",
     {"\xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D"},
     "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D {!}\xD7\xA2\xD7\x95\xD7\x9C\xD7\x9D, ",
     "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D", "\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D,\xD7\xA9\xD7\x9C\xD7\x95\xD7\x9D,1,1,2,"},
    {"Arabic",
     "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 \xD8\xA8\xD8\xA7\xD9\x84\xD8\xB9\xD8\xA7\xD9\x84\xD9\x85 "
     "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7\n",
     "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7\n",
     {"\xD8\xA8\xD8\xA7\xD9\x84\xD8\xB9\xD8\xA7\xD9\x84\xD9\x85"},
     "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7 {!}\xD8\xA8\xD8\xA7\xD9\x84\xD8\xB9\xD8\xA7\xD9\x84\xD9\x85 ",
     "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7", "\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7,\xD9\x85\xD8\xB1\xD8\xAD\xD8\xA8\xD8\xA7,1,1,2,"},
};

// The first column of the section of types in no list.
std::vector<std::string> TypesNotInLists(const std::string& results) {
  std::vector<std::string> words;
  std::istringstream in(results.substr(results.find("Types Not Found In Any List")));
  std::string line;
  std::getline(in, line);
  std::getline(in, line);
  std::getline(in, line);  // the header
  while (std::getline(in, line) && line != "\r") words.push_back(line.substr(0, line.find(' ')));
  return words;
}

// The results file from the word list on, which the run's timing does not touch.
std::string Sections(const std::string& results) {
  return results.substr(results.find("WORD LIST"), results.find(" time taken") - results.find("WORD LIST"));
}

}  // namespace

TEST(Scripts, EachAlphabetIsProfiledCountedAndShown) {
  for (const Script& s : kScripts) {
    SCOPED_TRACE(s.name);
    TempDir dir;
    WriteFile(dir / "BASEWRD1.txt", s.list1);
    WriteFile(dir / "t.txt", s.text);
    const auto r = RunIn(dir.path(), DURAD_CLI,
                         {"run", "--yes", "-n", "1", "--mark-texts", "--html", "--csv", "-o", "p", "t.txt"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string results = ReadFile(dir / "p_durad.txt");
    EXPECT_EQ(TypesNotInLists(results), s.notInLists);
    // Columns are counted in characters: the figures line up under the header.
    const std::string first = s.notInLists.front();
    EXPECT_NE(results.find("\r\n" + first + std::string(30 - vp::EncodeFromUtf8(first, vp::FileEncoding::Utf16Le).size() / 2, ' ') + "\t"),
              std::string::npos);
    const std::string marked = ReadFile(dir / "t.mrk");
    EXPECT_NE(marked.find(s.marked), std::string::npos) << marked;
    EXPECT_NE(ReadFile(dir / "p_durad.html").find("<span class=\"w l1\" title=\"family"), std::string::npos);
    EXPECT_NE(ReadFile(dir / "p_durad.html").find("\">" + s.colouredWord + "</span>"), std::string::npos);
    EXPECT_NE(ReadFile(dir / "p_durad.csv").find("\n" + s.csvRow), std::string::npos) << ReadFile(dir / "p_durad.csv");

    // The same text in UTF-16, lists in UTF-16 too: the same profile, in UTF-8.
    TempDir wide;
    WriteFile(wide / "BASEWRD1.txt", "\xFF\xFE" + vp::EncodeFromUtf8(s.list1, vp::FileEncoding::Utf16Le));
    WriteFile(wide / "t.txt", "\xFE\xFF" + vp::EncodeFromUtf8(s.text, vp::FileEncoding::Utf16Be));
    ASSERT_EQ(RunIn(wide.path(), DURAD_CLI, {"run", "--yes", "-n", "1", "-o", "p", "t.txt"}).status, 0);
    EXPECT_EQ(Sections(ReadFile(wide / "p_durad.txt")), Sections(results));

    // words counts the same types, in the same order, with the list's words among them.
    ASSERT_EQ(RunIn(dir.path(), WORDS_CLI, {"--alpha", "-o", "w", "t.txt"}).status, 0);
    const std::string counted = ReadFile(dir / "w.txt");
    std::size_t at = counted.find(" ... in alphabetical order ...");
    for (const std::string& w : s.notInLists) {
      const std::size_t found = counted.find("\r\n" + w + " ", at);
      EXPECT_NE(found, std::string::npos) << w;
      at = found == std::string::npos ? at : found;
    }
  }
}

// Lists made from some texts profile others: the families of the corpus by
// frequency, in bands of --size, counted as durad counts, the whole set or
// nothing; a lemma table groups forms into families.
TEST(MakeLists, ListsFromOneHalfOfACorpusProfileTheOtherHalf) {
  TempDir dir;
  const std::string texts = std::string(EXAMPLES_DIR) + "/texts/";
  std::filesystem::create_directories(dir / "half");
  for (const char* t : {"sotu_1790_george_washington.txt", "sotu_1905_theodore_roosevelt.txt",
                        "sotu_1962_john_f_kennedy.txt"}) {
    std::filesystem::copy_file(texts + t, dir / (std::string("half/") + t));
  }
  const auto made = RunIn(dir.path(), DURAD_CLI,
                          {"make-lists", "--from", "half", "--size", "500", "--bands", "4", "--to", "lists"});
  ASSERT_EQ(made.status, 0) << made.err;
  for (int n = 1; n <= 4; ++n) EXPECT_TRUE(std::filesystem::exists(dir / ("lists/BASEWRD" + std::to_string(n) + ".txt")));
  EXPECT_NE(ReadFile(dir / "lists/README.txt").find("from half: 3 texts, "), std::string::npos);
  // The first list starts with the most frequent word, and each family holds one type.
  const std::string first = ReadFile(dir / "lists/BASEWRD1.txt");
  EXPECT_EQ(first.substr(0, 4), "THE ");
  EXPECT_EQ(first.find('\t'), std::string::npos);
  std::size_t lines = 0;
  for (char c : first) lines += c == '\n';
  EXPECT_EQ(lines, 500u);

  // The other half, profiled against them: list 1 covers two thirds of its
  // tokens (66.68 %), the four lists four fifths (79.63 %).
  for (const char* t : {"sotu_1862_abraham_lincoln.txt", "sotu_2015_barack_obama.txt"}) {
    std::filesystem::copy_file(texts + t, dir / t);
  }
  const auto run = RunIn(dir.path(), DURAD_CLI,
                         {"run", "--yes", "-n", "4", "--list-dir", "lists", "-o", "p", "sotu_1862_abraham_lincoln.txt",
                          "sotu_2015_barack_obama.txt"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string results = ReadFile(dir / "p_durad.txt");
  const std::size_t one = results.find("\r\none ");
  ASSERT_NE(one, std::string::npos);
  const double listOne = std::stod(results.substr(results.find('/', one) + 1, 6));
  EXPECT_GT(listOne, 60.0) << results.substr(one, 400);
  const std::size_t rest = results.find("\r\nnot in the lists ");
  EXPECT_LT(std::stod(results.substr(results.find('/', rest) + 1, 6)), 25.0) << results.substr(one, 400);

  // A lemma table makes families; a range of more texts than there are leaves nothing, and writes nothing.
  WriteFile(dir / "lemmas.txt", "was\tbe\nis\tbe\nare\tbe\nbe\tbe\n");
  ASSERT_EQ(RunIn(dir.path(), DURAD_CLI, {"make-lists", "--from", "half", "--lemmas", "lemmas.txt", "--to", "lemma"}).status, 0);
  EXPECT_NE(ReadFile(dir / "lemma/BASEWRD1.txt").find("\r\n\tIS "), std::string::npos);
  EXPECT_EQ(ReadFile(dir / "lemma/BASEWRD1.txt").find("\r\nIS "), std::string::npos);
  EXPECT_EQ(RunIn(dir.path(), DURAD_CLI, {"make-lists", "--from", "half", "--min-range", "4", "--to", "none"}).status, 1);
  EXPECT_FALSE(std::filesystem::exists(dir / "none/BASEWRD1.txt"));
}

// An upper case may be longer than its lower (ɐ, two bytes, gives Ɐ, three)
// or shorter (ı gives I): both programs count the word in its upper case, and
// the marked text keeps what lies between the words.
TEST(Scripts, UpperCasesOfAnotherLength) {
  TempDir dir;
  WriteFile(dir / "BASEWRD1.txt", "ix\n");
  WriteFile(dir / "t.txt", "\xC9\x90" "bc, \xC4\xB1x; \xC9\x90" "bc!\n");
  ASSERT_EQ(RunIn(dir.path(), DURAD_CLI, {"run", "--yes", "-n", "1", "--mark-texts", "-o", "p", "t.txt"}).status, 0);
  const std::string results = ReadFile(dir / "p_durad.txt");
  EXPECT_EQ(TypesNotInLists(results), std::vector<std::string>{"\xE2\xB1\xAF" "BC"});
  EXPECT_NE(results.find("\r\n\xE2\xB1\xAF" "BC" + std::string(27, ' ') + "\t     1\t     2"), std::string::npos);
  EXPECT_NE(ReadFile(dir / "t.mrk").find("{!}\xE2\xB1\xAF" "BC, IX; {!}\xE2\xB1\xAF" "BC!"), std::string::npos);
  ASSERT_EQ(RunIn(dir.path(), WORDS_CLI, {"--alpha", "-o", "w", "t.txt"}).status, 0);
  const std::string counted = ReadFile(dir / "w.txt");
  EXPECT_NE(counted.find("\r\nIX "), std::string::npos);
  EXPECT_NE(counted.find("\r\n\xE2\xB1\xAF" "BC" + std::string(37 + 1 + 11, ' ') + "2\r\n"), std::string::npos) << counted;
}
