// Every write, sync, rename and close of the files that replace results,
// reports, marked texts and lists is made to fail in turn, through the file
// system seam. After each failure: every file is old or new, never cut;
// nothing temporary is left; the lists lock is free; the error names a file
// the user knows.
#include <gtest/gtest.h>

#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <climits>
#include <cstdlib>
#include <functional>
#include <map>
#include <regex>

#include "common/filesystem.h"
#include "common/textio.h"
#include "durad/basewords/tools.h"
#include "durad/run/run.h"
#include "tests/support/run_fixture.h"

using durad::Option;
using testutil::ReadFile;
using testutil::RunFixture;
using testutil::WriteFile;

namespace {

enum class Op { Write, Sync, Rename, Close };
const char* Name(Op op) {
  switch (op) {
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
  ssize_t Write(int fd, const void* data, std::size_t size) override {
    if (Fails(Op::Write)) return -1;
    unsynced_[PathOf(fd)] = true;
    return vp::FileSystem::Write(fd, data, size);
  }
  int Sync(int fd) override {
    if (Fails(Op::Sync)) return -1;
    unsynced_[PathOf(fd)] = false;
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
  int Close(int fd) override {
    if (!Fails(Op::Close)) return vp::FileSystem::Close(fd);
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
  o.lockHeld = f.run.listsLock.held();
  o.files = Snapshot(f.dir.path());
  return o;
}

void ProfileWithEverything(RunFixture& f) {
  for (Option o : {Option::Udate_Basewords, Option::HtmlReport, Option::CsvTable, Option::Mark_Texts}) {
    f.window.options[o] = true;
  }
  f.window.files = {"t.txt"};
  f.run.state.resultsFileName = "out_durad.txt";
  durad::Process_filesClick(f.run);
  durad::cleanuprun(f.run);
}

void Move(RunFixture& f) {
  f.window.answers = {true};
  durad::MoveCopyRequest request;
  request.from = "BASEWRD1";
  request.to = "BASEWRD4";
  request.test = durad::CountTest::Greater;
  durad::MoveCopyBasewords(f.run, request);
}

void Headwords(RunFixture& f) { durad::MakeHeadwordList(f.run, "BASEWRD1", "headwords"); }

// Loops the fault over every operation of every kind the job makes.
void EveryFaultLeavesOldOrNew(const std::string& what, const Job& job) {
  const Outcome clean = RunJob(job, Op::Write, 0);
  ASSERT_FALSE(clean.failed);
  ASSERT_TRUE(clean.message.empty()) << clean.message;
  for (Op op : {Op::Write, Op::Sync, Op::Rename, Op::Close}) {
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
      if (what == "profile") EXPECT_TRUE(!listChanged || outputsNew) << "lists changed before the results";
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
