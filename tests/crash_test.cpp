// A change of the lists cut by a power failure at every step that changes
// what the disk holds (tests/support/crash_files.h): whatever was not synced
// is lost or torn, names not synced into their folder are undone. Once the
// next command has taken the lists' lock, each list holds exactly its old
// bytes or exactly its new ones, all lists together, and every other file the
// change writes is whole or absent; after a change that had ended, all is
// new. A missing sync fails here.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <map>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "durad/basewords/lists.h"
#include "tests/support/child.h"
#include "tests/support/crash_files.h"
#include "tests/support/list_jobs.h"

using testutil::CrashFiles;
using testutil::CrashOp;
using testutil::kFiveLists;

namespace {

constexpr CrashOp kSteps[] = {CrashOp::Create, CrashOp::Write, CrashOp::Sync, CrashOp::Rename,
                              CrashOp::Unlink, CrashOp::Mkdir, CrashOp::Rmdir};

// The folder a job runs in, and beside it (on the same file system, out of
// the job's sight) the one the crash file system keeps replaced files in.
struct Place {
  testutil::TempDir root;
  std::string work = root / "work";
  std::string keep = root / "keep";
  Place() {
    ::mkdir(work.c_str(), 0777);
    ::mkdir(keep.c_str(), 0777);
    testutil::FillFiveLists(work);
  }
};

// What the job wrote beside the lists, its figures of time masked: the
// results, the reports and anything left behind. The lists' lock and the
// backups are not the job's output.
std::map<std::string, std::string> Outputs(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const std::string& name : testutil::ListDir(dir)) {
    if (kFiveLists.count(name) || name == "t.txt" || name == ".durad-lists.lock" || name == "durad-backups") continue;
    files[name] = testutil::MaskVolatile(testutil::WithDirMarked(testutil::ReadFile(dir + "/" + name), dir));
  }
  return files;
}

// `job` in `place`, through a crash file system that fails at the `at`-th
// `op` (0: never), or at the end when `atEnd`. Returns, when the job ends,
// how many operations of each kind of kSteps it made.
testutil::ChildResult RunCrashing(const Place& place, testutil::ListJob job, CrashOp op, int at, unsigned seed,
                                  bool atEnd = false) {
  return testutil::InChild(place.work, [&] {
    testutil::FakeWindow window;
    durad::RunContext run(window);
    durad::Initialise(run);
    CrashFiles files(place.keep, op, at, seed);
    job(run, window);
    if (atEnd) files.Crash();
    std::vector<long> counts;
    for (CrashOp step : kSteps) counts.push_back(files.count(step));
    return counts;
  });
}

// The next command, a process of its own: it takes the lists' lock, which
// finishes or rolls back what a stopped change left.
testutil::ChildResult NextCommand(const std::string& dir) {
  return testutil::InChild(dir, [] {
    testutil::FakeWindow window;
    durad::RunContext next(window);
    durad::Initialise(next);
    const durad::ListsLock lock = durad::locklists(next);
    return std::vector<long>{};
  });
}

struct Job {
  const char* name;
  testutil::ListJob run;
};
void PrintTo(const Job& job, std::ostream* os) { *os << job.name; }
const Job kJobs[] = {
    {"UpdateWithReports", &testutil::UpdateFiveListsWithReports},
    {"Move", &testutil::MoveFamilies},
    {"Headwords", &testutil::Headwords},  // one file by itself, no journal
};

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
  // The job run whole: the new lists and outputs, and how many steps it takes.
  std::map<std::string, std::string> updated, outputs;
  std::map<CrashOp, long> totals;
  {
    Place whole;
    const testutil::ChildResult r = RunCrashing(whole, job.run, CrashOp::Write, 0, 0);
    ASSERT_EQ(r.status, 0) << r.error;
    ASSERT_EQ(r.values.size(), std::size(kSteps));
    for (std::size_t i = 0; i < std::size(kSteps); ++i) totals[kSteps[i]] = r.values[i];
    for (const auto& [name, bytes] : kFiveLists) updated[name] = testutil::ReadFile(whole.work + "/" + name);
    outputs = Outputs(whole.work);
  }
  int changed = 0;
  for (const auto& [name, bytes] : kFiveLists) changed += updated[name] != bytes;
  ASSERT_TRUE(changed >= 2 || (changed == 0 && !outputs.empty())) << "nothing whose togetherness to test";
  ASSERT_GT(totals[CrashOp::Rename], 0);
  ASSERT_GT(totals[CrashOp::Sync], 0);

  // `done`: the job had ended, and what it reported done must be on disk.
  auto check = [&](const Place& place, bool done) {
    const testutil::ChildResult next = NextCommand(place.work);
    ASSERT_EQ(next.status, 0) << next.error;
    int fresh = 0;
    for (const auto& [name, bytes] : kFiveLists) {
      const std::string now = testutil::ReadFile(place.work + "/" + name);
      EXPECT_TRUE(now == bytes || now == updated[name]) << name << " is neither old nor new:\n" << now;
      fresh += now == updated[name] && now != bytes;
    }
    EXPECT_TRUE(fresh == 0 || fresh == changed) << fresh << " of " << changed << " lists new";
    std::size_t written = 0;
    for (const auto& [name, bytes] : Outputs(place.work)) {
      const auto whole = outputs.find(name);
      EXPECT_TRUE(whole != outputs.end()) << "left behind: " << name;
      if (whole != outputs.end()) {
        EXPECT_EQ(bytes, whole->second) << name << " is not whole";
        ++written;
      }
    }
    // The results and reports are one change with the lists.
    if (!outputs.empty()) {
      EXPECT_EQ(written == 0 ? 0 : written == outputs.size() ? changed : -1, fresh)
          << written << " of " << outputs.size() << " outputs and " << fresh << " of " << changed << " lists new";
    }
    if (done) {
      EXPECT_EQ(fresh, changed) << "a change reported done was lost";
      EXPECT_EQ(written, outputs.size()) << "an output reported written was lost";
    }
  };

  for (unsigned seed : loss.seeds) {
    for (CrashOp op : kSteps) {
      for (int k = 1; k <= totals[op]; ++k) {
        SCOPED_TRACE(std::string(job.name) + ": power fails at " + testutil::Name(op) + " " + std::to_string(k) +
                     " of " + std::to_string(totals[op]) + ", seed " + std::to_string(seed));
        Place place;
        const testutil::ChildResult r = RunCrashing(place, job.run, op, k, seed);
        ASSERT_EQ(r.status, 137) << "the job did not reach the step: " << r.error;
        check(place, false);
      }
    }
    SCOPED_TRACE(std::string(job.name) + ": power fails once the job is done, seed " + std::to_string(seed));
    Place place;
    ASSERT_EQ(RunCrashing(place, job.run, CrashOp::Write, 0, seed, true).status, 137);
    check(place, true);
  }
}

INSTANTIATE_TEST_SUITE_P(ListChanges, PowerFailure, testing::Combine(testing::ValuesIn(kJobs), testing::ValuesIn(kLosses)),
                         [](const testing::TestParamInfo<std::tuple<Job, Loss>>& param) {
                           return std::string(std::get<0>(param.param).name) + "_" + std::get<1>(param.param).name;
                         });

}  // namespace
