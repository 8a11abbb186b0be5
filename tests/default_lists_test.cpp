// The default lists load in durad without a fault: no family or type twice,
// no bad line, and the headword tool runs on each. They keep the family
// decisions of lists/decisions.txt, in the list files and in a real profile
// of a text made of each decision's words.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/testutil.h"

using testutil::ReadFile;
using testutil::RunIn;
using testutil::TempDir;

namespace {

const std::string kLists = LISTS_DIR;

int Families(const std::string& list) {
  int n = 0;
  for (std::size_t at = 0; at < list.size(); at = list.find('\n', at) + 1) {
    if (list[at] != '\t' && list[at] != '#' && list[at] != '\r') ++n;
    if (list.find('\n', at) == std::string::npos) break;
  }
  return n;
}

const int kListCount = 12;

struct Place {
  int list = 0;
  int family = 0;  // numbered across all lists
  bool head = false;
};

// Every form of the lists, with its list and family.
std::map<std::string, Place> PlacesOfForms() {
  std::map<std::string, Place> places;
  int family = 0;
  for (int n = 1; n <= kListCount; ++n) {
    std::istringstream in(ReadFile(kLists + "/BASEWRD" + std::to_string(n) + ".txt"));
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.empty() || line[0] == '#') continue;
      if (line[0] != '\t') ++family;
      const std::string form = line.substr(line.find_first_not_of('\t'));
      EXPECT_EQ(places.count(form), 0u) << form << " is in two families";
      places[form] = {n, family, line[0] != '\t'};
    }
  }
  return places;
}

}  // namespace

TEST(DefaultLists, KeepTheirFamilyDecisions) {
  const auto places = PlacesOfForms();
  std::istringstream table(ReadFile(kLists + "/decisions.txt"));
  int checked = 0;
  for (std::string line; std::getline(table, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream f(line);
    std::string kind, a, b;
    f >> kind >> a >> b;
    const auto pa = places.find(a);
    const auto pb = places.find(b);
    const bool hasA = pa != places.end(), hasB = pb != places.end();
    ++checked;
    if (kind == "same") {
      EXPECT_TRUE(hasA && hasB && pa->second.family == pb->second.family) << a << " and " << b << " are not one family";
    } else if (kind == "apart") {
      EXPECT_FALSE(hasA && hasB && pa->second.family == pb->second.family) << a << " and " << b << " are one family";
    } else if (kind == "head") {
      EXPECT_TRUE(hasA && hasB && pa->second.family == pb->second.family && pa->second.head)
          << a << " does not head the family of " << b;
    } else if (kind == "notin") {
      EXPECT_FALSE(hasA && pa->second.list == std::stoi(b)) << a << " is in list " << b;
    } else if (kind == "list") {
      const auto dash = b.find('-');
      const int from = std::stoi(b), to = dash == std::string::npos ? from : std::stoi(b.substr(dash + 1));
      EXPECT_TRUE(hasA && pa->second.list >= from && pa->second.list <= to)
          << a << " is in list " << (hasA ? pa->second.list : 0) << ", not " << b;
    } else if (kind == "contraction") {
      // The words it reads as are in lists 1 to 10; each piece between its
      // apostrophes is in a list, for a reading without the word rules.
      for (std::string w = b; !w.empty(); w.clear(), f >> w) {
        EXPECT_TRUE(places.count(w) && places.at(w).list <= 10) << a << " reads " << w << ", in no list 1 to 10";
      }
      std::istringstream pieces(a);
      for (std::string piece; std::getline(pieces, piece, '\'');) {
        EXPECT_TRUE(piece.empty() || places.count(piece)) << a << ": its piece " << piece << " is in no list";
      }
    } else if (kind == "compound") {
      EXPECT_TRUE(hasB && pb->second.list <= 10) << a << ": " << b << " is in no list 1 to 10";
    } else {
      ADD_FAILURE() << "unknown decision: " << line;
    }
  }
  EXPECT_GT(checked, 50);  // the table was read
}

TEST(DefaultLists, LoadWithoutDuplicatesOrBadLines) {
  TempDir dir;
  testutil::WriteFile(dir / "t.txt", "The children went home quickly, and the happiness of the nation grew.\n");
  const auto r = RunIn(dir.path(), DURAD_CLI, {"run", "--yes", "--list-dir", kLists, "-n", "12", "-o", "p", "t.txt"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");  // an ERROR line (a duplicate, a bad line) would stand here
  const std::string profile = ReadFile(dir / "p_durad.txt");
  EXPECT_EQ(profile.find("ERROR"), std::string::npos);
  EXPECT_EQ(profile.find("SKIPPING"), std::string::npos);
  for (int n = 1; n <= 10; ++n) {
    const std::string file = "BASEWRD" + std::to_string(n) + ".txt";
    EXPECT_EQ(Families(ReadFile(kLists + "/" + file)), 1000) << file;
    EXPECT_NE(profile.find(" Number of " + file + " types: "), std::string::npos);
  }
  EXPECT_NE(profile.find(" Number of BASEWRD1.txt types: "), std::string::npos);
  // Without lists in the folder and none named, the run profiles against all
  // the default lists and says so, once: the same profile as --list-dir gives.
  const auto none = RunIn(dir.path(), DURAD_CLI, {"run", "--yes", "-o", "q", "t.txt"});
  EXPECT_EQ(none.status, 0) << none.err;
  EXPECT_EQ(none.err.find("no lists in the current folder: profiling against lists 1 to 12 of the default lists in "), 11u)
      << none.err;
  EXPECT_NE(ReadFile(dir / "q_durad.txt").find(" Number of BASEWRD12.txt types: "), std::string::npos);
  // Asking for more lists than the folder holds names the lists it has.
  const auto more = RunIn(dir.path(), DURAD_CLI, {"run", "--yes", "-n", "13", "--list-dir", kLists, "-o", "p", "t.txt"});
  EXPECT_EQ(more.status, 1);
  EXPECT_NE(more.err.find(" holds lists 1 to 12; profile against them with -n 12 --list-dir "), std::string::npos)
      << more.err;
  EXPECT_EQ(more.err.find("default lists"), std::string::npos) << more.err;
  // Every word of the sentence is in the first band: its families hold their inflections and derivations.
  EXPECT_NE(profile.find("not in the lists              0/ 0.00"), std::string::npos) << profile;
}

TEST(DefaultLists, TheHeadwordToolRunsOnEach) {
  TempDir dir;
  for (const auto& e : std::filesystem::directory_iterator(kLists)) {
    if (e.path().extension() == ".txt") std::filesystem::copy(e.path(), dir / e.path().filename().string());
  }
  for (int n = 1; n <= kListCount; ++n) {
    const std::string list = "basewrd" + std::to_string(n);
    const auto r = RunIn(dir.path(), DURAD_CLI, {"headwords", "--list-dir", dir.path(), "--from", list, "--to", "h" + list});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string heads = ReadFile(dir / ("h" + list + ".txt"));
    EXPECT_EQ(Families(heads), Families(ReadFile(dir / ("BASEWRD" + std::to_string(n) + ".txt")))) << list;
  }
}

namespace {

// A decision of lists/decisions.txt: its kind and its words.
struct Decision {
  std::string kind;
  std::vector<std::string> words;
  std::string line;
};

std::vector<Decision> ReadDecisions() {
  std::vector<Decision> out;
  std::istringstream table(ReadFile(kLists + "/decisions.txt"));
  for (std::string line; std::getline(table, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    std::istringstream f(line);
    Decision d;
    d.line = line;
    f >> d.kind;
    for (std::string w; f >> w;) d.words.push_back(w);
    out.push_back(d);
  }
  return out;
}

// What a profile says of each of its texts: the types read from it with
// their lists (0: in no list), and the families they were counted in.
struct TextReading {
  std::map<std::string, int> types;
  std::map<std::string, int> families;  // headword -> its list
};

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> out;
  std::istringstream in(line);
  for (std::string f; std::getline(in, f, '\t');) {
    const auto b = f.find_first_not_of(' '), e = f.find_last_not_of(' ');
    out.push_back(b == std::string::npos ? "" : f.substr(b, e - b + 1));
  }
  return out;
}

// Reads the type and family sections of a results file of `texts` texts.
std::vector<TextReading> ReadProfile(const std::string& results, int texts) {
  std::vector<TextReading> out(texts);
  std::istringstream in(results);
  enum { kNone, kTypes, kFamilies } section = kNone;
  int list = 0, typeLists = 0, familyLists = 0;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("Types Found In Base List ", 0) == 0) {
      section = kTypes, list = ++typeLists;
    } else if (line.rfind("Types Not Found In Any List", 0) == 0) {
      section = kTypes, list = 0;
    } else if (line.rfind("BASE ", 0) == 0 && line.find("FAMILIES") != std::string::npos) {
      section = kFamilies, list = ++familyLists;
    } else if (line.empty() || line.rfind("TYPE ", 0) == 0 || line.rfind(" time taken", 0) == 0) {
      if (line.rfind(" time taken", 0) == 0) section = kNone;
    } else if (section != kNone && line[0] != ' ') {
      const auto f = Fields(line);
      const std::size_t first = section == kTypes ? 3 : 4;  // TYPE DURAD FREQ F1... / NAME DURAD TYFREQ FAFREQ F1...
      for (std::size_t i = first; i < f.size() && static_cast<int>(i - first) < texts; ++i) {
        if (f[i].empty() || f[i] == "0") continue;
        auto& text = out[i - first];
        (section == kTypes ? text.types : text.families)[f[0]] = list;
      }
    }
  }
  return out;
}

// Profiles one text per entry of `texts` (each a line of words) with the
// default lists, in runs of at most 64 texts; `extra` are further options.
std::vector<TextReading> Profile(const std::vector<std::string>& texts, const std::vector<std::string>& extra) {
  std::vector<TextReading> out;
  for (std::size_t start = 0; start < texts.size(); start += 64) {
    TempDir dir;
    std::vector<std::string> args = {"run", "--yes", "--list-dir", kLists, "-n", "12", "-o", "p"};
    args.insert(args.end(), extra.begin(), extra.end());
    const std::size_t n = std::min<std::size_t>(64, texts.size() - start);
    for (std::size_t i = 0; i < n; ++i) {
      const std::string name = "d" + std::to_string(100 + i) + ".txt";
      testutil::WriteFile(dir / name, texts[start + i] + "\n");
      args.push_back(name);
    }
    const auto r = RunIn(dir.path(), DURAD_CLI, args);
    EXPECT_EQ(r.status, 0) << r.err;
    const auto part = ReadProfile(ReadFile(dir / "p_durad.txt"), static_cast<int>(n));
    out.insert(out.end(), part.begin(), part.end());
  }
  return out;
}

std::string Join(const std::vector<std::string>& words, std::size_t from = 0) {
  std::string out;
  for (std::size_t i = from; i < words.size(); ++i) out += (out.empty() ? "" : " ") + words[i];
  return out;
}

bool InRange(int list, const std::string& range) {
  const auto dash = range.find('-');
  const int from = std::stoi(range), to = dash == std::string::npos ? from : std::stoi(range.substr(dash + 1));
  return list >= from && list <= to;
}

}  // namespace

// Each decision read through durad: a text of its words, profiled with the
// default lists as a user would (and with their word rules, where the folder
// has them), counts its words in the families and lists the decision says.
TEST(DefaultLists, ProfilesKeepTheDecisions) {
  const auto decisions = ReadDecisions();
  const bool rules = std::filesystem::exists(kLists + "/wordrules.txt");
  // Text i holds decision i's words; for a compound, the part it counts with
  // stands in text i of a second set, so that its family is known.
  std::vector<std::string> texts, parts;
  for (const auto& d : decisions) {
    const bool pair = d.kind == "same" || d.kind == "apart";
    texts.push_back(d.kind == "head" ? d.words.at(1) : pair ? Join(d.words) : d.words.at(0));
    parts.push_back(d.words.size() > 1 ? d.words.at(1) : d.words.at(0));
  }
  const auto read = Profile(texts, {});
  const auto partRead = Profile(parts, {});
  // Read without the word rules (where the folder has them), a contraction's
  // pieces are marginal words or words of the lists, never in no list.
  const auto plain = rules ? Profile(texts, {"--no-rules"}) : read;
  ASSERT_EQ(read.size(), decisions.size());
  int checked = 0;
  for (std::size_t i = 0; i < decisions.size(); ++i) {
    const auto& d = decisions[i];
    const auto& r = read[i];
    const auto& w = d.words;
    const auto listOf = [&](const std::string& word) { return r.types.count(word) ? r.types.at(word) : -1; };
    ++checked;
    if (d.kind == "same") {
      EXPECT_TRUE(r.families.size() == 1 && listOf(w[0]) > 0 && listOf(w[1]) > 0) << d.line;
    } else if (d.kind == "apart") {
      EXPECT_FALSE(r.families.size() == 1 && listOf(w[0]) > 0 && listOf(w[1]) > 0) << d.line;
    } else if (d.kind == "head") {
      EXPECT_TRUE(r.families.size() == 1 && r.families.count(w[0])) << d.line;
    } else if (d.kind == "list") {
      EXPECT_TRUE(InRange(listOf(w[0]), w[1])) << d.line << ": in list " << listOf(w[0]);
    } else if (d.kind == "notin") {
      EXPECT_NE(listOf(w[0]), std::stoi(w[1])) << d.line;
    } else if (d.kind == "contraction") {
      if (rules) {
        // Read by the rules: exactly the words it stands for, each in lists 1 to 10.
        std::set<std::string> expected(w.begin() + 1, w.end()), got;
        for (const auto& [type, list] : r.types) {
          got.insert(type);
          EXPECT_TRUE(list >= 1 && list <= 10) << d.line << ": " << type << " in list " << list;
        }
        EXPECT_EQ(got, expected) << d.line;
      }
      EXPECT_FALSE(plain[i].types.empty()) << d.line;
      for (const auto& [type, list] : plain[i].types) EXPECT_GT(list, 0) << d.line << " without the rules: " << type;
    } else if (d.kind == "compound") {
      const auto& home = partRead[i].families;
      ASSERT_EQ(home.size(), 1u) << d.line;
      if (rules) {
        EXPECT_EQ(r.families, home) << d.line;  // counted in the family of its rarest part
      } else {
        EXPECT_TRUE(r.families.empty() || r.families == home) << d.line;  // in no list, or listed with it
      }
    } else {
      ADD_FAILURE() << "unknown decision: " << d.line;
    }
  }
  EXPECT_GT(checked, 200);  // the table was read, and every line through a profile
}
