// The default lists load in durad without a fault: no family or type twice,
// no bad line, and the headword tool runs on each. They keep the family
// decisions of lists/decisions.txt.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <string>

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
  // Without lists in the folder, the error says where the default lists are,
  // and the command that uses all of them.
  const auto none = RunIn(dir.path(), DURAD_CLI, {"run", "--yes", "-o", "p", "t.txt"});
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(none.err.find("Profile against all 12 of them with: durad-cli run -n 12 --list-dir "), std::string::npos)
      << none.err;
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
