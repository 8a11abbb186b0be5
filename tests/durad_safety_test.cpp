// Runs that share a folder, runs that are killed or signalled, and odd files:
// nothing is lost, nothing is cut, nothing is left behind.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <iconv.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/testutil.h"

using testutil::LeftBehind;
using testutil::MaskVolatile;
using testutil::ReadFile;
using testutil::RunIn;
using testutil::StartIn;
using testutil::TempDir;
using testutil::Wait;
using testutil::WithDirMarked;
using testutil::WriteFile;

namespace {

const std::vector<std::string> kNoLists = {"run", "--yes", "--no-base1", "--no-base2", "--no-base3"};

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// A word of letters for each number: A, B, ..., Z, BA, BB, ...
std::string WordFor(int n) {
  std::string w;
  do {
    w.insert(w.begin(), static_cast<char>('A' + n % 26));
    n /= 26;
  } while (n > 0);
  return "W" + w;
}

// `count` distinct words from `first` on, ten to a line, each `repeat` times;
// with a `stride` prime to `count`, in that scrambled order.
std::string Vocabulary(int first, int count, int repeat = 1, long long stride = 1) {
  std::string text;
  for (int r = 0; r < repeat; ++r) {
    for (int i = 0; i < count; ++i) {
      text += WordFor(first + static_cast<int>(i * stride % count));
      text += (i % 10 == 9) ? "\n" : " ";
    }
  }
  return text + "\n";
}

std::string Profile(const TempDir& dir, const std::string& name) {
  return MaskVolatile(WithDirMarked(ReadFile(dir / name), dir.path()));
}

void WriteLists(const TempDir& dir) {
  WriteFile(dir / "BASEWRD1.txt", "THE 0\n\tTHEM 0\nA 0\n");
  WriteFile(dir / "BASEWRD2.txt", "HOUSE 0\n\tHOUSES 0\n");
  WriteFile(dir / "BASEWRD3.txt", "GARDEN 0\n");
}

}  // namespace

TEST(SharedFolder, TwoSpillingRunsAtOnceGiveTheirSoloResults) {
  // Past node 179,999 both runs use their node files heavily. The words come
  // scrambled: met in their own order, the frequency sort of words that all
  // occur once would take quadratic time.
  const std::string one = Vocabulary(0, 190000, 1, 7919), two = Vocabulary(3000, 190000, 1, 7919);
  TempDir solo, shared;
  for (const TempDir* d : {&solo, &shared}) {
    WriteFile(*d / "one.txt", one);
    WriteFile(*d / "two.txt", two);
  }
  ASSERT_EQ(RunIn(solo.path(), DURAD_CLI, With(kNoLists, {"-o", "r1", "one.txt"})).status, 0);
  ASSERT_EQ(RunIn(solo.path(), DURAD_CLI, With(kNoLists, {"--sort", "freq", "-o", "r2", "two.txt"})).status, 0);
  const auto a = StartIn(shared.path(), DURAD_CLI, With(kNoLists, {"-o", "r1", "one.txt"}));
  const auto b = StartIn(shared.path(), DURAD_CLI, With(kNoLists, {"--sort", "freq", "-o", "r2", "two.txt"}));
  EXPECT_EQ(Wait(a).status, 0);
  EXPECT_EQ(Wait(b).status, 0);
  const std::string solo1 = Profile(solo, "r1_durad.txt");
  EXPECT_NE(solo1.find("Number of disk nodes read:"), std::string::npos);
  EXPECT_EQ(Profile(shared, "r1_durad.txt"), solo1);
  EXPECT_EQ(Profile(shared, "r2_durad.txt"), Profile(solo, "r2_durad.txt"));
  EXPECT_EQ(LeftBehind(shared.path()), std::vector<std::string>{});
}

TEST(SharedFolder, UpdateRunsAtOnceAddEveryRunsCounts) {
  TempDir dir;
  WriteLists(dir);
  constexpr int kRuns = 8;
  for (int i = 0; i < kRuns; ++i) {
    WriteFile(dir / ("t" + std::to_string(i) + ".txt"), "the house the garden them\n");
  }
  std::vector<testutil::Started> runs;
  for (int i = 0; i < kRuns; ++i) {
    const std::string n = std::to_string(i);
    runs.push_back(StartIn(dir.path(), DURAD_CLI, {"run", "--yes", "--update-basewords", "-o", "r" + n, "t" + n + ".txt"}));
  }
  for (const auto& r : runs) EXPECT_EQ(Wait(r).status, 0);
  EXPECT_EQ(ReadFile(dir / "BASEWRD1.txt"), "THE 16\n\tTHEM 8\nA 0\n");
  EXPECT_EQ(ReadFile(dir / "BASEWRD2.txt"), "HOUSE 8\n\tHOUSES 0\n");
  EXPECT_EQ(ReadFile(dir / "BASEWRD3.txt"), "GARDEN 8\n");
}

TEST(Interrupted, KilledUpdatesAndMovesLeaveEachListOldOrNew) {
  // Large lists, so that a kill can fall while they are written.
  std::string list1, list2;
  for (int i = 0; i < 150000; ++i) {
    list1 += WordFor(i) + " " + std::to_string(i % 3) + "\n\tX" + WordFor(i) + " 0\n";  // a member no headword is
    if (i % 2) list2 += WordFor(i + 200000) + " 1\n";
  }
  const std::string text = Vocabulary(0, 2000, 3);
  TempDir reference;
  WriteFile(reference / "BASEWRD1.txt", list1);
  WriteFile(reference / "BASEWRD2.txt", list2);
  WriteFile(reference / "BASEWRD3.txt", "");
  WriteFile(reference / "t.txt", text);
  ASSERT_EQ(RunIn(reference.path(), DURAD_CLI, {"run", "--yes", "--update-basewords", "-o", "r", "t.txt"}).status, 0);
  const std::string updated1 = ReadFile(reference / "BASEWRD1.txt"), updated2 = ReadFile(reference / "BASEWRD2.txt");
  ASSERT_NE(updated1, list1);

  TempDir dir;
  WriteFile(dir / "t.txt", text);
  // Each round first lets the change a kill left be finished, as the next
  // run would, so that putting the old lists back is not undone by it.
  const auto settle = [&] { ASSERT_EQ(RunIn(dir.path(), DURAD_CLI, {"recover"}).status, 0); };
  for (int delay = 0; delay <= 900; delay += 60) {
    settle();
    WriteFile(dir / "BASEWRD1.txt", list1);
    WriteFile(dir / "BASEWRD2.txt", list2);
    WriteFile(dir / "BASEWRD3.txt", "");
    const auto run = StartIn(dir.path(), DURAD_CLI, {"run", "--yes", "--update-basewords", "-o", "r", "t.txt"});
    std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    ::kill(run.pid, SIGKILL);
    Wait(run);
    const std::string now1 = ReadFile(dir / "BASEWRD1.txt"), now2 = ReadFile(dir / "BASEWRD2.txt");
    EXPECT_TRUE(now1 == list1 || now1 == updated1) << "killed after " << delay << " ms";
    EXPECT_TRUE(now2 == list2 || now2 == updated2) << "killed after " << delay << " ms";
  }
  // Moves: the destination is complete before the source changes.
  TempDir moved;
  WriteFile(moved / "BASEWRD1.txt", list1);
  ASSERT_EQ(RunIn(moved.path(), DURAD_CLI, {"move", "--yes", "--equal", "--count", "0"}).status, 0);
  const std::string movedSource = ReadFile(moved / "BASEWRD1.txt"), movedDest = ReadFile(moved / "basewrd4.txt");
  for (int delay = 0; delay <= 300; delay += 30) {
    settle();
    WriteFile(dir / "BASEWRD1.txt", list1);
    ::unlink((dir / "basewrd4.txt").c_str());
    const auto move = StartIn(dir.path(), DURAD_CLI, {"move", "--yes", "--equal", "--count", "0"});
    std::this_thread::sleep_for(std::chrono::milliseconds(delay));
    ::kill(move.pid, SIGKILL);
    Wait(move);
    const std::string source = ReadFile(dir / "BASEWRD1.txt");
    const bool destWritten = testutil::FileExists(dir / "basewrd4.txt");
    EXPECT_TRUE(source == list1 || source == movedSource) << "killed after " << delay << " ms";
    if (destWritten) {
      EXPECT_EQ(ReadFile(dir / "basewrd4.txt"), movedDest) << "killed after " << delay << " ms";
    }
    if (source == movedSource) {
      EXPECT_TRUE(destWritten) << "the destination comes first";
    }
  }
  // The next run works.
  settle();
  WriteFile(dir / "BASEWRD1.txt", list1);
  EXPECT_EQ(RunIn(dir.path(), DURAD_CLI, {"run", "--yes", "--update-basewords", "-o", "r", "t.txt"}).status, 0);
  EXPECT_EQ(ReadFile(dir / "BASEWRD1.txt"), updated1);
}

TEST(Interrupted, SignalsLeaveNothingBehindAndTheEarlierResults) {
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    TempDir dir;
    WriteLists(dir);
    WriteFile(dir / "r_durad.txt", "earlier results");
    ASSERT_EQ(::mkfifo((dir / "pipe.txt").c_str(), 0644), 0);
    const auto run = StartIn(dir.path(), DURAD_CLI, {"run", "--yes", "--update-basewords", "-o", "r", "pipe.txt"});
    // Half a text through the pipe: the run is reading, its results file begun.
    const int fd = ::open((dir / "pipe.txt").c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    const std::string half = "the house the garden\n";
    ASSERT_EQ(::write(fd, half.data(), half.size()), static_cast<ssize_t>(half.size()));
    for (int i = 0; i < 500 && LeftBehind(dir.path()).empty(); ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(LeftBehind(dir.path()).empty()) << "the results file was begun";
    ::kill(run.pid, sig);
    EXPECT_EQ(Wait(run).status, 128 + sig);
    ::close(fd);
    EXPECT_EQ(ReadFile(dir / "r_durad.txt"), "earlier results");
    EXPECT_EQ(LeftBehind(dir.path()), std::vector<std::string>{});
    EXPECT_EQ(ReadFile(dir / "BASEWRD1.txt"), "THE 0\n\tTHEM 0\nA 0\n");
  }
}

TEST(OddFiles, ListsThatAreLinksReadOnlyOrOldMacText) {
  TempDir dir;
  WriteLists(dir);
  WriteFile(dir / "t.txt", "the house the garden\n");
  // A list that is a link is updated where it points.
  ::mkdir((dir / "shared").c_str(), 0755);
  ::rename((dir / "BASEWRD2.txt").c_str(), (dir / "shared/list2.txt").c_str());
  ASSERT_EQ(::symlink("shared/list2.txt", (dir / "BASEWRD2.txt").c_str()), 0);
  // A list with CR line ends keeps its lines.
  WriteFile(dir / "BASEWRD3.txt", "GARDEN 0\r\tGARDENS 0\rTREE 0\r");
  ::chmod((dir / "BASEWRD3.txt").c_str(), 0640);
  ASSERT_EQ(RunIn(dir.path(), DURAD_CLI, {"run", "--yes", "--update-basewords", "-o", "r", "t.txt"}).status, 0);
  EXPECT_EQ(ReadFile(dir / "shared/list2.txt"), "HOUSE 1\n\tHOUSES 0\n");
  struct stat st;
  ASSERT_EQ(::lstat((dir / "BASEWRD2.txt").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(ReadFile(dir / "BASEWRD3.txt"), "GARDEN 1\r\tGARDENS 0\rTREE 0\r");  // its own line ends
  ASSERT_EQ(::stat((dir / "BASEWRD3.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);  // a private list stays private

  // A read-only list is refused, and then no list changes.
  ::chmod((dir / "BASEWRD1.txt").c_str(), 0444);
  const std::string before = ReadFile(dir / "BASEWRD1.txt") + ReadFile(dir / "shared/list2.txt");
  const auto r = RunIn(dir.path(), DURAD_CLI, {"run", "--yes", "--update-basewords", "-o", "r", "t.txt"});
  EXPECT_EQ(r.status, 3);
  EXPECT_NE(r.err.find("BASEWRD1.txt is read-only, not updated"), std::string::npos) << r.err;
  EXPECT_EQ(ReadFile(dir / "BASEWRD1.txt") + ReadFile(dir / "shared/list2.txt"), before);
}

TEST(OddFiles, PipesMarkedCopyLinksAndOldMacTexts) {
  TempDir dir;
  // A pipe is read once, as a text, and the HTML report colours what was read.
  ASSERT_EQ(::mkfifo((dir / "pipe.txt").c_str(), 0644), 0);
  std::thread writer([&] { WriteFile(dir / "pipe.txt", "words from a pipe\nmore words\n"); });
  const auto piped = RunIn(dir.path(), DURAD_CLI, With(kNoLists, {"--html", "-o", "p", "pipe.txt"}));
  writer.join();
  EXPECT_EQ(piped.status, 0) << piped.err;
  EXPECT_NE(ReadFile(dir / "p_durad.txt").find("Total                         6                    5"),
            std::string::npos);
  EXPECT_NE(ReadFile(dir / "p_durad.html").find(">pipe</span>"), std::string::npos);

  // A marked copy that is a link to its text never replaces the text.
  WriteFile(dir / "t.txt", "some words\n");
  ASSERT_EQ(::symlink("t.txt", (dir / "t.mrk").c_str()), 0);
  const auto marked = RunIn(dir.path(), DURAD_CLI, With(kNoLists, {"--mark-texts", "--overwrite-marked", "-o", "m", "t.txt"}));
  EXPECT_EQ(marked.status, 3);
  EXPECT_NE(marked.err.find("would replace the input t.txt, not marked"), std::string::npos) << marked.err;
  EXPECT_EQ(ReadFile(dir / "t.txt"), "some words\n");

  // CR line ends: three lines, not one.
  WriteFile(dir / "mac.txt", "one two\rthree\r# a comment\r");
  ASSERT_EQ(RunIn(dir.path(), DURAD_CLI, With(kNoLists, {"-o", "mac", "mac.txt"})).status, 0);
  const std::string mac = ReadFile(dir / "mac_durad.txt");
  EXPECT_NE(mac.find("Number of lines: 3\r\n"), std::string::npos);
  EXPECT_NE(mac.find("Total                         3"), std::string::npos);
}

TEST(OddFiles, AVeryLongLineIsReadInBoundedMemoryWithTheSameProfile) {
  TempDir dir;
  // The same words as one line and as short lines give the same lists.
  std::string oneLine;
  for (int i = 0; i < 400000; ++i) oneLine += WordFor(i % 5000) + (i % 7 ? " " : ", ");
  WriteFile(dir / "long.txt", oneLine + "\n");
  WriteFile(dir / "short.txt", Vocabulary(0, 5000, 80));
  const auto a = RunIn(dir.path(), DURAD_CLI, With(kNoLists, {"-o", "a", "long.txt"}));
  const auto b = RunIn(dir.path(), DURAD_CLI, With(kNoLists, {"-o", "b", "short.txt"}));
  ASSERT_EQ(a.status, 0);
  ASSERT_EQ(b.status, 0);
  auto sections = [](const std::string& profile) { return profile.substr(profile.find("WORD LIST")); };
  EXPECT_EQ(sections(Profile(dir, "a_durad.txt")), sections(Profile(dir, "b_durad.txt")));

  // 200 MB in one line.
  {
    const std::string chunk = oneLine.substr(0, 1 << 20);
    const int fd = ::open((dir / "huge.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    for (int i = 0; i < 200; ++i) ASSERT_EQ(::write(fd, chunk.data(), chunk.size()), static_cast<ssize_t>(chunk.size()));
    ::close(fd);
  }
  // Four threads, so that the batches in flight, and the bound, are the same on any machine.
  const auto huge = RunIn(dir.path(), DURAD_CLI, With(kNoLists, {"--threads", "4", "-o", "h", "huge.txt"}));
  EXPECT_EQ(huge.status, 0) << huge.err;
  EXPECT_NE(ReadFile(dir / "h_durad.txt").find("Number of lines: 1\r\n"), std::string::npos);
#ifndef __SANITIZE_ADDRESS__
  EXPECT_LT(huge.peakKb, 56 * 1024) << "peak kB";  // the Unicode library included
#endif
}

// A results folder that cannot be written fails the run before any text is
// read, and no message names a private temporary file.
TEST(OddFiles, AnUnwritableResultsFolderFailsAtOnceByItsName) {
  TempDir dir;
  WriteFile(dir / "t.txt", "some words\n");
  const auto missing = RunIn(dir.path(), DURAD_CLI, With(kNoLists, {"-o", "nowhere/out", "t.txt"}));
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("Cannot write nowhere/out_durad.txt: the folder nowhere/ does not exist"), std::string::npos)
      << missing.err;
  EXPECT_EQ(missing.out.find("Processing file"), std::string::npos) << missing.out;
  // A results name that is a folder.
  ::mkdir((dir / "out_durad.txt").c_str(), 0755);
  const auto blocked = RunIn(dir.path(), DURAD_CLI, With(kNoLists, {"-o", "out", "t.txt"}));
  EXPECT_EQ(blocked.status, 1);
  EXPECT_NE(blocked.err.find("Cannot write out_durad.txt: it is a folder"), std::string::npos) << blocked.err;
}

namespace {

// Runs `program` in `dir` with the signals' default actions, standard output
// into a pipe nobody reads (or a file when `closedPipe` is false) and file
// sizes limited to `sizeLimit` bytes; returns the wait status and standard error.
std::pair<int, std::string> RunBare(const std::string& dir, const std::string& program, std::vector<std::string> args,
                                    bool closedPipe, long sizeLimit) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return {-1, "pipe"};
  ::close(pipeFds[0]);  // no reader: writing raises SIGPIPE, unless ignored
  const std::string err = dir + "/stderr.log", out = dir + "/stdout.log";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::signal(SIGPIPE, SIG_DFL);
    ::signal(SIGXFSZ, SIG_DFL);
    if (::chdir(dir.c_str()) != 0) ::_exit(99);
    const int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(e, 2);
    const int o = closedPipe ? pipeFds[1] : ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(o, 1);
    if (sizeLimit > 0) {
      rlimit limit{static_cast<rlim_t>(sizeLimit), static_cast<rlim_t>(sizeLimit)};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(98);
  }
  ::close(pipeFds[1]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  const std::string text = ReadFile(err);
  ::unlink(err.c_str());
  ::unlink(out.c_str());
  return {status, text};
}

}  // namespace

// A pipe whose reader has gone and a file past its size limit are write
// errors: a message, exit 1, and nothing left behind; never a silent signal.
TEST(OddFiles, ClosedPipesAndFileSizeLimitsAreWriteErrors) {
  TempDir dir;
  std::string many;
  for (int i = 0; i < 3000; ++i) many += WordFor(i) + " ";
  WriteFile(dir / "t.txt", many + "\n");
  for (const bool pipe : {true, false}) {
    SCOPED_TRACE(pipe ? "closed pipe" : "size limit");
    const auto [status, err] =
        RunBare(dir.path(), DURAD_CLI, With(kNoLists, {"--html", "-o", "out", "t.txt"}), pipe, pipe ? 0 : 20000);
    ASSERT_TRUE(WIFEXITED(status)) << "signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(err.find(pipe ? "standard output: Broken pipe" : "File too large"), std::string::npos) << err;
    EXPECT_EQ(LeftBehind(dir.path()), std::vector<std::string>{});
    EXPECT_FALSE(testutil::FileExists(dir / "out_durad.txt"));
    const auto [wStatus, wErr] = RunBare(dir.path(), WORDS_CLI, {"--yes", "-o", "c.txt", "t.txt"}, pipe, pipe ? 0 : 20000);
    ASSERT_TRUE(WIFEXITED(wStatus)) << "signal " << (WIFSIGNALED(wStatus) ? WTERMSIG(wStatus) : 0);
    EXPECT_EQ(WEXITSTATUS(wStatus), 1);
    EXPECT_FALSE(testutil::FileExists(dir / "c_result.txt"));
  }
}

// Control characters in a file name are shown escaped, never sent to the terminal.
TEST(OddFiles, ControlCharactersInNamesAreShownEscaped) {
  TempDir dir;
  const std::string name = "a\x1b]0;title\x07.txt";
  WriteFile(dir / name, "some words\n");
  const auto r = RunIn(dir.path(), DURAD_CLI, With(kNoLists, {"-o", "out", name}));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.find('\x1b'), std::string::npos);
  EXPECT_NE(r.out.find("a\\x1B]0;title\\x07.txt"), std::string::npos) << r.out;
}

// Lists and stop lists that are not regular files are refused by name; a list
// with other names is not rewritten (its other names would keep the old
// counts); a results name that links to a file not there yet writes that file.
TEST(OddFiles, PipesHardLinksAndDanglingLinks) {
  TempDir dir;
  WriteFile(dir / "t.txt", "cat dog\n");
  WriteFile(dir / "BASEWRD1.txt", "CAT\n");
  WriteFile(dir / "BASEWRD2.txt", "DOG\n");
  ASSERT_EQ(::mkfifo((dir / "BASEWRD3.txt").c_str(), 0644), 0);
  const auto fifoList = RunIn(dir.path(), DURAD_CLI, {"run", "--yes", "-o", "p", "t.txt"});
  EXPECT_EQ(fifoList.status, 1);
  EXPECT_NE(fifoList.err.find("BASEWRD3.txt is not a regular file, cannot run"), std::string::npos) << fifoList.err;

  ::unlink((dir / "BASEWRD3.txt").c_str());
  WriteFile(dir / "BASEWRD3.txt", "BIRD\n");
  ASSERT_EQ(::mkfifo((dir / "stop.txt").c_str(), 0644), 0);
  const auto fifoStop = RunIn(dir.path(), DURAD_CLI, {"run", "--yes", "--stop-list", "stop.txt", "-o", "p", "t.txt"});
  EXPECT_EQ(fifoStop.status, 3);
  EXPECT_NE(fifoStop.err.find("File stop.txt is not a regular file"), std::string::npos) << fifoStop.err;

  ASSERT_EQ(::link((dir / "BASEWRD1.txt").c_str(), (dir / "other-name.txt").c_str()), 0);
  const auto linked = RunIn(dir.path(), DURAD_CLI, {"run", "--yes", "--update-basewords", "-o", "p", "t.txt"});
  EXPECT_EQ(linked.status, 3);
  EXPECT_NE(linked.err.find("BASEWRD1.txt has other names (hard links), not updated"), std::string::npos) << linked.err;
  EXPECT_EQ(ReadFile(dir / "BASEWRD1.txt"), "CAT\n");
  EXPECT_EQ(ReadFile(dir / "BASEWRD2.txt"), "DOG\n");  // no list changes when one cannot

  ASSERT_EQ(::symlink("results/real.txt", (dir / "q_durad.txt").c_str()), 0);
  ::mkdir((dir / "results").c_str(), 0755);
  const auto dangling = RunIn(dir.path(), DURAD_CLI, {"run", "--yes", "-o", "q", "t.txt"});
  EXPECT_EQ(dangling.status, 0) << dangling.err;
  EXPECT_NE(ReadFile(dir / "results/real.txt").find("...Finished"), std::string::npos);
  struct stat st;
  ASSERT_EQ(::lstat((dir / "q_durad.txt").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
}

// A text that ends at a line beginning with byte 26, with text after it, says
// so on standard error; a lone mark on the last line, as old editors wrote, does not.
TEST(OddFiles, AnEndOfTextMarkBeforeTheEndIsReported) {
  TempDir dir;
  WriteFile(dir / "early.txt", "one two\r\n\x1A" "three\r\nfour\r\n");
  WriteFile(dir / "last.txt", "one two\r\n\x1A\r\n");
  for (const std::string name : {"early.txt", "last.txt"}) {
    const bool early = name == "early.txt";
    const auto d = RunIn(dir.path(), DURAD_CLI, With(kNoLists, {"-o", "p", name}));
    EXPECT_EQ(d.status, 0);
    EXPECT_EQ(d.err.find("WARNING File " + name + " ends at a line that begins with the end-of-text byte 26") !=
                  std::string::npos,
              early)
        << d.err;
    EXPECT_NE(ReadFile(dir / "p_durad.txt").find("Number of words: 2\r\n"), std::string::npos);
    const auto w = RunIn(dir.path(), WORDS_CLI, {"--yes", "-o", "c.txt", name});
    EXPECT_EQ(w.status, 0);
    EXPECT_EQ(w.err.find("end-of-text byte 26") != std::string::npos, early) << w.err;
  }
}

// A disk too full for the word store's scratch file is an input/output error
// with a message and exit 1, never a SIGBUS. (Needs a small tmpfs: root only.)
TEST(OddFiles, AFullDiskUnderTheScratchFileIsAnError) {
  TempDir dir;
  const std::string disk = dir / "disk";
  ::mkdir(disk.c_str(), 0755);
  if (::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=6m") != 0) GTEST_SKIP() << "cannot mount a tmpfs here";
  std::string text;
  for (int i = 0; i < 200000; ++i) text += WordFor(i) + (i % 10 ? " " : "\n");  // spills past node 179,999
  WriteFile(dir / "t.txt", text);
  const auto r = RunIn(disk, DURAD_CLI, With(kNoLists, {"-o", "../out", "../t.txt"}));
  ::umount(disk.c_str());
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("Cannot write tree.dvp: No space left on device"), std::string::npos) << r.err;
  EXPECT_FALSE(testutil::FileExists(dir / "out_durad.txt"));
}

// Two lists folders whose BASEWRD1.txt links to one shared list take one lock
// for it: eight updates at once from both folders add eight counts. A list an
// update replaces keeps its owner and group, and the lock file is made as
// other files are.
TEST(ListsLock, LinksIntoOneListSerialiseAndOwnersStay) {
  TempDir dir;
  ::mkdir((dir / "shared").c_str(), 0755);
  WriteFile(dir / "shared/list1.txt", "CAT 0\n");
  for (const char* folder : {"a", "b"}) {
    ::mkdir((dir / folder).c_str(), 0755);
    ASSERT_EQ(::symlink("../shared/list1.txt", (dir / folder + std::string("/BASEWRD1.txt")).c_str()), 0);
    WriteFile(dir / folder + std::string("/t.txt"), "cat\n");
  }
  ASSERT_EQ(::chown((dir / "shared/list1.txt").c_str(), 1234, 1234), 0);
  std::vector<testutil::Started> runs;
  for (int i = 0; i < 8; ++i) {
    runs.push_back(StartIn(dir / (i % 2 ? "a" : "b"), DURAD_CLI,
                           {"run", "--yes", "-n", "1", "--update-basewords", "-o", "p" + std::to_string(i), "t.txt"}));
  }
  for (const auto& run : runs) EXPECT_EQ(Wait(run).status, 0);
  EXPECT_EQ(ReadFile(dir / "shared/list1.txt"), "CAT 8\n");
  struct stat st;
  ASSERT_EQ(::stat((dir / "shared/list1.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 1234u);
  EXPECT_EQ(st.st_gid, 1234u);
  ASSERT_EQ(::stat((dir / "a/.durad-lists.lock").c_str(), &st), 0);
  const mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(st.st_mode & 0777, 0666u & ~mask);
}

// durad-cli recover finishes the renames a journal names (also one an
// earlier version wrote) and removes the temporaries a stopped run of this
// program left, and says so; a file merely named like an earlier version's
// temporary is the user's, and stays.
TEST(ListsLock, RecoverFinishesAnInterruptedChange) {
  TempDir dir;
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  const std::string pid = std::to_string(gone);
  WriteFile(dir / "BASEWRD1.txt", "OLD 1\r\n");
  WriteFile(dir / "BASEWRD2.txt", "KEPT 1\r\n");
  WriteFile(dir / "BASEWRD3.txt", "OLD 3\r\n");
  WriteFile(dir / (".BASEWRD1.txt." + pid + ".abcdef"), "NEW 2\r\n");
  WriteFile(dir / (".BASEWRD2.txt." + pid + ".ghijkl"), "the user's\r\n");
  WriteFile(testutil::GoneRunsTemporaryName(dir / "BASEWRD2.txt"), "HALF");
  WriteFile(dir / ".durad-journal",
            dir / (".BASEWRD1.txt." + pid + ".abcdef") + "\t" + dir / "BASEWRD1.txt" + "\ncomplete\n");
  const std::string temp = ".BASEWRD3.txt.durad-" + pid + "-abcdefgh.mnopqr";
  WriteFile(dir / temp, "NEW 4\r\n");
  WriteFile(dir / (".durad-journal-" + pid + "-abcdefgh-1"),
            "durad journal 1\r\nchange " + pid + "-abcdefgh-1\r\nprimary " + dir.path() + "/\r\nlocked yes\r\nrename " +
                temp + "\tBASEWRD3.txt\r\ncomplete\r\n");
  const auto r = RunIn(dir.path(), DURAD_CLI, {"recover"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Finished an interrupted change of the lists in " + dir.path() + "/: 2 files put in place"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("Removed 1 temporary file of a stopped run"), std::string::npos) << r.out;
  EXPECT_EQ(ReadFile(dir / "BASEWRD1.txt"), "NEW 2\r\n");
  EXPECT_EQ(ReadFile(dir / "BASEWRD2.txt"), "KEPT 1\r\n");
  EXPECT_EQ(ReadFile(dir / "BASEWRD3.txt"), "NEW 4\r\n");
  EXPECT_EQ(testutil::ListDir(dir.path()), (std::vector<std::string>{".BASEWRD2.txt." + pid + ".ghijkl",
                                                                      ".durad-lists.lock", "BASEWRD1.txt",
                                                                      "BASEWRD2.txt", "BASEWRD3.txt"}));
  EXPECT_NE(RunIn(dir.path(), DURAD_CLI, {"recover"}).out.find("hold no unfinished change"), std::string::npos);
}

namespace {

// UTF-8 text as UTF-16LE with its mark, by iconv: not by the programs' own code.
std::string AsUtf16Le(const std::string& utf8) {
  iconv_t cd = iconv_open("UTF-16LE", "UTF-8");
  std::string in = utf8, out(utf8.size() * 4 + 8, '\0');
  char* inp = in.data();
  char* outp = out.data();
  std::size_t inLeft = in.size(), outLeft = out.size();
  iconv(cd, &inp, &inLeft, &outp, &outLeft);
  iconv_close(cd);
  out.resize(out.size() - outLeft);
  return "\xFF\xFE" + out;
}

}  // namespace

// An update changes the counts of a Unicode list and nothing else of it, and
// a move changes nothing of the lines it moves: Greek comments, notes and
// headwords, the mark and lowercase headwords stay as they were, in UTF-8 and
// in UTF-16.
TEST(ListsLock, AUnicodeListKeepsEveryCharacterButItsCounts) {
  const std::string list = "# \xCF\x83\xCF\x87\xCF\x8C\xCE\xBB\xCE\xB9\xCE\xBF\r\n"
                           "cat 1 \xCE\xBD\xCF\x8C\xCF\x84\xCE\xB1\r\n\tCATS 0\r\n"
                           "\xCE\xBA\xCE\xB1\xCE\xBB\xCF\x8C\xCF\x82\r\nDOG\r\n";
  const std::string updated = "# \xCF\x83\xCF\x87\xCF\x8C\xCE\xBB\xCE\xB9\xCE\xBF\r\n"
                              "cat 2 \xCE\xBD\xCF\x8C\xCF\x84\xCE\xB1\r\n\tCATS 1\r\n"
                              "\xCE\xBA\xCE\xB1\xCE\xBB\xCF\x8C\xCF\x82 0\r\nDOG 1\r\n";
  const std::string moved = "cat 2 \xCE\xBD\xCF\x8C\xCF\x84\xCE\xB1\r\n\tCATS 1\r\nDOG 1\r\n";
  const std::string kept = "# \xCF\x83\xCF\x87\xCF\x8C\xCE\xBB\xCE\xB9\xCE\xBF\r\n"
                           "\xCE\xBA\xCE\xB1\xCE\xBB\xCF\x8C\xCF\x82 0\r\n";
  const std::string mark = "\xEF\xBB\xBF";
  const std::function<std::string(const std::string&)> utf8 = [&](const std::string& t) { return mark + t; };
  for (const auto& stored : {utf8, std::function<std::string(const std::string&)>(AsUtf16Le)}) {
    TempDir dir;
    WriteFile(dir / "BASEWRD1.txt", stored(list));
    WriteFile(dir / "t.txt", "cat cats dog\n");
    const auto r = RunIn(dir.path(), DURAD_CLI, {"run", "--yes", "-n", "1", "--update-basewords", "-o", "p", "t.txt"});
    EXPECT_EQ(r.status, 0) << r.err;  // the Greek headword is a family of its own, in lower case as written
    EXPECT_EQ(ReadFile(dir / "BASEWRD1.txt"), stored(updated));
    // A move carries the families over as they are; the Greek family, never met, stays.
    const auto m = RunIn(dir.path(), DURAD_CLI, {"move", "--yes", "--from", "BASEWRD1", "--to", "moved", "--count", "1"});
    EXPECT_EQ(m.status, 0) << m.err;
    EXPECT_EQ(ReadFile(dir / "moved.txt"), stored(moved));
    EXPECT_EQ(ReadFile(dir / "BASEWRD1.txt"), stored(kept));
  }
}

// Texts another user named as spreadsheet formulas (a shared folder of
// students' files): in every CSV table, durad's and words', the name is a
// quoted field that begins with ', never a formula; a plain name stays bare.
TEST(PlantedNames, NoTableCellOfANameIsAFormula) {
  TempDir dir;
  const std::vector<std::string> names = {"=HYPERLINK(\"x\").txt", "+1.txt", "-2.txt", "plain.txt"};
  for (const std::string& n : names) WriteFile(dir / n, "the cat sat on the mat\n");
  WriteFile(dir / "BASEWRD1.txt", "THE\nCAT\n");
  std::vector<std::string> args = {"run", "--yes", "--csv", "--known", "1", "-n", "1", "-o", "r", "--"};
  args.insert(args.end(), names.begin(), names.end());
  ASSERT_EQ(RunIn(dir.path(), DURAD_CLI, args).status, 0);
  std::vector<std::string> words = {"--yes", "--table", "t.csv", "-o", "w", "--"};
  words.insert(words.end(), names.begin(), names.end());
  ASSERT_EQ(RunIn(dir.path(), WORDS_CLI, words).status, 0);
  for (const char* table : {"r_durad_texts.csv", "r_durad.csv", "r_durad_preteach.csv", "t.csv"}) {
    const std::string csv = testutil::ReadFile(dir / table);
    SCOPED_TRACE(table);
    ASSERT_FALSE(csv.empty());
    // No cell, at a line's start or after a comma, begins as a formula.
    for (std::size_t at = 0; at < csv.size(); ++at) {
      if (at != 0 && csv[at - 1] != ',' && csv[at - 1] != '\n') continue;
      EXPECT_EQ(std::string("=+-@").find(csv[at]), std::string::npos) << csv.substr(at, 30);
    }
    EXPECT_NE(csv.find("\"'=HYPERLINK(\"\"x\"\").txt\""), std::string::npos) << csv.substr(0, 400);
    EXPECT_NE(csv.find("\"'-2.txt\""), std::string::npos);
    EXPECT_NE(csv.find("plain.txt"), std::string::npos);
  }
}
