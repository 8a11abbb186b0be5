// make-lists with a lemma table and a dictionary (tests/dictionaries/tiny),
// through both programs: the lists load with no report, a profile finds the
// forms the corpus lacked, and README.txt's figures are a profile's.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "tests/support/testutil.h"

using testutil::ReadFile;
using testutil::RunIn;
using testutil::TempDir;
using testutil::WriteFile;

namespace {

// The tokens "not in the lists" of a results file.
long long TokensNotInLists(const std::string& results) {
  const std::size_t at = results.find("\r\nnot in the lists ");
  if (at == std::string::npos) return -1;
  return std::stoll(results.substr(at + 19, results.find('/', at) - at - 19));
}

std::string Tiny() { return std::string(DICTIONARIES_DIR) + "/tiny.dic"; }

// The lines of a list file that follow the headword `head`, up to the next headword.
std::string FamilyOf(const std::string& list, const std::string& head) {
  const std::size_t at = list.find(head + " ");
  if (at == std::string::npos || (at != 0 && list[at - 1] != '\n')) return "";
  std::size_t end = at;
  while ((end = list.find("\r\n", end)) != std::string::npos && end + 2 < list.size() && list[end + 2] == '\t')
    end += 2;
  return list.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

}  // namespace

// The dictionary gives WALKED and WALKS the stem WALK, and WALK's forms the
// corpus lacks (UNWALKED ...) as members with the count 0; ZORP has no stem
// and is a family of its own; the table's chain COMMANDES -> COMMANDE ->
// COMMANDER wins over the dictionary for the forms it names; CITIES, a form
// of both CITY and CITIE, stands only in the more frequent family; a text of
// forms only the dictionary knew is in the lists whole, with no report.
TEST(MakeListsWithADictionary, FamiliesTakeTheFormsTheCorpusLacked) {
  TempDir dir;
  WriteFile(dir / "corpus.txt", "walked walks walks city went went went zorp commandes commande citie citie\n");
  WriteFile(dir / "lemmas.txt", "commandes\tcommande\ncommande\tcommander\nwent\tgo\n");
  const auto made = RunIn(dir.path(), DURAD_CLI,
                          {"make-lists", "--yes", "--from", "corpus.txt", "--lemmas", "lemmas.txt", "--dictionary",
                           Tiny(), "--size", "10", "--bands", "1", "--to", "lists"});
  ASSERT_EQ(made.status, 0) << made.err;
  const std::string list = ReadFile(dir / "lists/BASEWRD1.txt");
  EXPECT_EQ(FamilyOf(list, "WALK"),
            "WALK 3\r\n\tWALKS 2\r\n\tWALKED 1\r\n\tUNWALK 0\r\n\tUNWALKED 0\r\n\tUNWALKING 0\r\n\tUNWALKINGS 0\r\n"
            "\tUNWALKS 0\r\n\tWALKING 0\r\n\tWALKINGS 0")
      << list;
  EXPECT_EQ(FamilyOf(list, "GO"), "GO 3\r\n\tWENT 3") << list;
  EXPECT_EQ(FamilyOf(list, "COMMANDER"), "COMMANDER 2\r\n\tCOMMANDE 1\r\n\tCOMMANDES 1") << list;
  EXPECT_EQ(FamilyOf(list, "CITIE"), "CITIE 2\r\n\tCITIES 0") << list;
  EXPECT_EQ(FamilyOf(list, "CITY"), "CITY 1") << list;
  EXPECT_EQ(FamilyOf(list, "ZORP"), "ZORP 1") << list;
  const std::string readme = ReadFile(dir / "lists/README.txt");
  EXPECT_NE(readme.find("families by the lemmas of lemmas.txt and the hunspell dictionary "), std::string::npos)
      << readme;
  EXPECT_NE(readme.find("Found a lemma: 7 of the 8 types (87.50 %), 11 of the 12 tokens (91.67 %)."), std::string::npos)
      << readme;
  EXPECT_NE(readme.find("No stem in the dictionary: 1 type (12.50 % of the types, 8.33 % of the tokens)"),
            std::string::npos)
      << readme;
  EXPECT_NE(readme.find("Chains followed: 1 type not under its own lemma"), std::string::npos) << readme;  // COMMANDES
  EXPECT_NE(readme.find("Forms the corpus lacked: 8 forms of the families' lemmas, members with the count 0; 1 of them "
                        "more than one family asked for"),
            std::string::npos)
      << readme;

  WriteFile(dir / "text.txt", "Unwalked walkings, cities; went zorp commandes.\n");
  const auto profiled =
      RunIn(dir.path(), DURAD_CLI, {"run", "--yes", "-n", "1", "--list-dir", "lists", "-o", "p", "text.txt"});
  ASSERT_EQ(profiled.status, 0) << profiled.err;
  EXPECT_EQ(profiled.out.find("ERROR"), std::string::npos) << profiled.out;
  EXPECT_EQ(TokensNotInLists(ReadFile(dir / "p_durad.txt")), 0);
}

// Lists from a corpus profile that corpus as README.txt says: its coverage,
// whatever the lists' size, with no report, so no word stands twice.
TEST(MakeListsWithADictionary, ReadmeCoverageIsTheCorpussProfile) {
  TempDir dir;
  WriteFile(dir / "corpus.txt",
            "walked walks walks city cities city went bake baked baking zorp zorp zorp\n"
            "walk city went sings\n");
  for (const char* size : {"1", "2", "3"}) {
    const std::string to = std::string("lists") + size;
    const auto made = RunIn(dir.path(), DURAD_CLI,
                            {"make-lists", "--yes", "--from", "corpus.txt", "--dictionary", Tiny(), "--size", size,
                             "--bands", "1", "--to", to});
    ASSERT_EQ(made.status, 0) << made.err;
    const std::string readme = ReadFile(dir / (to + "/README.txt"));
    const std::size_t at = readme.find("covering ");
    ASSERT_NE(at, std::string::npos);
    const double covering = std::stod(readme.substr(at + 9));
    const auto profiled =
        RunIn(dir.path(), DURAD_CLI, {"run", "--yes", "-n", "1", "--list-dir", to, "-o", to, "corpus.txt"});
    ASSERT_EQ(profiled.status, 0) << profiled.err;
    EXPECT_EQ(profiled.out.find("ERROR"), std::string::npos) << profiled.out;
    const long long rest = TokensNotInLists(ReadFile(dir / (to + "_durad.txt")));
    EXPECT_NEAR(covering, 100.0 * static_cast<double>(17 - rest) / 17.0, 0.005) << size;
  }
}

// A dictionary that is not there, or a corpus with it missing: exit 1 with
// nothing written; the option without a name is a usage error.
TEST(MakeListsWithADictionary, AMissingDictionaryWritesNothing) {
  TempDir dir;
  WriteFile(dir / "corpus.txt", "walk\n");
  const auto missing =
      RunIn(dir.path(), DURAD_CLI,
            {"make-lists", "--yes", "--from", "corpus.txt", "--dictionary", "xx_NOWHERE", "--to", "l"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("no dictionary xx_NOWHERE"), std::string::npos) << missing.err;
  EXPECT_FALSE(std::filesystem::exists(dir / "l/BASEWRD1.txt"));
  EXPECT_EQ(RunIn(dir.path(), DURAD_CLI, {"make-lists", "--from", "corpus.txt", "--dictionary"}).status, 2);
}
