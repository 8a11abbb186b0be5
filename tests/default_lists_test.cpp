// The default lists load in durad without a fault: no family or type twice,
// no bad line, and the headword tool runs on each.
#include <gtest/gtest.h>

#include <filesystem>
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

}  // namespace

TEST(DefaultLists, LoadWithoutDuplicatesOrBadLines) {
  TempDir dir;
  testutil::WriteFile(dir / "t.txt", "The children went home quickly, and the happiness of the nation grew.\n");
  const auto r = RunIn(dir.path(), DURAD_CLI, {"run", "--yes", "--list-dir", kLists, "-n", "11", "-o", "p", "t.txt"});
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
  EXPECT_NE(none.err.find("Profile against all 11 of them with: durad-cli run -n 11 --list-dir "), std::string::npos)
      << none.err;
  // Asking for more lists than the folder holds names the lists it has.
  const auto more = RunIn(dir.path(), DURAD_CLI, {"run", "--yes", "-n", "12", "--list-dir", kLists, "-o", "p", "t.txt"});
  EXPECT_EQ(more.status, 1);
  EXPECT_NE(more.err.find(" holds lists 1 to 11; profile against them with -n 11 --list-dir "), std::string::npos)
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
  for (int n = 1; n <= 11; ++n) {
    const std::string list = "basewrd" + std::to_string(n);
    const auto r = RunIn(dir.path(), DURAD_CLI, {"headwords", "--list-dir", dir.path(), "--from", list, "--to", "h" + list});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string heads = ReadFile(dir / ("h" + list + ".txt"));
    EXPECT_EQ(Families(heads), Families(ReadFile(dir / ("BASEWRD" + std::to_string(n) + ".txt")))) << list;
  }
}
