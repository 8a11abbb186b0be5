// Every change of the lists is backed up first and can be undone, change by
// change, putting back the very bytes.
#include <gtest/gtest.h>

#include <map>

#include "common/backup.h"
#include "tests/support/testutil.h"

using testutil::ReadFile;
using testutil::RunIn;
using testutil::WriteFile;

namespace {

std::map<std::string, std::string> Lists(const testutil::TempDir& dir) {
  std::map<std::string, std::string> lists;
  for (const std::string& name : testutil::ListDir(dir.path())) {
    if (name.rfind("BASEWRD", 0) == 0 || name.rfind("basewrd", 0) == 0 || name == "headwords.txt") lists[name] = ReadFile(dir / name);
  }
  return lists;
}

}  // namespace

TEST(Undo, EachListChangeIsUndoneInTurnToTheVeryBytes) {
  testutil::TempDir dir;
  // UTF-8 with a mark, a count, a family member and Windows-1252 bytes: all must come back as they were.
  WriteFile(dir / "BASEWRD1.txt", "\xEF\xBB\xBFTHE 3\r\n\tTHEM 1\r\nCAF\xC3\x89 0\r\n");
  WriteFile(dir / "BASEWRD2.txt", "CAT 2\nDOG 7\n");
  WriteFile(dir / "BASEWRD3.txt", "SAT 0\r\nNA\xEFVE 0\r\n");
  WriteFile(dir / "t.txt", "The cat sat on them, the dog too.\n");
  const auto original = Lists(dir);

  ASSERT_EQ(RunIn(dir.path(), DURAD_CLI, {"run", "--yes", "--update-basewords", "-o", "r", "t.txt"}).status, 0);
  const auto updated = Lists(dir);
  ASSERT_NE(updated, original);
  ASSERT_EQ(RunIn(dir.path(), DURAD_CLI, {"move", "--yes", "--from", "basewrd2", "--to", "basewrd5", "--greater", "--count", "3"}).status, 0);
  ASSERT_TRUE(testutil::FileExists(dir / "basewrd5.txt"));
  ASSERT_EQ(RunIn(dir.path(), DURAD_CLI, {"headwords", "--from", "basewrd1", "--to", "headwords"}).status, 0);

  // The newest first: the headword list, which the change made, goes.
  auto undo = RunIn(dir.path(), DURAD_CLI, {"undo", "--yes"});
  EXPECT_EQ(undo.status, 0) << undo.err;
  EXPECT_FALSE(testutil::FileExists(dir / "headwords.txt"));
  // The move: its new list goes and its source comes back.
  undo = RunIn(dir.path(), DURAD_CLI, {"undo", "--yes"});
  EXPECT_EQ(undo.status, 0) << undo.err;
  EXPECT_EQ(Lists(dir), updated);
  // --no answers Cancel: nothing changes.
  undo = RunIn(dir.path(), DURAD_CLI, {"undo", "--no"});
  EXPECT_EQ(undo.status, 1);
  EXPECT_EQ(Lists(dir), updated);
  EXPECT_NE(undo.err.find("Undo the Update BaseWords of "), std::string::npos) << undo.err;
  // The update.
  undo = RunIn(dir.path(), DURAD_CLI, {"undo", "--yes"});
  EXPECT_EQ(undo.status, 0) << undo.err;
  EXPECT_EQ(Lists(dir), original);
  undo = RunIn(dir.path(), DURAD_CLI, {"undo", "--yes"});
  EXPECT_EQ(undo.status, 1);
  EXPECT_NE(undo.out.find("No change of the lists"), std::string::npos) << undo.out;
  EXPECT_TRUE(testutil::LeftBehind(dir.path()).empty());
}

TEST(Undo, OnlyTheLastTenChangesAreKept) {
  testutil::TempDir dir;
  WriteFile(dir / "BASEWRD1.txt", "THE 0\r\n");
  for (int i = 0; i < 12; ++i) {
    ASSERT_EQ(RunIn(dir.path(), DURAD_CLI, {"headwords", "--from", "basewrd1", "--to", "headwords"}).status, 0);
  }
  EXPECT_EQ(testutil::ListDir(dir / vp::kBackupFolder).size(), vp::kMaxBackups);
  const std::string twelve = ReadFile(dir / "headwords.txt");

  ASSERT_EQ(RunIn(dir.path(), DURAD_CLI, {"undo", "--yes"}).status, 0);
  EXPECT_EQ(ReadFile(dir / "headwords.txt").size(), twelve.size() / 12 * 11);  // each run appended one line
}

// From a script: with no terminal, undo answers Cancel unless told --yes;
// nothing to undo is a failure said on standard error, and nouns agree.
TEST(Undo, FromAScript) {
  testutil::TempDir dir;
  WriteFile(dir / "BASEWRD1.txt", "THE 0\r\n");
  WriteFile(dir / "t.txt", "the\n");
  ASSERT_EQ(RunIn(dir.path(), DURAD_CLI, {"run", "--yes", "-n", "1", "--update-basewords", "-o", "r", "t.txt"}).status, 0);
  const auto asked = RunIn(dir.path(), DURAD_CLI, {"undo"});
  EXPECT_EQ(asked.status, 1);
  EXPECT_EQ(ReadFile(dir / "BASEWRD1.txt"), "THE 1\r\n");
  const auto done = RunIn(dir.path(), DURAD_CLI, {"undo", "--yes"});
  EXPECT_EQ(done.status, 0) << done.err;
  EXPECT_NE(done.out.find(": 1 file put back as they were before it"), std::string::npos) << done.out;
  EXPECT_EQ(ReadFile(dir / "BASEWRD1.txt"), "THE 0\r\n");
  const auto none = RunIn(dir.path(), DURAD_CLI, {"undo", "--yes"});
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(none.err.find("durad-cli: No change of the lists in"), std::string::npos) << none.err;
  EXPECT_NE(RunIn(dir.path(), DURAD_CLI, {"--help"}).out.find("durad-cli undo [--list-dir DIR] [--yes|--no]"),
            std::string::npos);
}
