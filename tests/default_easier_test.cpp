// The easier words shipped with the default lists (lists/easier.txt): each is
// of a lower list than its word and of another family, the first offered fits
// the word's common sense, they meet a teacher's table of common formal words
// (lists/easier-check.txt), and a real run offers them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "durad/report/listsinfo.h"
#include "tests/support/testutil.h"

using testutil::ReadFile;

namespace {

const std::string kLists = LISTS_DIR;

struct Place {
  int list = 0;
  std::string family;  // its headword
};

// Every form of the twelve lists, with its list and family.
std::map<std::string, Place> PlacesOfForms() {
  std::map<std::string, Place> places;
  for (int n = 1; n <= 12; ++n) {
    std::istringstream in(ReadFile(kLists + "/BASEWRD" + std::to_string(n) + ".txt"));
    std::string head;
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty() || line[0] == '#') continue;
      if (line[0] != '\t') head = line;
      places[line.substr(line.find_first_not_of('\t'))] = {n, head};
    }
  }
  return places;
}

durad::EasierTable Shipped() {
  const durad::EasierTable table = durad::ReadEasier("easier.txt", kLists + "/");
  EXPECT_EQ(table.problem, "");
  return table;
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

bool Has(const std::vector<std::string>& words, const std::string& w) {
  return std::find(words.begin(), words.end(), w) != words.end();
}

}  // namespace

// A table of words whose first easier word must fit their common sense, and
// of words that must not offer the word of a rare sense anywhere.
TEST(DefaultEasierWords, FirstFitsTheCommonSense) {
  const durad::EasierTable table = Shipped();
  struct Case {
    const char* word;
    const char* first;  // the first offered is one of these; "" none offered
    const char* never;  // none of these is offered
  } cases[] = {
      {"PURCHASE", "BUY", ""},
      {"COMMENCE", "START BEGIN", "GET"},           // GET shares a rare sense of it
      {"TERMINATE", "END STOP FINISH", ""},
      {"CEASE", "STOP END QUIT", "DISCONTINUE"},     // of list 1's family, but rarer than CEASE
      {"CONCEAL", "HIDE", ""},
      {"ACQUIRE", "GET GAIN BUY", ""},
      {"APPROXIMATELY", "ABOUT ROUGHLY AROUND NEARLY", ""},
      {"ENORMOUS", "BIG LARGE HUGE", "TREMENDOUS"},  // the adjective it is like; not one of a higher list
      {"FREQUENTLY", "OFTEN", ""},                   // a member's line of its own
      {"DEFER", "POSTPONE DELAY", "BOW TABLE"},      // not its later sense, nor TABLE, mostly a noun
      {"DECEASED", "DEAD", "GONE"},                  // no form of a verb for its adjective
      {"SANCTION", "", "APPROVE"},                   // today mostly the noun, a penalty
      {"KNIT", "", "PLAIN"},                         // the plain stitch is a rare noun of the verb
      {"UNION", "", "FEDERAL"},                      // of the Union of the Civil War
      {"HINDER", "", "BACK"},                        // its adjective is rare
  };
  for (const Case& c : cases) {
    const std::vector<std::string> offered = table.For(c.word, 10, 8);
    const std::vector<std::string> first = Words(c.first);
    if (!first.empty()) {
      EXPECT_TRUE(!offered.empty() && Has(first, offered[0]))
          << c.word << ": first " << (offered.empty() ? "none" : offered[0]) << ", want one of " << c.first;
    }
    for (const std::string& w : Words(c.never)) EXPECT_FALSE(Has(offered, w)) << c.word << " offers " << w;
  }
}

// Every word offered is in the list the file gives, of a lower list than its
// word (a word of lists 1 to 10; any list for one of no list, a name or a
// marginal word), never of the word's own family, at most eight a word, and
// each once; the file is CR LF, a line a word, sorted.
TEST(DefaultEasierWords, AreOfLowerListsAndOtherFamilies) {
  const auto places = PlacesOfForms();
  const std::string bytes = ReadFile(kLists + "/easier.txt");
  std::istringstream in(bytes);
  std::string previous;
  int lines = 0, pairs = 0;
  for (std::string line; std::getline(in, line);) {
    ASSERT_TRUE(!line.empty() && line.back() == '\r') << "not CR LF: " << line;
    line.pop_back();
    if (line[0] == '#') continue;
    std::istringstream f(line);
    std::string word, field;
    std::getline(f, word, '\t');
    EXPECT_LT(previous, word);
    previous = word;
    ++lines;
    const auto own = places.find(word);
    const int below = own == places.end() || own->second.list > 10 ? 11 : own->second.list;
    std::set<std::string> seen;
    while (std::getline(f, field, '\t')) {
      ++pairs;
      const std::string easier = field.substr(0, field.rfind(' '));
      const int list = std::stoi(field.substr(field.rfind(' ') + 1));
      const auto at = places.find(easier);
      ASSERT_NE(at, places.end()) << word << ": " << easier << " is in no list";
      EXPECT_EQ(at->second.list, list) << word << ": " << field;
      EXPECT_LT(list, below) << word << ": " << easier << " is no easier";
      if (own != places.end()) {
        EXPECT_NE(at->second.family, own->second.family) << word << ": " << easier;
      }
      EXPECT_TRUE(seen.insert(easier).second) << word << " offers " << easier << " twice";
    }
    EXPECT_TRUE(!seen.empty() && seen.size() <= 8) << word;
  }
  EXPECT_GT(lines, 10000);
  EXPECT_GT(pairs, lines);
}

// The teacher's table: the first easier word of three in four of its words
// that have any is one a teacher accepts (that word, or of its family), and
// half its words have some. lists/README.md gives the figures.
TEST(DefaultEasierWords, MeetTheTeachersTable) {
  const auto places = PlacesOfForms();
  const durad::EasierTable table = Shipped();
  const auto family = [&](const std::string& w) { return places.count(w) ? places.at(w).family : w; };
  std::istringstream in(ReadFile(kLists + "/easier-check.txt"));
  int words = 0, offered = 0, accepted = 0;
  std::string failures;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    const std::string word = line.substr(0, line.find('\t'));
    ++words;
    // The word's own line, else its family's, as durad offers it.
    std::vector<std::string> got = table.For(word, 10, 1);
    if (got.empty()) got = table.For(family(word), 10, 1);
    if (got.empty()) continue;
    ++offered;
    bool ok = false;
    for (const std::string& w : Words(line.substr(line.find('\t') + 1))) ok |= family(w) == family(got[0]);
    if (ok) ++accepted;
    else failures += " " + word + ":" + got[0];
  }
  EXPECT_GE(words, 150);
  EXPECT_GE(offered * 2, words) << "too few of the table's words have easier words";
  EXPECT_GE(accepted * 4, offered * 3) << accepted << " of " << offered << " accepted; not:" << failures;
}

// durad offers them in a real run against the default lists: in the
// pre-teach table, the word's own line for a form with one (ABODE, not the
// BEAR of its family's ABIDE).
TEST(DefaultEasierWords, OfferedInARun) {
  testutil::TempDir dir;
  testutil::WriteFile(dir / "t.txt", "we purchase a home and commence, and we go to our abode\n");
  const auto r = testutil::RunIn(dir.path(), DURAD_CLI, {"run", "--yes", "--list-dir", kLists, "-n", "12", "--known", "2",
                                                         "-o", "p", "t.txt"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string csv = ReadFile(dir / "p_durad_preteach.csv");
  EXPECT_NE(csv.find("t.txt,COMMENCE,COMMENCE,list 3,1,teach for 95 %,START BEGIN\r\n"), std::string::npos) << csv;
  EXPECT_NE(csv.find("t.txt,ABIDE,ABODE,list 5,1,teach for 95 %,RESIDENCE\r\n"), std::string::npos) << csv;
  EXPECT_EQ(csv.find("PURCHASE"), std::string::npos) << csv;  // list 2, known
}
