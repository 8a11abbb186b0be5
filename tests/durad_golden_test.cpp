// End-to-end runs of durad-cli compared byte for byte with expected files
// written by hand. Only the time and machine figures are masked.
#include <gtest/gtest.h>

#include "tests/support/testutil.h"

using testutil::Golden;
using testutil::MaskVolatile;
using testutil::ReadFile;
using testutil::RunIn;
using testutil::TempDir;

namespace {

// Each golden case runs durad-cli in a new temporary directory filled from one fixture, then
// compares chosen output files with that fixture's expected texts. A GoldenCase holds the
// arguments, the files to compare and the exit status, and RunGolden carries it out from the copy
// to the final check for leftover files. The last test works differently: it writes two small
// texts itself and reads the word order out of the results, so it needs no expected file.
struct Output {
  std::string file;      // produced in the run directory
  std::string expected;  // in golden/<fixture>
};

struct GoldenCase {
  std::string fixture;
  std::vector<std::string> args;
  std::vector<Output> outputs;
  // Zero unless a case gives it last; the runs on the profile fixture expect 3, for a run that
  // finished but left something out.
  int status = 0;
};

// The checks are EXPECTs, so a wrong status does not stop the file comparisons, and one run shows
// all the differences.
void RunGolden(const GoldenCase& c) {
  TempDir dir;
  testutil::CopyFixture(c.fixture, dir);
  const auto r = RunIn(dir.path(), DURAD_CLI, c.args);
  EXPECT_EQ(r.status, c.status) << r.err;
  for (const auto& o : c.outputs) {
    // The run directory's path changes from run to run, so it has to be marked before a
    // byte-for-byte comparison can hold.
    const std::string got = MaskVolatile(testutil::WithDirMarked(ReadFile(dir / o.file), dir.path()));
    EXPECT_EQ(got, Golden(c.fixture + "/" + o.expected)) << c.fixture << ": " << o.file;
  }
  EXPECT_EQ(testutil::LeftBehind(dir.path()), std::vector<std::string>{});
}

}  // namespace

// THE stands in lists 1 and 2: its tokens count in list 1 alone, list 2's
// entry is reported, and the run says it left something out.
TEST(DuradGolden, ProfileOfTwoTextsAgainstThreeLists) {
  RunGolden({"profile", {"run", "-o", "out", "a.txt", "b.txt"}, {{"out_durad.txt", "expected_durad.txt"}}, 3});
}

TEST(DuradGolden, OrdersNumbersAndSections) {
  // With the three lists off no word can be claimed by a list, so all of them fall into the one
  // section whose order and numbering the variants change.
  const std::vector<std::string> off = {"--no-base1", "--no-base2", "--no-base3"};
  struct Variant {
    std::vector<std::string> options;
    std::string expected;
  } variants[] = {
      {{"--sort", "freq"}, "expected_freq.txt"},      {{"--sort", "range"}, "expected_range.txt"},
      {{"--sort", "alpha"}, "expected_alpha.txt"},    {{"--sort", "none"}, "expected_none.txt"},
      {{"--no-numbers"}, "expected_nonumbers.txt"},   {{"--no-forms", "--no-others"}, "expected_bare.txt"},
      {{"--no-others"}, "expected_formsonly.txt"},
  };
  for (const auto& v : variants) {
    std::vector<std::string> args = {"run", "-o", "out"};
    args.insert(args.end(), off.begin(), off.end());
    args.insert(args.end(), v.options.begin(), v.options.end());
    args.push_back("s.txt");
    // Each call has its own directory, so the variants can share the name out_durad.txt without
    // meeting the overwrite question.
    RunGolden({"sorting", args, {{"out_durad.txt", v.expected}}});
  }
}

TEST(DuradGolden, StopListUpdateAndMarkedTexts) {
  // The updated lists are compared under their input names because the run rewrites them in place,
  // in the copied fixture.
  RunGolden({"profile",
             {"run", "-o", "out", "--stop-list", "stop.txt", "--update-basewords", "--mark-texts", "a.txt", "b.txt"},
             {{"out_durad.txt", "expected_stop_durad.txt"},
              {"BASEWRD1.txt", "expected_BASEWRD1.txt"},
              {"BASEWRD2.txt", "expected_BASEWRD2.txt"},
              {"BASEWRD3.txt", "expected_BASEWRD3.txt"},
              {"a.mrk", "expected_a.mrk"},
              {"b.mrk", "expected_b.mrk"}},
             3});
}

TEST(DuradGolden, ZeroBasewordsReplacesTheCounts) {
  RunGolden({"profile",
             {"run", "-o", "out", "--update-basewords", "--zero-basewords", "a.txt", "b.txt"},
             {{"BASEWRD2.txt", "expected_zero_BASEWRD2.txt"}},
             3});
}

TEST(DuradGolden, BatchModeWritesOneResultsFilePerText) {
  // Without -o each results file takes its text's name: x.txt gives x_durad.txt.
  RunGolden({"batch",
             {"run", "--batch", "--no-base1", "--no-base2", "--no-base3", "x.txt", "y.txt", "z.txt"},
             {{"x_durad.txt", "expected_x_durad.txt"},
              {"y_durad.txt", "expected_y_durad.txt"},
              {"z_durad.txt", "expected_z_durad.txt"}}});
}

TEST(DuradGolden, TwelveListsNameTheirRowsAndSectionsByNumber) {
  RunGolden({"twelve", {"run", "-o", "out", "-n", "12", "t.txt"}, {{"out_durad.txt", "expected_durad.txt"}}});
}

TEST(DuradGolden, NoBasewordFilesAtAll) {
  RunGolden({"batch", {"run", "-o", "out", "-n", "0", "x.txt"}, {{"out_durad.txt", "expected_nolists_durad.txt"}}});
}

// Two texts in which each order differs: frequency (ZED 5, MIKE 3, YANKEE 2,
// BRAVO 1), range (YANKEE is in both texts, the rest in one; ties by word),
// the alphabet, and no sort (the order the words were first met).
TEST(DuradGolden, EverySortOrderGivesItsOwnList) {
  TempDir dir;
  testutil::WriteFile(dir / "a.txt", "mike zed zed yankee mike\nzed mike zed zed\n");
  testutil::WriteFile(dir / "b.txt", "bravo yankee\n");
  const struct {
    const char* sort;
    std::vector<std::string> order;
  } cases[] = {
      {"freq", {"ZED", "MIKE", "YANKEE", "BRAVO"}},
      {"range", {"YANKEE", "BRAVO", "MIKE", "ZED"}},
      {"alpha", {"BRAVO", "MIKE", "YANKEE", "ZED"}},
      {"none", {"MIKE", "ZED", "YANKEE", "BRAVO"}},
  };
  for (const auto& c : cases) {
    // The four runs share one directory, so from the second on out_durad.txt already exists;
    // without --yes the overwrite question would be answered Cancel and the run would fail.
    const auto r = RunIn(dir.path(), DURAD_CLI,
                         {"run", "--yes", "--no-base1", "--no-base2", "--no-base3", "--sort", c.sort, "-o", "out",
                          "a.txt", "b.txt"});
    // Stops here on failure, since the file on disk could be the previous order's results.
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string results = ReadFile(dir / "out_durad.txt");
    std::size_t at = results.find("Types Not Found In Any List");
    ASSERT_NE(at, std::string::npos);
    // The search is case-sensitive, so it passes over "Types" in the section title and lands on
    // the column heading.
    at = results.find("TYPE", at);
    std::vector<std::string> got;
    // Starts on the line after the heading and moves on one line at a time; the list must be
    // closed by an empty line, seen as a line that begins with its own line end.
    for (std::size_t line = results.find("\r\n", at) + 2; results.compare(line, 2, "\r\n") != 0;
         line = results.find("\r\n", line) + 2) {
      // Keeps the text up to the first space, which is the word without its figures.
      got.push_back(results.substr(line, results.find(' ', line) - line));
    }
    EXPECT_EQ(got, c.order) << "--sort " << c.sort;
  }
}
