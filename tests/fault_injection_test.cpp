// Every open, read, write, sync, rename and close of the files a job reads
// and of those that replace results, reports, marked texts and lists is made
// to fail in turn, through the file system seam. After each failure: every file is old or new, never cut;
// nothing temporary is left; the lists lock is free; the error names a file
// the user knows.
#include <gtest/gtest.h>

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>

#include "common/filesystem.h"
#include "common/textio.h"
#include "durad/basewords/lists.h"
#include "durad/basewords/tools.h"
#include "durad/run/run.h"
#include "tests/support/child.h"
#include "tests/support/list_jobs.h"
#include "tests/support/run_fixture.h"
#include "tests/support/short_reads.h"
#include "tests/support/stopping_files.h"

using testutil::ReadFile;
using testutil::RunFixture;
using testutil::WriteFile;

namespace {

enum class Op { Open, Read, Write, Sync, Rename, Close, Allocate };
const char* Name(Op op) {
  switch (op) {
    case Op::Open: return "open";
    case Op::Read: return "read";
    case Op::Allocate: return "allocate";
    case Op::Write: return "write";
    case Op::Sync: return "sync";
    case Op::Rename: return "rename";
    case Op::Close: return "close";
  }
  return "";
}

// Counts the operations of each kind, and fails the k-th of one kind with EIO.
class FaultyFiles : public vp::FileSystem {
 public:
  FaultyFiles(Op op, int failAt) : op_(op), failAt_(failAt) { vp::UseFileSystem(this); }
  ~FaultyFiles() override { vp::UseFileSystem(nullptr); }
  int Open(const char* path, int flags, mode_t mode) override {
    return Fails(Op::Open) ? -1 : vp::FileSystem::Open(path, flags, mode);
  }
  ssize_t Read(int fd, void* data, std::size_t size) override {
    return Fails(Op::Read) ? -1 : vp::FileSystem::Read(fd, data, size);
  }
  int Allocate(int fd, off_t offset, off_t length) override {
    return Fails(Op::Allocate) ? ENOSPC : vp::FileSystem::Allocate(fd, offset, length);
  }
  ssize_t Write(int fd, const void* data, std::size_t size) override {
    if (Fails(Op::Write)) return -1;
    unsynced_[PathOf(fd)] = true;
    written_.insert(fd);
    return vp::FileSystem::Write(fd, data, size);
  }
  int Sync(int fd) override {
    if (Fails(Op::Sync)) return -1;
    unsynced_[PathOf(fd)] = false;
    written_.erase(fd);
    return vp::FileSystem::Sync(fd);
  }
  int Rename(const char* from, const char* to) override {
    // Whatever a rename makes visible must be on disk first, and no signal
    // may stop the renames of a run half done.
    char resolved[PATH_MAX];
    EXPECT_FALSE(::realpath(from, resolved) && unsynced_[resolved]) << from << " renamed before it was synced";
    sigset_t held;
    pthread_sigmask(SIG_BLOCK, nullptr, &held);
    for (int sig : {SIGINT, SIGTERM, SIGHUP}) EXPECT_TRUE(sigismember(&held, sig)) << to << " renamed with signal " << sig << " open";
    return Fails(Op::Rename) ? -1 : vp::FileSystem::Rename(from, to);
  }
  // Only the close of a file written to since its last sync can lose
  // anything, so only such a close is made to fail: the close of what was
  // only read, or is on disk already, needs no check.
  int Close(int fd) override {
    if (written_.erase(fd) == 0 || !Fails(Op::Close)) return vp::FileSystem::Close(fd);
    vp::FileSystem::Close(fd);  // the descriptor is gone all the same, as with a real failed close
    return -1;
  }
  int count(Op op) const {
    const auto it = counts_.find(op);
    return it == counts_.end() ? 0 : it->second;
  }
  bool failed() const { return failed_; }

 private:
  bool Fails(Op op) {
    if (++counts_[op] != failAt_ || op != op_) return false;
    failed_ = true;
    errno = EIO;
    return true;
  }
  static std::string PathOf(int fd) {
    char path[PATH_MAX];
    const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path, sizeof path - 1);
    return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string();
  }
  Op op_;
  int failAt_;
  std::map<Op, int> counts_;
  std::map<std::string, bool> unsynced_;  // files written since their last sync
  std::set<int> written_;                  // descriptors written to since their last sync
  bool failed_ = false;
};

const std::map<std::string, std::string> kOld = {
    {"BASEWRD1.txt", "THE 1\r\n\tTHEM 0\r\n"},
    {"BASEWRD2.txt", "CAT 2\r\n"},
    {"BASEWRD3.txt", "SAT 0\r\n"},
    {"t.txt", "The cat sat on them.\r\nThe end.\r\n"},
};

// What a job leaves: the files of the folder, by name, with the folder's
// path and the figures of time and memory masked.
using Files = std::map<std::string, std::string>;
Files Snapshot(const std::string& dir) {
  Files files;
  for (const std::string& name : testutil::ListDir(".")) {
    if (name != ".durad-lists.lock") files[name] = testutil::MaskVolatile(testutil::WithDirMarked(ReadFile(name), dir));
  }
  return files;
}

// Runs `job` in a fresh folder holding kOld, failing the k-th `op`; returns
// what it left, and whether it failed and with what message.
struct Outcome {
  Files files;
  bool failed = false;
  std::string message;
  bool lockHeld = false;
};

using Job = std::function<void(RunFixture&)>;

Outcome RunJob(const Job& job, Op op, int failAt, int* countOut = nullptr) {
  RunFixture f;
  for (const auto& [name, bytes] : kOld) WriteFile(name, bytes);
  Outcome o;
  {
    FaultyFiles files(op, failAt);
    try {
      job(f);
    } catch (const vp::IoError& e) {
      o.message = e.what();
      durad::abortrun(f.run);
    }
    o.failed = files.failed();
    if (countOut) *countOut = files.count(op);
  }
  // The next command to take the lists' lock finishes what a journal names.
  { const durad::ListsLock next = durad::locklists(f.run.lists()); }
  o.lockHeld = f.run.listsLock.held();
  o.files = Snapshot(f.dir.path());
  return o;
}

void ProfileWithEverything(RunFixture& f) {
  durad::RunSettings& s = f.request.settings;
  s.updateBasewords = s.htmlReport = s.csvTable = s.markTexts = true;
  f.request.inputs = {"t.txt"};
  f.request.resultsFile = "out_durad.txt";
  const durad::RunResult result = f.Profile();
  // An input/output error is the job's outcome, as a front end would show it.
  if (result.outcome.kind == durad::RunOutcome::Kind::Failed) throw vp::IoError(result.outcome.message);
}

void Move(RunFixture& f) {
  f.window.answers = {true};
  durad::MoveCopyRequest request;
  request.from = "BASEWRD1";
  request.to = "BASEWRD4";
  request.test = durad::CountTest::Greater;
  durad::MoveCopyBasewords(f.run.lists(), request, f.run.confirm());
}

void Headwords(RunFixture& f) { durad::MakeHeadwordList(f.run.lists(), "BASEWRD1", "headwords"); }

// Loops the fault over every operation of every kind the job makes.
void EveryFaultLeavesOldOrNew(const std::string& what, const Job& job) {
  const Outcome clean = RunJob(job, Op::Write, 0);
  ASSERT_FALSE(clean.failed);
  ASSERT_TRUE(clean.message.empty()) << clean.message;
  for (Op op : {Op::Open, Op::Read, Op::Write, Op::Sync, Op::Rename, Op::Close}) {
    int total = 0;
    RunJob(job, op, 0, &total);
    for (int k = 1; k <= total; ++k) {
      SCOPED_TRACE(what + ": " + Name(op) + " " + std::to_string(k) + " of " + std::to_string(total) + " fails");
      const Outcome o = RunJob(job, op, k);
      ASSERT_TRUE(o.failed);
      EXPECT_FALSE(o.message.empty()) << "a failure reported as success";
      EXPECT_FALSE(std::regex_search(o.message, std::regex("(^|[ /])\\.[A-Za-z]"))) << "a private name: " << o.message;
      EXPECT_FALSE(o.lockHeld);
      bool listChanged = false, outputsNew = true;
      for (const auto& [name, bytes] : clean.files) {
        const auto left = o.files.find(name);
        const bool isNew = left != o.files.end() && left->second == bytes;
        const auto old = kOld.find(name);
        if (old != kOld.end() && testutil::MaskVolatile(old->second) == bytes) continue;  // the job left it as it was
        if (name.rfind("BASEWRD", 0) == 0) {
          listChanged |= isNew;
        } else {
          outputsNew &= isNew;
        }
      }
      // The lists change last, once every other file is in place: a run that
      // failed before that can be run again without counting a text twice.
      if (what == "profile") {
        EXPECT_TRUE(!listChanged || outputsNew) << "lists changed before the results";
      }
      for (const auto& [name, bytes] : o.files) {
        EXPECT_NE(name[0], '.') << "left behind: " << name;
        EXPECT_NE(name, "tree.dvp");
        const auto old = kOld.find(name);
        const auto fresh = clean.files.find(name);
        const bool isOld = old != kOld.end() && testutil::MaskVolatile(old->second) == bytes;
        const bool isNew = fresh != clean.files.end() && fresh->second == bytes;
        EXPECT_TRUE(isOld || isNew) << name << " is neither old nor new:\n" << bytes;
      }
    }
  }
}

}  // namespace

TEST(FaultInjection, AProfileThatUpdatesMarksAndReportsLeavesEveryFileOldOrNew) {
  EveryFaultLeavesOldOrNew("profile", ProfileWithEverything);
}

TEST(FaultInjection, AMoveLeavesEveryListOldOrNew) { EveryFaultLeavesOldOrNew("move", Move); }

TEST(FaultInjection, AHeadwordListIsWrittenWholeOrNotAtAll) { EveryFaultLeavesOldOrNew("headwords", Headwords); }

namespace {

testutil::StopAt StopAtOf(Op op) {
  return op == Op::Write ? testutil::StopAt::Write : op == Op::Sync ? testutil::StopAt::Sync : testutil::StopAt::Rename;
}

// `job` in `dir`, stopped dead at the k-th `op` (0: never); returns how many
// such operations it made.
int StoppedAt(const std::string& dir, testutil::ListJob job, Op op, int at) {
  const testutil::ChildResult r = testutil::InChild(dir, [&] {
    testutil::FakeView window;
    durad::RunContext run(window);
    durad::Initialise(run);
    testutil::StoppingFiles files(StopAtOf(op), at);
    job(run, window);
    return std::vector<long>{files.count()};
  });
  return r.values.empty() ? -1 : static_cast<int>(r.values.front());
}

// The jobs a crash stops, named for the test's name.
struct CrashJob {
  const char* name;
  testutil::ListJob run;
};
void PrintTo(const CrashJob& job, std::ostream* os) { *os << job.name; }
const CrashJob kCrashJobs[] = {
    {"UpdateFiveLists", &testutil::UpdateFiveLists},
    {"MoveFamilies", &testutil::MoveFamilies},
};

}  // namespace

// A run stopped dead at any write, sync or rename of an update of five lists,
// or of a move: once the next command has taken the lists' lock, the lists are
// all old or all new, and no temporary is left.
class Crash : public testing::TestWithParam<CrashJob> {};

TEST_P(Crash, StoppedAnywhereLeavesTheListsAllOldOrAllNew) {
  const testutil::ListJob job = GetParam().run;
  auto fill = [](const testutil::TempDir& dir) { testutil::FillFiveLists(dir.path()); };
  std::map<Op, int> totals;
  std::map<std::string, std::string> updated;
  for (Op op : {Op::Write, Op::Sync, Op::Rename}) {
    testutil::TempDir reference;
    fill(reference);
    totals[op] = StoppedAt(reference.path(), job, op, 0);
    for (const auto& [name, bytes] : testutil::kFiveLists) updated[name] = ReadFile(reference / name);
  }
  ASSERT_NE(updated["BASEWRD5.txt"], testutil::kFiveLists.at("BASEWRD5.txt"));
  for (Op op : {Op::Write, Op::Sync, Op::Rename}) {
    ASSERT_GT(totals[op], 0) << Name(op);
    for (int k = 1; k <= totals[op]; ++k) {
      SCOPED_TRACE(std::string("stopped at ") + Name(op) + " " + std::to_string(k));
      testutil::TempDir dir;
      fill(dir);
      StoppedAt(dir.path(), job, op, k);
      {
        testutil::InDir in(dir.path());
        testutil::FakeView window;
        durad::RunContext next(window);
        durad::Initialise(next);
        const durad::ListsLock lock = durad::locklists(next.lists());
      }
      int fresh = 0;
      for (const auto& [name, bytes] : testutil::kFiveLists) {
        const std::string now = ReadFile(dir / name);
        EXPECT_TRUE(now == bytes || now == updated[name]) << name << ":\n" << now;
        fresh += now == updated[name] && now != bytes;
      }
      int changed = 0;  // the lists the job changes at all
      for (const auto& [name, bytes] : testutil::kFiveLists) changed += updated[name] != bytes;
      EXPECT_TRUE(fresh == 0 || fresh == changed) << fresh << " of " << changed << " lists new";
      for (const std::string& name : testutil::ListDir(dir.path())) {
        EXPECT_TRUE(name[0] != '.' || name == ".durad-lists.lock") << "left behind: " << name;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(UpdateAndMove, Crash, testing::ValuesIn(kCrashJobs),
                         [](const testing::TestParamInfo<CrashJob>& param) { return std::string(param.param.name); });

// A run whose node file cannot grow (a full disk) fails with the node file's
// error, writes no results, and leaves no scratch file behind.
TEST(FaultInjection, ANodeFileThatCannotGrowFailsTheRun) {
  RunFixture f;
  std::string text;
  for (int i = 0; i < 200000; ++i) {
    std::string word = "q";
    for (int n = i; n > 0; n /= 26) word += static_cast<char>('a' + n % 26);
    text += word + (i % 10 == 9 ? "\n" : " ");
  }
  WriteFile("many.txt", text);
  f.request.settings.base1On = f.request.settings.base2On = f.request.settings.base3On = false;
  f.request.inputs = {"many.txt"};
  f.request.resultsFile = "out_durad.txt";
  std::string message;
  {
    FaultyFiles files(Op::Allocate, 1);
    const durad::RunResult result = f.Profile();
    EXPECT_EQ(result.outcome.kind, durad::RunOutcome::Kind::Failed);
    message = result.outcome.message;
    EXPECT_TRUE(files.failed());
  }
  EXPECT_NE(message.find("tree.dvp"), std::string::npos) << message;
  EXPECT_NE(message.find(std::strerror(ENOSPC)), std::string::npos) << message;
  EXPECT_FALSE(testutil::FileExists("out_durad.txt"));
  for (const std::string& name : testutil::ListDir(".")) EXPECT_NE(name[0], '.') << "left behind: " << name;
}

// Every file a profile reads, in reads of one to seven bytes: the same files
// come out, though the bytes of accented words fall across reads.
TEST(FaultInjection, ShortReadsGiveTheSameFiles) {
  const std::map<std::string, std::string> texts = {
      {"BASEWRD1.txt", "CAF\xC9\r\n\tCAF\xC9S\r\nTHE\r\n"},
      {"BASEWRD2.txt", "CR\xC8ME\r\n"},
      {"BASEWRD3.txt", "NA\xCFVE\r\n"},
      {"t.txt", "The caf\xE9s, the cr\xE8me, the na\xEFve r\xE9sum\xE9 of \xE9l\xE8ve and \xE9t\xE9.\r\n"
                "Caf\xE9 cr\xE8me br\xFBl\xE9\x65, d\xE9j\xE0 vu, \xFC" "ber, se\xF1or, gar\xE7on.\r\n"},
  };
  auto profile = [&](bool shortReads) {
    RunFixture f;
    for (const auto& [name, bytes] : texts) WriteFile(name, bytes);
    f.request.settings.listOthers = true;
    f.request.settings.forms = true;
    {
      std::optional<testutil::ShortReads> seam;
      if (shortReads) seam.emplace(1, 7, 1);  // one to seven bytes
      ProfileWithEverything(f);
    }
    return Snapshot(f.dir.path());
  };
  const Files whole = profile(false);
  ASSERT_NE(whole.at("out_durad.txt").find("R\xC9SUM\xC9"), std::string::npos);  // Windows-1252, as the texts
  EXPECT_EQ(profile(true), whole);
}
