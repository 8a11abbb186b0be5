// make-lists writes the word rules of the corpus's language beside the lists
// (--language, or the language the dictionary's name begins with), counts the
// corpus by them, and a profile against the lists then reads texts by them;
// without a language there is no rules file and the plain reading holds. The
// rules file is part of make-lists's change: asked for, backed up, undone.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "tests/support/testutil.h"

using testutil::ReadFile;
using testutil::RunIn;
using testutil::TempDir;
using testutil::WriteFile;

namespace {

std::string Source(const std::string& path) { return ReadFile(std::string(SOURCE_DIR) + "/" + path); }

// The tokens "not in the lists" of a results file.
long long TokensNotInLists(const std::string& results) {
  const std::size_t at = results.find("\r\nnot in the lists ");
  if (at == std::string::npos) return -1;
  return std::stoll(results.substr(at + 19, results.find('/', at) - at - 19));
}

// A profile of `text` against the lists of `lists`: its tokens in no list.
long long NotInLists(const TempDir& dir, const std::string& lists, const std::string& text) {
  WriteFile(dir / "text.txt", text);
  const auto run = RunIn(dir.path(), DURAD_CLI, {"run", "--yes", "-n", "1", "--list-dir", lists, "-o", "p", "text.txt"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out.find("ERROR"), std::string::npos) << run.out;
  return TokensNotInLists(ReadFile(dir / "p_durad.txt"));
}

// The folder's files by name, but its backups and its lock.
std::map<std::string, std::string> Files(const std::filesystem::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (e.is_regular_file() && name[0] != '.') files[name] = ReadFile(e.path().string());
  }
  return files;
}

}  // namespace

// Each way of naming the language writes its rules, as the language's file
// has them (with CR LF), and counts the corpus by them: French elisions are
// words of their own and AUJOURD'HUI stays whole; Turkish i upper-cases to İ,
// ı to I; German keeps ß apart from SS (its fold is written, turned off). A
// profile against the lists reads texts the same way.
TEST(MakeListsLanguage, WritesTheLanguagesRulesAndCountsByThem) {
  TempDir dir;
  // A dictionary whose file name begins with a language: de_DE.dic.
  WriteFile(dir / "de_DE.aff", Source("tests/dictionaries/tiny.aff"));
  WriteFile(dir / "de_DE.dic", Source("tests/dictionaries/tiny.dic"));
  struct Case {
    std::vector<std::string> options;
    std::string corpus, rulesFile, list;
    std::string found, notFound;  // texts whose tokens are all in the lists, and one with a token in none
  };
  const Case cases[] = {
      {{"--language", "fr"},
       "L'homme et l'\xC3\x89tat. Aujourd'hui, qu'il vienne !\nL\xE2\x80\x99homme d'abord.\n",
       "docs/wordrules/fr.txt",
       "L' 3\r\nHOMME 2\r\nABORD 1\r\nAUJOURD'HUI 1\r\nD' 1\r\nET 1\r\nIL 1\r\nQU' 1\r\nVIENNE 1\r\n\xC3\x89TAT 1\r\n",
       "QU'AUJOURD'HUI l'homme D\xE2\x80\x99\xC3\xA9tat\n", "l homme\n"},
      {{"--language", "TR"}, "\xC4\xB0stanbul \xC4\xB1l\xC4\xB1k istanbul\n", "docs/wordrules/tr.txt",
       "\xC4\xB0STANBUL 2\r\nILIK 1\r\n", "istanbul Il\xC4\xB1k\n", "Istanbul\n"},
      {{"--dictionary", (dir / "de_DE.dic")}, "stra\xC3\x9F" "e\n", "docs/wordrules/de.txt", "STRA\xC3\x9F" "E 1\r\n",
       "Stra\xC3\x9F" "e\n", "Strasse\n"},
  };
  for (const Case& c : cases) {
    WriteFile(dir / "corpus.txt", c.corpus);
    std::vector<std::string> args = {"make-lists", "--yes", "--from", "corpus.txt", "--size", "20", "--bands", "1",
                                     "--to", "lists"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const auto made = RunIn(dir.path(), DURAD_CLI, args);
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_EQ(ReadFile(dir / "lists/wordrules.txt"), testutil::ToCrlf(Source(c.rulesFile))) << c.rulesFile;
    EXPECT_EQ(ReadFile(dir / "lists/BASEWRD1.txt"), c.list) << c.rulesFile;
    const std::string readme = ReadFile(dir / "lists/README.txt");
    EXPECT_NE(readme.find("\r\nWord rules: wordrules.txt ("), std::string::npos) << readme;
    EXPECT_EQ(NotInLists(dir, "lists", c.found), 0) << c.found;
    EXPECT_EQ(NotInLists(dir, "lists", c.notFound), 1) << c.notFound;
  }
  // The German file states the fold of ß, turned off.
  EXPECT_NE(ReadFile(dir / "lists/wordrules.txt").find("\r\n# fold \xC3\x9F SS\r\n"), std::string::npos);
}

// No language (a dictionary whose name is none), none, or a language durad
// has no rules for: no rules file, the plain reading (L'HOMME as L and
// HOMME), and README.txt says so. A code that is no code is a usage error
// naming the languages durad has rules for.
TEST(MakeListsLanguage, WithoutRulesTheReadingIsPlain) {
  TempDir dir;
  WriteFile(dir / "corpus.txt", "L'homme l'a vu\n");
  const std::string tiny = std::string(SOURCE_DIR) + "/tests/dictionaries/tiny.dic";
  const std::vector<std::vector<std::string>> ways = {
      {}, {"--dictionary", tiny}, {"--dictionary", "fr_FR", "--language", "none"}, {"--language", "es"}};
  for (const auto& options : ways) {
    std::filesystem::remove_all(dir / "lists");
    std::vector<std::string> args = {"make-lists", "--yes", "--from", "corpus.txt", "--to", "lists"};
    args.insert(args.end(), options.begin(), options.end());
    const auto made = RunIn(dir.path(), DURAD_CLI, args);
    if (made.err.find("no dictionary fr_FR") != std::string::npos) continue;  // a machine without French
    ASSERT_EQ(made.status, 0) << made.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "lists/wordrules.txt"));
    const std::string list = ReadFile(dir / "lists/BASEWRD1.txt");
    EXPECT_EQ(list.rfind("L 2\r\n", 0), 0u) << list;
    const std::string readme = ReadFile(dir / "lists/README.txt");
    EXPECT_NE(readme.find("\r\nWord rules: none"), std::string::npos) << readme;
    EXPECT_NE(readme.find("the plain reading.\r\n"), std::string::npos) << readme;
  }
  EXPECT_NE(ReadFile(dir / "lists/README.txt").find("Word rules: none for the language es"), std::string::npos);
  const auto wrong = RunIn(dir.path(), DURAD_CLI, {"make-lists", "--from", "corpus.txt", "--language", "french"});
  EXPECT_EQ(wrong.status, 2);
  EXPECT_NE(wrong.err.find("word rules for az, de, el, en, fr, ru, tr"), std::string::npos) << wrong.err;
}

// The rules file is in make-lists's change: a new one is removed by undo, and
// an earlier set's, removed (after asking) when the new set has none, is put
// back by undo with the rest of that set.
TEST(MakeListsLanguage, TheRulesFileIsUndoneWithTheLists) {
  TempDir dir;
  std::filesystem::create_directories(dir / "lists");
  WriteFile(dir / "lists/BASEWRD1.txt", "OLD 1\r\n");
  WriteFile(dir / "corpus.txt", "l'homme\n");
  const auto before = Files(dir / "lists");
  const std::vector<std::string> fr = {"make-lists", "--yes", "--from", "corpus.txt", "--language", "fr", "--to", "lists"};
  ASSERT_EQ(RunIn(dir.path(), DURAD_CLI, fr).status, 0);
  EXPECT_TRUE(std::filesystem::exists(dir / "lists/wordrules.txt"));
  ASSERT_EQ(RunIn(dir / "lists", DURAD_CLI, {"undo", "--yes"}).status, 0);
  EXPECT_EQ(Files(dir / "lists"), before);

  ASSERT_EQ(RunIn(dir.path(), DURAD_CLI, fr).status, 0);
  const auto french = Files(dir / "lists");
  const std::vector<std::string> plain = {"make-lists", "--from", "corpus.txt", "--to", "lists"};
  auto no = plain;
  no.push_back("--no");
  const auto asked = RunIn(dir.path(), DURAD_CLI, no);
  EXPECT_EQ(asked.status, 1);
  EXPECT_NE(asked.err.find("and remove wordrules.txt, the word rules of the earlier set"), std::string::npos)
      << asked.err;
  EXPECT_EQ(Files(dir / "lists"), french);
  auto yes = plain;
  yes.push_back("--yes");
  const auto made = RunIn(dir.path(), DURAD_CLI, yes);
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_NE(made.out.find("Removed lists/wordrules.txt, the word rules of the earlier set"), std::string::npos)
      << made.out;
  EXPECT_FALSE(std::filesystem::exists(dir / "lists/wordrules.txt"));
  EXPECT_EQ(ReadFile(dir / "lists/BASEWRD1.txt"), "HOMME 1\r\nL 1\r\n");
  ASSERT_EQ(RunIn(dir / "lists", DURAD_CLI, {"undo", "--yes"}).status, 0);
  EXPECT_EQ(Files(dir / "lists"), french);
}

// The dictionary's words are read as the lists read them under the rules: a
// form its affixes make that no text gives as one word (L'EST, read as L'
// and EST) is left out; its other forms are members with the count 0.
TEST(MakeListsLanguage, DictionaryFormsTheRulesSplitAreLeftOut) {
  TempDir dir;
  WriteFile(dir / "fr_XX.aff", "SET UTF-8\nWORDCHARS '\nPFX A Y 1\nPFX A 0 l' .\nSFX B Y 1\nSFX B 0 s .\n");
  WriteFile(dir / "fr_XX.dic", "1\nest/AB\n");
  WriteFile(dir / "corpus.txt", "est l'est\n");
  const auto made = RunIn(dir.path(), DURAD_CLI,
                          {"make-lists", "--yes", "--from", "corpus.txt", "--dictionary", (dir / "fr_XX.dic"), "--to", "l"});
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_TRUE(std::filesystem::exists(dir / "l/wordrules.txt"));  // French, by the dictionary's name
  const std::string list = ReadFile(dir / "l/BASEWRD1.txt");
  EXPECT_NE(list.find("EST 2\r\n\tESTS 0\r\n"), std::string::npos) << list;
  EXPECT_EQ(list.find("L'EST"), std::string::npos) << list;
}
