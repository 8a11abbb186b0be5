// A change of the lists cut by a power failure at every step that changes
// what the disk holds (tests/support/crash_files.h): whatever was not synced
// is lost or torn, names not synced into their folder are undone. Once the
// next command has taken the lists' lock (and looked at the folder the change
// ran in), every file of the folders it writes holds exactly its old bytes or
// exactly its new ones, all files together, and nothing is left behind; after
// a change that had ended, all is new. The command after that (for an undo,
// one more undo) goes on from there as from a change never begun or one
// made whole. A missing sync fails here.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "common/journal.h"
#include "durad/basewords/lists.h"
#include "tests/support/child.h"
#include "tests/support/crash_files.h"
#include "tests/support/list_jobs.h"

using testutil::CrashFiles;
using testutil::CrashOp;

namespace {

constexpr CrashOp kSteps[] = {CrashOp::Create, CrashOp::Write, CrashOp::Sync, CrashOp::Rename,
                              CrashOp::Unlink, CrashOp::Mkdir, CrashOp::Rmdir};

using Files = std::map<std::string, std::string>;  // "folder/name": bytes

// A change to cut, and how to judge it.
struct Job {
  const char* name;
  const char* listsDir;  // below the root: the lists' folder
  const char* runDir;    // below the root: the folder it runs in, which holds its texts and results
  void (*prepare)(const std::string& root, const Job& job);  // the files before it
  testutil::ListJob run;
  testutil::ListJob then = nullptr;  // the command after the next look, judged too
  std::size_t changes = 2;           // at least this many files differ between all old and all new
};
void PrintTo(const Job& job, std::ostream* os) { *os << job.name; }

// The folders a job writes in, and beside them (on the same file system, out
// of the job's sight) the one the crash file system keeps replaced files in.
struct Place {
  testutil::TempDir root;
  std::string keep = root / "keep";
  const Job& job;
  explicit Place(const Job& j) : job(j) {
    ::mkdir(keep.c_str(), 0777);
    ::mkdir((root / job.listsDir).c_str(), 0777);
    ::mkdir((root / job.runDir).c_str(), 0777);
    job.prepare(root.path(), job);
  }
  std::string lists() const { return root / job.listsDir; }
  std::string work() const { return root / job.runDir; }
};

// In a child in the job's folder, with the lists of its lists' folder:
// `body` on a fresh run, returning what it returns.
testutil::ChildResult InRun(const std::string& root, const Job& job,
                            const std::function<std::vector<long>(durad::RunContext&, testutil::FakeView&)>& body) {
  return testutil::InChild(root + "/" + job.runDir, [&] {
    testutil::FakeView window;
    durad::RunContext run(window);
    durad::Initialise(run);
    run.state.startDir = root + "/" + job.listsDir + "/";
    return body(run, window);
  });
}

// `step` run whole, in a child; throws what it failed with.
void RunWhole(const std::string& root, const Job& job, testutil::ListJob step) {
  const testutil::ChildResult r = InRun(root, job, [&](durad::RunContext& run, testutil::FakeView& window) {
    step(run, window);
    return std::vector<long>{};
  });
  if (r.status != 0) throw std::runtime_error(std::string(job.name) + ": a step before the change failed: " + r.error);
}

void FiveListsAndText(const std::string& root, const Job& job) { testutil::FillFiveLists(root + "/" + job.listsDir); }

// The lists in one folder, the texts, results, reports and marked texts in
// another, some of those there from an earlier run (a commit that replaces
// some files and creates others).
void ListsApart(const std::string& root, const Job& job) {
  for (const auto& [name, bytes] : testutil::kFiveLists) testutil::WriteFile(root + "/" + job.listsDir + "/" + name, bytes);
  const std::string work = root + "/" + job.runDir;
  testutil::FillTwoTexts(work);
  for (const char* name : {"out_durad.txt", "out_durad.html", "t.mrk"}) testutil::WriteFile(work + "/" + name, "old\r\n");
}

void EarlierSetAndCorpus(const std::string& root, const Job& job) {
  const std::string dir = root + "/" + job.listsDir;
  testutil::FillFiveLists(dir);
  testutil::FillCorpus(dir);
}

// Two updates made, so that an undo has one before it to go on to.
void UpdatedTwice(const std::string& root, const Job& job) {
  testutil::FillFiveLists(root + "/" + job.listsDir);
  RunWhole(root, job, &testutil::UpdateFiveLists);
  RunWhole(root, job, &testutil::UpdateFiveLists);
}

const Job kJobs[] = {
    {"UpdateWithReports", "work", "work", &FiveListsAndText, &testutil::UpdateFiveListsWithReports},
    {"Move", "work", "work", &FiveListsAndText, &testutil::MoveFamilies},
    // One new file, no list changed.
    {"Headwords", "work", "work", &FiveListsAndText, &testutil::Headwords, nullptr, 1},
    // A commit across folders: a journal in each, the lists' the commit point.
    {"UpdateAcrossFolders", "lists", "work", &ListsApart, &testutil::UpdateWithMarkedTexts},
    // Two lists over a set of five: three of those removed in the same commit.
    {"MakeLists", "work", "work", &EarlierSetAndCorpus, &testutil::MakeTwoLists},
    // The undo of the second update, in the lists and in its backup; then
    // the next undo, which must undo the second or the first, never repeat
    // or skip one.
    {"UndoThenUndo", "work", "work", &UpdatedTwice, &testutil::UndoLastChange, &testutil::UndoLastChange},
};

// What a file holds, the folder and the figures of time and memory masked;
// a folder as "(folder)".
std::string Masked(const std::string& path, const Place& place) {
  struct stat st;
  if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return "(folder)";
  return testutil::MaskVolatile(testutil::WithDirMarked(testutil::ReadFile(path), place.root.path()));
}

// The backups of the lists' folder, each named by its place among them
// (their names are times) and its manifest's time masked; anything else in
// the backups' folder by its own name.
void AddBackups(const Place& place, Files& files) {
  const std::string folder = place.lists() + "/durad-backups";
  struct stat st;
  if (::lstat(folder.c_str(), &st) != 0) return;
  const std::string shown = std::string(place.job.listsDir) + "/durad-backups/";
  int rank = 0;
  for (const std::string& backup : testutil::ListDir(folder)) {
    const bool isBackup = backup.size() >= 15 && backup[0] >= '0' && backup[0] <= '9';
    const std::string name = isBackup ? "backup " + std::to_string(++rank) : backup;
    files[shown + name] = Masked(folder + "/" + backup, place);
    if (files[shown + name] != "(folder)") continue;
    for (const std::string& file : testutil::ListDir(folder + "/" + backup)) {
      std::string bytes = Masked(folder + "/" + backup + "/" + file, place);
      if (file == "manifest.txt") {
        const std::size_t when = bytes.find("\nwhen\t");
        if (when != std::string::npos) bytes.replace(when + 6, bytes.find('\r', when) - when - 6, "<masked>");
      }
      files[shown + name + "/" + file] = bytes;
    }
  }
}

// Every file of the job's folders, by "folder/name", masked, and apart
// from them the backups of its lists, by their order. The lists' lock is
// not the job's output.
struct State {
  Files files, backups;
  bool operator==(const State&) const = default;
};
State Snapshot(const Place& place) {
  State state;
  Files& files = state.files;
  for (const char* folder : {place.job.listsDir, place.job.runDir}) {
    const std::string dir = place.root / folder;
    for (const std::string& name : testutil::ListDir(dir)) {
      if (name == ".durad-lists.lock" || name == "durad-backups") continue;
      files[std::string(folder) + "/" + name] = Masked(dir + "/" + name, place);
    }
  }
  AddBackups(place, state.backups);
  return state;
}

// "old", "new", or each file and which it is, where they are mixed.
std::string OldOrNew(const Files& now, const Files& old, const Files& updated) {
  if (now == old) return "old";
  if (now == updated) return "new";
  std::string mixed = "mixed:\n";
  std::map<std::string, int> names;
  for (const Files* files : {&now, &old, &updated}) {
    for (const auto& [name, bytes] : *files) names[name] = 0;
  }
  for (const auto& [name, unused] : names) {
    const auto at = [&](const Files& files) { return files.count(name) ? &files.at(name) : nullptr; };
    const std::string *n = at(now), *o = at(old), *u = at(updated);
    const bool isOld = (n && o && *n == *o) || (!n && !o);
    const bool isNew = (n && u && *n == *u) || (!n && !u);
    if (isOld && isNew) continue;
    mixed += "  " + name + (!n ? " absent" : "") + (isOld ? " old" : isNew ? " new" : " neither") + "\n";
    if (n && !isOld && !isNew) mixed += "    holds: " + n->substr(0, 200) + "\n";
  }
  return mixed;
}

// `job` in `place`, through a crash file system that fails at the `at`-th
// `op` (0: never), or at the end when `atEnd`. Returns, when the job ends,
// how many operations of each kind of kSteps it made.
testutil::ChildResult RunCrashing(const Place& place, CrashOp op, int at, unsigned seed, bool atEnd = false) {
  return InRun(place.root.path(), place.job, [&](durad::RunContext& run, testutil::FakeView& window) {
    CrashFiles files(place.keep, op, at, seed);
    place.job.run(run, window);
    if (atEnd) files.Crash();
    std::vector<long> counts;
    for (CrashOp step : kSteps) counts.push_back(files.count(step));
    return counts;
  });
}

// The next command, a process of its own: it takes the lists' lock, which
// finishes or rolls back what a stopped change left, and, as `durad-cli
// recover --list-dir` does, looks at the folder the change ran in too.
testutil::ChildResult NextCommand(const Place& place) {
  return InRun(place.root.path(), place.job, [&](durad::RunContext& next, testutil::FakeView&) {
    const durad::ListsLock lock = durad::locklists(next.lists());
    if (std::string(place.job.runDir) != place.job.listsDir) vp::RecoverFolder("", false);
    return std::vector<long>{};
  });
}

// How much of what was not synced the power failure takes (the seeds of
// the crash file system, one run each).
struct Loss {
  const char* name;
  std::vector<unsigned> seeds;
};
void PrintTo(const Loss& loss, std::ostream* os) { *os << loss.name; }
const Loss kLosses[] = {
    {"AllUnsyncedLost", {0}},
    // Torn writes, and any part of the changes of names undone: a disk
    // that keeps them in no particular order.
    {"AnyPartLost", {1, 2}},
};

class PowerFailure : public testing::TestWithParam<std::tuple<Job, Loss>> {};

TEST_P(PowerFailure, AnywhereLeavesTheChangeAllOldOrAllNew) {
  const auto& [job, loss] = GetParam();
  // The job run whole: the files before and after it, how many steps it
  // takes, and what the command after makes of either.
  State old, updated, thenOld, thenNew;
  std::map<CrashOp, long> totals;
  {
    Place whole(job);
    old = Snapshot(whole);
    const testutil::ChildResult r = RunCrashing(whole, CrashOp::Write, 0, 0);
    ASSERT_EQ(r.status, 0) << r.error;
    ASSERT_EQ(r.values.size(), std::size(kSteps));
    for (std::size_t i = 0; i < std::size(kSteps); ++i) totals[kSteps[i]] = r.values[i];
    updated = Snapshot(whole);
    if (job.then) {
      RunWhole(whole.root.path(), job, job.then);
      thenNew = Snapshot(whole);
      Place unchanged(job);
      RunWhole(unchanged.root.path(), job, job.then);
      thenOld = Snapshot(unchanged);
      // Else "the command after goes on as it should" could not tell one
      // outcome from the other.
      ASSERT_FALSE(thenOld == thenNew);
      ASSERT_FALSE(thenNew == updated);
    }
  }
  std::size_t changed = 0;
  for (const auto& [name, bytes] : updated.files) changed += !old.files.count(name) || old.files.at(name) != bytes;
  for (const auto& [name, bytes] : old.files) changed += !updated.files.count(name);
  ASSERT_GE(changed, job.changes) << "nothing whose togetherness to test";
  ASSERT_GT(totals[CrashOp::Rename], 0);
  ASSERT_GT(totals[CrashOp::Sync], 0);

  int olds = 0, news = 0;
  // `done`: the job had ended, and what it reported done must be on disk.
  auto check = [&](const Place& place, bool done) {
    const testutil::ChildResult next = NextCommand(place);
    ASSERT_EQ(next.status, 0) << next.error;
    const State now = Snapshot(place);
    const std::string state = OldOrNew(now.files, old.files, updated.files);
    ASSERT_TRUE(state == "old" || state == "new") << state;
    // An undo finds the backups as the change left them, or as they were.
    EXPECT_EQ(OldOrNew(now.backups, old.backups, updated.backups), state) << "the backups do not go with the files";
    if (done) {
      EXPECT_EQ(state, "new") << "a change reported done was lost";
    }
    olds += state == "old";
    news += state == "new";
    if (!job.then) return;
    SCOPED_TRACE(std::string("then, after the change was found ") + state);
    const testutil::ChildResult after = InRun(place.root.path(), job, [&](durad::RunContext& run, testutil::FakeView& window) {
      job.then(run, window);
      return std::vector<long>{};
    });
    ASSERT_EQ(after.status, 0) << after.error;
    const State then = Snapshot(place);
    const State& want = state == "old" ? thenOld : thenNew;
    EXPECT_TRUE(then == want) << (state == "old" ? "the change not done was skipped, or not done again"
                                                 : "the change done was done again, or another skipped")
                              << "\n" << OldOrNew(then.files, want.files, want.files)
                              << OldOrNew(then.backups, want.backups, want.backups);
  };

  for (unsigned seed : loss.seeds) {
    for (CrashOp op : kSteps) {
      for (int k = 1; k <= totals[op]; ++k) {
        SCOPED_TRACE(std::string(job.name) + ": power fails at " + testutil::Name(op) + " " + std::to_string(k) +
                     " of " + std::to_string(totals[op]) + ", seed " + std::to_string(seed));
        Place place(job);
        const testutil::ChildResult r = RunCrashing(place, op, k, seed);
        ASSERT_EQ(r.status, 137) << "the job did not reach the step: " << r.error;
        check(place, false);
      }
    }
    SCOPED_TRACE(std::string(job.name) + ": power fails once the job is done, seed " + std::to_string(seed));
    Place place(job);
    ASSERT_EQ(RunCrashing(place, CrashOp::Write, 0, seed, true).status, 137);
    check(place, true);
  }
  // The sweep crosses the commit point.
  EXPECT_GT(olds, 0);
  EXPECT_GT(news, 0);
}

INSTANTIATE_TEST_SUITE_P(ListChanges, PowerFailure, testing::Combine(testing::ValuesIn(kJobs), testing::ValuesIn(kLosses)),
                         [](const testing::TestParamInfo<std::tuple<Job, Loss>>& param) {
                           return std::string(std::get<0>(param.param).name) + "_" + std::get<1>(param.param).name;
                         });

}  // namespace
