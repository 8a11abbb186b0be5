// A run is one commit, and nothing it reads from disk can be turned against
// its user: planted journals, backups and look-alike temporaries are left
// alone; results, reports, marked texts and lists change together across
// folders, whatever moment a kill or a signal comes at.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <map>

#include "common/backup.h"
#include "common/files.h"
#include "common/filelock.h"
#include "common/filesystem.h"
#include "common/ownfiles.h"
#include "common/replacement.h"
#include "common/signals.h"
#include "durad/basewords/lists.h"
#include "durad/basewords/makelists.h"
#include "durad/run/runrecords.h"
#include "durad/basewords/tools.h"
#include "durad/run/context.h"
#include "durad/run/run.h"
#include "tests/support/fake_view.h"
#include "tests/support/stopping_files.h"
#include "tests/support/testutil.h"

using testutil::ReadFile;
using testutil::RunIn;
using testutil::TempDir;
using testutil::WriteFile;

namespace {

// A process id that is surely gone: a child that has been reaped.
pid_t GonePid() {
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  return gone;
}

// The files of `dir` (not of its subfolders), by name, with their bytes.
std::map<std::string, std::string> Files(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const std::string& name : testutil::ListDir(dir)) {
    struct stat st;
    if (::lstat((dir + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode) && name != ".durad-lists.lock") {
      files[name] = ReadFile(dir + "/" + name);
    }
  }
  return files;
}

}  // namespace

// Journals that name files elsewhere, by an absolute or a relative path, or
// that another user wrote, move nothing: recover and an update leave the
// victim's files as they were and say what they left alone.
TEST(PlantedFiles, AJournalNeverMovesAFileOutsideItsFolderOrOfAnotherUser) {
  TempDir dir;
  ::mkdir((dir / "lists").c_str(), 0777);
  ::mkdir((dir / "victim").c_str(), 0777);
  WriteFile(dir / "victim/precious.txt", "precious\n");
  WriteFile(dir / "victim/planted.txt", "planted\n");
  WriteFile(dir / "lists/BASEWRD1.txt", "CAT 1\r\n");
  WriteFile(dir / "lists/t.txt", "cat\n");
  const std::string pid = std::to_string(GonePid());
  const std::string temp = ".BASEWRD1.txt.durad-" + pid + "-abcdefgh.abcdef";
  struct Planted {
    const char* name;
    std::string text;
    bool foreign;  // written by another user
  };
  const std::vector<Planted> journals = {
      // An earlier version's form, with full paths.
      {".durad-journal", dir / "victim/planted.txt" + "\t" + dir / "victim/precious.txt" + "\ncomplete\n", false},
      {".durad-journal", "../victim/planted.txt\t../victim/precious.txt\ncomplete\n", false},
      // Today's form, naming a path instead of a bare name, or a temporary that is no temporary.
      {".durad-journal-1-x-1",
       "durad journal 1\r\nchange 1-x-1\r\nprimary " + dir / "lists/" + "\r\nlocked yes\r\nrename " + temp +
           "\t../victim/precious.txt\r\ncomplete\r\n",
       false},
      {".durad-journal-1-x-2",
       "durad journal 1\r\nchange 1-x-2\r\nprimary " + dir / "lists/" +
           "\r\nlocked yes\r\nrename t.txt\tBASEWRD1.txt\r\ncomplete\r\n",
       false},
      // Well formed and in its own folder, but another user's.
      {".durad-journal-1-x-3",
       "durad journal 1\r\nchange 1-x-3\r\nprimary " + dir / "lists/" + "\r\nlocked yes\r\nrename " + temp +
           "\tBASEWRD1.txt\r\ncomplete\r\n",
       true},
  };
  for (const Planted& planted : journals) {
    SCOPED_TRACE(planted.text);
    WriteFile(dir / ("lists/" + std::string(planted.name)), planted.text);
    WriteFile(dir / ("lists/" + std::string(temp)), "EVIL 1\r\n");
    if (planted.foreign) {
      ASSERT_EQ(::chown((dir / ("lists/" + std::string(planted.name))).c_str(), 1234, 1234), 0);
      ASSERT_EQ(::chown((dir / ("lists/" + std::string(temp))).c_str(), 1234, 1234), 0);
    }
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{"recover"},
          std::vector<std::string>{"run", "--yes", "-n", "1", "--update-basewords", "-o", "r", "t.txt"}}) {
      const auto r = RunIn(dir / "lists", DURAD_CLI, command);
      EXPECT_EQ(r.status, 3) << "a journal left alone is something left out\n" << r.err;
      EXPECT_NE(r.err.find(": left as it is"), std::string::npos) << r.err;
      EXPECT_EQ(ReadFile(dir / "victim/precious.txt"), "precious\n");
      EXPECT_EQ(ReadFile(dir / "victim/planted.txt"), "planted\n");
      EXPECT_TRUE(testutil::FileExists(dir / "lists/t.txt"));
      EXPECT_EQ(ReadFile(dir / "lists/BASEWRD1.txt").substr(0, 4), "CAT ") << r.out;
      if (planted.foreign) {
        EXPECT_NE(r.err.find("belongs to another user: left as it is"), std::string::npos) << r.err;
        EXPECT_TRUE(testutil::FileExists(dir / ("lists/" + std::string(planted.name))));
      }
    }
    ::unlink((dir / ("lists/" + std::string(planted.name))).c_str());
    ::unlink((dir / ("lists/" + std::string(temp))).c_str());
  }
}

// Manifests that name files elsewhere, are not manifests, or are another
// user's are passed over, as are files in the backups folder that are no
// backups; the sound backup beneath them is still undone.
TEST(PlantedFiles, ABackupNeverWritesOrRemovesAFileOutsideTheListsFolder) {
  TempDir dir;
  ::mkdir((dir / "victim").c_str(), 0777);
  WriteFile(dir / "victim/precious.txt", "precious\n");
  WriteFile(dir / "victim/deleteme.txt", "keep me\n");
  WriteFile(dir / "BASEWRD1.txt", "CAT 1\r\n");
  WriteFile(dir / "t.txt", "cat\n");
  ASSERT_EQ(RunIn(dir.path(), DURAD_CLI, {"run", "--yes", "-n", "1", "--update-basewords", "-o", "r", "t.txt"}).status, 0);
  ASSERT_EQ(ReadFile(dir / "BASEWRD1.txt"), "CAT 2\r\n");
  const std::string backups = dir / vp::kBackupFolder;
  auto plant = [&](const std::string& name, const std::string& manifest) {
    ::mkdir((backups + "/" + name).c_str(), 0700);
    WriteFile(backups + "/" + name + "/manifest.txt", manifest);
    WriteFile(backups + "/" + name + "/1", "planted\n");
  };
  plant("99999999-999999", "what\tUpdate BaseWords\r\nwhen\tlater\r\nreplaced\t" + dir / "victim/precious.txt" +
                               "\r\ncreated\t../victim/deleteme.txt\r\n");
  static const char kRandom[] = "\x8f\x01\xfe random bytes \x00\x07";
  plant("99999999-999998", std::string(kRandom, sizeof kRandom - 1));
  plant("99999999-999997", "what\tUpdate BaseWords\r\nwhen\tlater\r\nreplaced\tBASEWRD1.txt\r\n");
  ASSERT_EQ(::chown((backups + "/99999999-999997/manifest.txt").c_str(), 1234, 1234), 0);
  WriteFile(backups + "/2099-notes.txt", "my notes\n");

  const auto undo = RunIn(dir.path(), DURAD_CLI, {"undo", "--yes"});
  EXPECT_EQ(undo.status, 0) << undo.err;
  EXPECT_EQ(ReadFile(dir / "victim/precious.txt"), "precious\n");
  EXPECT_EQ(ReadFile(dir / "victim/deleteme.txt"), "keep me\n");
  EXPECT_EQ(ReadFile(dir / "BASEWRD1.txt"), "CAT 1\r\n");  // the sound backup, undone
  EXPECT_EQ(ReadFile(backups + "/2099-notes.txt"), "my notes\n");
  for (const char* damaged : {"99999999-999999 is damaged (its manifest names a file outside the lists' folder)",
                              "99999999-999998 is damaged (its manifest is not one)",
                              "99999999-999997 is damaged (its manifest belongs to another user)"}) {
    EXPECT_NE(undo.err.find(damaged), std::string::npos) << damaged << "\n" << undo.err;
  }
  // The damaged ones stay for the user to look at; nothing more to undo.
  EXPECT_TRUE(testutil::FileExists(backups + "/99999999-999999/manifest.txt"));
  EXPECT_EQ(RunIn(dir.path(), DURAD_CLI, {"undo", "--yes"}).status, 1);
}

// Only the program's own temporaries of a stopped run are removed: a user's
// files of any other name stay, also when they look like temporaries, and so
// do look-alikes of another user.
TEST(PlantedFiles, OnlyTheProgramsOwnLeftoversAreRemoved) {
  TempDir dir;
  const std::string pid = std::to_string(GonePid());
  WriteFile(dir / "BASEWRD1.txt", "CAT 1\r\n");
  WriteFile(dir / "t.txt", "cat\n");
  const std::vector<std::string> users = {".thesis.txt.2023.backup", ".bashrc.1999.orig_1",
                                          ".BASEWRD1.txt." + pid + ".abcdef", ".notes.durad-" + pid + "-abcdefgh.abc"};
  for (const std::string& name : users) WriteFile(dir / name, "the user's\n");
  // Leftovers of runs of this machine that are gone, but one another user's and one a link.
  auto leftover = [&] { return vp::NamePart(testutil::GoneRunsTemporaryName(dir / "BASEWRD1.txt")); };
  const std::string foreign = leftover();
  WriteFile(dir / foreign, "another user's\n");
  ASSERT_EQ(::chown((dir / foreign).c_str(), 1234, 1234), 0);
  const std::string linked = leftover();
  WriteFile(dir / "victim.txt", "linked\n");
  ASSERT_EQ(::link((dir / "victim.txt").c_str(), (dir / linked).c_str()), 0);
  // A run of another machine sharing the folder (its letters are not this
  // machine's): whether it is gone cannot be told from here.
  const std::string elsewhere = ".BASEWRD1.txt.durad-" + pid + "-zzzzabcd.xxxxxx";
  WriteFile(dir / elsewhere, "a run elsewhere\n");
  const std::string own = leftover();
  WriteFile(dir / own, "a leftover\n");

  const auto r = RunIn(dir.path(), DURAD_CLI, {"run", "--yes", "-n", "1", "--update-basewords", "-o", "r", "t.txt"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("Removed 1 temporary file of a stopped run"), std::string::npos) << r.out;
  for (const std::string& name : users) EXPECT_EQ(ReadFile(dir / name), "the user's\n") << name;
  EXPECT_TRUE(testutil::FileExists(dir / foreign));
  EXPECT_TRUE(testutil::FileExists(dir / linked));
  EXPECT_TRUE(testutil::FileExists(dir / elsewhere));
  EXPECT_FALSE(testutil::FileExists(dir / own)) << own;
}

TEST(OwnFiles, TemporaryNamesAreKnownByTheirExactForm) {
  const std::string made = vp::NamePart(vp::NewTemporaryName("/some/where/BASEWRD1.txt"));
  EXPECT_EQ(vp::TemporaryOwner(made), ::getpid()) << made;
  const struct {
    const char* name;
    long owner;
  } cases[] = {
      {".BASEWRD1.txt.durad-4711-abcdefgh.abc123", 4711},
      {".a.durad-1-k3v9q2mz.zzzzzz", 1},
      {".BASEWRD1.txt.4711.abcdef", 0},          // an earlier form: a user's file may look like it
      {".thesis.txt.2023.backup", 0},
      {"BASEWRD1.txt.durad-4711-abcdefgh.abc123", 0},  // no leading dot
      {".x.durad-4711-abcdefg.abc123", 0},       // seven letters
      {".x.durad-4711-abcdefgh.abc12", 0},       // five
      {".x.durad-47a1-abcdefgh.abc123", 0},
      {".x.durad--abcdefgh.abc123", 0},
      {".x.durad-4711-ABCDEFGH.abc123", 0},
      {"..durad-4711-abcdefgh.abc123", 0},       // no name before the mark
  };
  for (const auto& c : cases) EXPECT_EQ(vp::TemporaryOwner(c.name), c.owner) << c.name;
}

// make-lists is a change of the lists like the others: it asks, backs up,
// removes the earlier set's higher lists in the same change, and undo puts
// the whole set back.
TEST(MakeLists, ReplacesASetOnlyWhenAskedAndCanBeUndone) {
  TempDir dir;
  ::mkdir((dir / "lists").c_str(), 0777);
  for (int n = 1; n <= 12; ++n) WriteFile(dir / ("lists/BASEWRD" + std::to_string(n) + ".txt"), "OLD" + std::to_string(n) + " 0\r\n");
  WriteFile(dir / "lists/README.txt", "the old set\r\n");
  const auto before = Files(dir / "lists");
  WriteFile(dir / "corpus.txt", "the cat sat on the mat and the dog sat too\n");

  const std::vector<std::string> make = {"make-lists", "--from", "corpus.txt", "--size", "2", "--bands", "3", "--to", "lists"};
  auto no = make;
  no.push_back("--no");
  const auto refused = RunIn(dir.path(), DURAD_CLI, no);
  EXPECT_EQ(refused.status, 1);
  EXPECT_NE(refused.err.find("Replace BASEWRD1.txt, BASEWRD2.txt, BASEWRD3.txt, README.txt in lists/ and remove "
                             "BASEWRD4.txt, BASEWRD5.txt, BASEWRD6.txt, BASEWRD7.txt, BASEWRD8.txt, BASEWRD9.txt, "
                             "BASEWRD10.txt, BASEWRD11.txt, BASEWRD12.txt, lists of the earlier set?"),
            std::string::npos)
      << refused.err;
  EXPECT_EQ(Files(dir / "lists"), before);

  auto yes = make;
  yes.push_back("--yes");
  const auto made = RunIn(dir.path(), DURAD_CLI, yes);
  EXPECT_EQ(made.status, 0) << made.err;
  const auto after = Files(dir / "lists");
  EXPECT_EQ(after.at("BASEWRD1.txt"), "THE 3\r\nSAT 2\r\n");
  for (int n = 4; n <= 12; ++n) EXPECT_EQ(after.count("BASEWRD" + std::to_string(n) + ".txt"), 0u) << n;
  EXPECT_TRUE(testutil::LeftBehind(dir / "lists").empty());

  const auto undo = RunIn(dir / "lists", DURAD_CLI, {"undo", "--yes"});
  EXPECT_EQ(undo.status, 0) << undo.err;
  EXPECT_NE(undo.err.find("Undo the Make Lists of "), std::string::npos) << undo.err;
  EXPECT_EQ(Files(dir / "lists"), before);
}

// An undo names a list changed since the change it would undo, and asks:
// --no only tells, --yes puts the list back all the same.
TEST(Undo, SaysWhichListWasChangedSinceAndAsks) {
  TempDir dir;
  WriteFile(dir / "BASEWRD1.txt", "CAT 1\r\n");
  WriteFile(dir / "BASEWRD2.txt", "DOG 1\r\n");
  WriteFile(dir / "t.txt", "cat dog\n");
  ASSERT_EQ(RunIn(dir.path(), DURAD_CLI, {"run", "--yes", "-n", "2", "--update-basewords", "-o", "r", "t.txt"}).status, 0);
  WriteFile(dir / "BASEWRD2.txt", "DOG 2\r\nHAMSTER 0\r\n");  // a family added by hand

  const auto told = RunIn(dir.path(), DURAD_CLI, {"undo", "--no"});
  EXPECT_EQ(told.status, 1);
  EXPECT_NE(told.err.find("BASEWRD2.txt was changed since"), std::string::npos) << told.err;
  EXPECT_EQ(told.err.find("BASEWRD1.txt was changed since"), std::string::npos) << told.err;
  EXPECT_EQ(ReadFile(dir / "BASEWRD2.txt"), "DOG 2\r\nHAMSTER 0\r\n");

  const auto forced = RunIn(dir.path(), DURAD_CLI, {"undo", "--yes"});
  EXPECT_EQ(forced.status, 0) << forced.err;
  EXPECT_EQ(ReadFile(dir / "BASEWRD1.txt"), "CAT 1\r\n");
  EXPECT_EQ(ReadFile(dir / "BASEWRD2.txt"), "DOG 1\r\n");
}

// A backup that cannot be written fails the run before anything is
// replaced: the earlier results and the lists stay as they were.
TEST(OneCommit, ABackupThatCannotBeWrittenChangesNothing) {
  TempDir dir;
  WriteFile(dir / "BASEWRD1.txt", "CAT 1\r\n");
  WriteFile(dir / "t.txt", "cat\n");
  WriteFile(dir / "r_durad.txt", "earlier results\r\n");
  WriteFile(dir / vp::kBackupFolder, "a file where the backups would go\n");
  const auto r = RunIn(dir.path(), DURAD_CLI,
                       {"run", "--yes", "-n", "1", "--update-basewords", "--html", "--csv", "-o", "r", "t.txt"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Cannot back up the files about to change in"), std::string::npos) << r.err;
  EXPECT_EQ(ReadFile(dir / "r_durad.txt"), "earlier results\r\n");
  EXPECT_FALSE(testutil::FileExists(dir / "r_durad.html"));
  EXPECT_EQ(ReadFile(dir / "BASEWRD1.txt"), "CAT 1\r\n");
  EXPECT_TRUE(testutil::LeftBehind(dir.path()).empty());
}

namespace {

using Op = testutil::StopAt;
using Stopping = testutil::StoppingFiles;

// The run's lists in "lists", its texts, results, reports and marked texts
// in "work", the folder it runs in.
void MakeFolders(const TempDir& dir) {
  ::mkdir((dir / "lists").c_str(), 0777);
  ::mkdir((dir / "work").c_str(), 0777);
  WriteFile(dir / "lists/BASEWRD1.txt", "THE 1\r\n");
  WriteFile(dir / "lists/BASEWRD2.txt", "CAT 2\r\n");
  WriteFile(dir / "lists/BASEWRD3.txt", "SAT 0\r\n");
  WriteFile(dir / "work/t.txt", "the cat sat\n");
  WriteFile(dir / "work/u.txt", "the mat\n");
  for (const char* name : {"out_durad.txt", "out_durad.html", "out_durad.csv", "out_durad_texts.csv", "t.mrk",
                           "u.mrk"}) {
    WriteFile(dir / ("work/" + std::string(name)), "old\r\n");
  }
}

// In a child in "work": the update with every report, stopped at the k-th
// `op`. Returns the child's exit status (-1 when it did not exit) and how
// many such operations the run made, when it ran to its end.
std::pair<int, int> RunStopped(const TempDir& dir, Op op, int at, bool kill) {
  int fds[2];
  if (::pipe(fds) != 0) return {-1, -1};
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    vp::RemoveTemporariesOnSignals();
    testutil::InDir in(dir / "work");
    testutil::FakeView window;
    durad::RunRequest request;
    request.listsFolder = dir / "lists/";
    request.listCount = 3;
    request.resultsFile = "out_durad.txt";
    durad::RunSettings& s = request.settings;
    s.updateBasewords = s.htmlReport = s.csvTable = s.markTexts = s.overwriteMarked = true;
    durad::SettleSettings(s);
    window.answers = {true, true, true, true};
    request.inputs = {"t.txt", "u.txt"};
    int n = 0;
    bool done = false;
    {
      Stopping files(op, at, kill);
      done = durad::RunProfile(request, window).outcome.ok();
      n = files.count();
    }
    if (::write(fds[1], &n, sizeof n) != sizeof n) ::_exit(2);
    ::_exit(done ? 0 : 1);
  }
  ::close(fds[1]);
  int n = -1;
  if (::read(fds[0], &n, sizeof n) != sizeof n) n = -1;
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, n};
}

std::map<std::string, std::string> BothFolders(const TempDir& dir) {
  std::map<std::string, std::string> all;
  for (const char* folder : {"lists", "work"}) {
    for (const auto& [name, bytes] : Files(dir / folder)) all[std::string(folder) + "/" + name] = bytes;
  }
  return all;
}

// Masks what differs between two runs of the same texts: the folder, the time taken and the memory.
std::map<std::string, std::string> Masked(std::map<std::string, std::string> files, const TempDir& dir) {
  for (auto& [name, bytes] : files) bytes = testutil::MaskVolatile(testutil::WithDirMarked(bytes, dir.path()));
  return files;
}

// Every file of both folders: all as before the run, or all as after it.
// Returns "old", "new" or what was mixed.
std::string OldOrNew(const TempDir& dir, const std::map<std::string, std::string>& old,
                     const std::map<std::string, std::string>& updated) {
  const std::map<std::string, std::string> now = Masked(BothFolders(dir), dir);
  if (now == old) return "old";
  if (now == updated) return "new";
  std::string mixed;
  for (const auto& [name, bytes] : now) {
    const bool isOld = old.count(name) && old.at(name) == bytes;
    const bool isNew = updated.count(name) && updated.at(name) == bytes;
    mixed += name + (isOld && isNew ? " same" : isOld ? " old" : isNew ? " new" : " neither") + "\n";
    if (!isOld && !isNew && updated.count(name)) {
      const std::string& want = updated.at(name);
      std::size_t at = 0;
      while (at < bytes.size() && at < want.size() && bytes[at] == want[at]) ++at;
      mixed += "  first difference at byte " + std::to_string(at) + ": \"" + bytes.substr(at, 60) + "\" for \"" +
               want.substr(at, 60) + "\"\n";
    }
  }
  return mixed;
}

}  // namespace

// A run whose lists and results lie in two folders, stopped dead at any
// write, sync, rename or removal: once the next command has taken the lists'
// lock and the run folder was looked at, every file of both is old, or every
// one new, and nothing temporary is left.
TEST(OneCommit, StoppedAnywhereResultsAndListsAreAllOldOrAllNew) {
  TempDir reference;
  MakeFolders(reference);
  const auto old = Masked(BothFolders(reference), reference);
  std::map<Op, int> ops;
  for (Op op : {Op::Write, Op::Sync, Op::Rename, Op::Unlink}) {
    TempDir dir;
    MakeFolders(dir);
    ops[op] = RunStopped(dir, op, 0, false).second;
    ASSERT_GT(ops[op], 0);
  }
  RunStopped(reference, Op::Write, 0, false);
  const auto updated = Masked(BothFolders(reference), reference);
  ASSERT_NE(updated, old);
  ASSERT_EQ(updated.at("lists/BASEWRD1.txt"), "THE 3\r\n");

  int oldCount = 0, newCount = 0;
  for (Op op : {Op::Write, Op::Sync, Op::Rename, Op::Unlink}) {
    // Writes: the last ones, where the commit lies; the others write scratch and temporaries.
    const int first = op == Op::Write ? std::max(1, ops[op] - 12) : 1;
    for (int at = first; at <= ops[op]; ++at) {
      SCOPED_TRACE("stopped at " + std::to_string(at) + " of " + std::to_string(ops[op]) + " operations of kind " +
                   std::to_string(static_cast<int>(op)));
      TempDir dir;
      MakeFolders(dir);
      RunStopped(dir, op, at, false);
      // The next command on the lists, and the next run in the work folder.
      RunIn(dir / "work", DURAD_CLI, {"recover", "--list-dir", dir / "lists"});
      const std::string state = OldOrNew(dir, old, updated);
      EXPECT_TRUE(state == "old" || state == "new") << state;
      oldCount += state == "old";
      newCount += state == "new";
      EXPECT_TRUE(testutil::LeftBehind(dir / "work").empty());
      EXPECT_TRUE(testutil::LeftBehind(dir / "lists").empty());
    }
  }
  // Both outcomes are met: the sweep crosses the commit point.
  EXPECT_GT(oldCount, 0);
  EXPECT_GT(newCount, 0);
}

// SIGTERM before the commit ends the run with 143 and every file old;
// SIGTERM during the commit (at any of its renames) ends it with 0 and every
// file new: a script that retries on 143 never counts a text twice.
TEST(OneCommit, ASignalDuringTheCommitExitsAsCommitted) {
  TempDir reference;
  MakeFolders(reference);
  const auto old = Masked(BothFolders(reference), reference);
  const int renames = RunStopped(reference, Op::Rename, 0, true).second;
  const auto updated = Masked(BothFolders(reference), reference);
  int committed = 0;
  for (int at = 1; at <= renames; ++at) {
    SCOPED_TRACE("SIGTERM at rename " + std::to_string(at) + " of " + std::to_string(renames));
    TempDir dir;
    MakeFolders(dir);
    const int status = RunStopped(dir, Op::Rename, at, true).first;
    const std::string state = OldOrNew(dir, old, updated);
    if (status == 0) {
      ++committed;
      EXPECT_EQ(state, "new");
    } else {
      EXPECT_EQ(status, 128 + SIGTERM);
      EXPECT_EQ(state, "old");
    }
  }
  EXPECT_GT(committed, 0);
  // A signal while the texts are written out, before the commit.
  TempDir dir;
  MakeFolders(dir);
  EXPECT_EQ(RunStopped(dir, Op::Write, 1, true).first, 128 + SIGTERM);
  EXPECT_EQ(OldOrNew(dir, old, updated), "old");
  EXPECT_TRUE(testutil::LeftBehind(dir / "work").empty());
}

namespace {

// In a child, `job` stopped dead at the k-th `op` (0: never); returns how
// many such operations it made when it ran to its end, else -1.
int StoppedJob(const std::string& dir, const std::function<void(durad::RunContext&)>& job, Op op, int at,
               bool signal = false, int* status = nullptr) {
  int fds[2];
  if (::pipe(fds) != 0) return -1;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    testutil::InDir in(dir);
    testutil::FakeView window;
    durad::RunContext run(window);
    durad::Initialise(run);
    int n = 0;
    if (signal) vp::RemoveTemporariesOnSignals();
    {
      Stopping files(op, at, signal);
      try {
        job(run);
      } catch (const vp::IoError&) {
      }
      n = files.count();
    }
    if (::write(fds[1], &n, sizeof n) != sizeof n) ::_exit(2);
    ::_exit(0);
  }
  ::close(fds[1]);
  int n = -1;
  if (::read(fds[0], &n, sizeof n) != sizeof n) n = -1;
  ::close(fds[0]);
  int how = 0;
  ::waitpid(pid, &how, 0);
  if (status) *status = WIFEXITED(how) ? WEXITSTATUS(how) : -1;
  return n;
}

// Every operation of every kind `job` makes, each in a fresh folder that
// `prepare` fills; `check` judges the folder after the next command has
// taken the lists' lock. Returns how many stops it checked.
int EveryStop(const std::function<void(const TempDir&)>& prepare, const std::function<void(durad::RunContext&)>& job,
              const std::function<void(const TempDir&)>& check) {
  int checked = 0;
  for (Op op : {Op::Write, Op::Sync, Op::Rename, Op::Unlink}) {
    int total = 0;
    {
      TempDir dir;
      prepare(dir);
      total = StoppedJob(dir.path(), job, op, 0);
    }
    for (int at = 1; at <= total; ++at) {
      SCOPED_TRACE("stopped at " + std::to_string(at) + " of " + std::to_string(total) + " operations of kind " +
                   std::to_string(static_cast<int>(op)));
      TempDir dir;
      prepare(dir);
      StoppedJob(dir.path(), job, op, at);
      RunIn(dir.path(), DURAD_CLI, {"recover"});
      check(dir);
      EXPECT_TRUE(testutil::LeftBehind(dir.path()).empty());
      ++checked;
    }
  }
  return checked;
}

std::map<std::string, std::string> ListsOf(const std::string& dir) {
  std::map<std::string, std::string> lists;
  for (const auto& [name, bytes] : Files(dir)) {
    if (name.rfind("BASEWRD", 0) == 0 || name == "README.txt") lists[name] = bytes;
  }
  return lists;
}

}  // namespace

// An undo stopped dead at any moment is either not done, and the next undo
// does it, or done, and the next undo goes on to the change before: it never
// repeats a change nor skips one.
TEST(OneCommit, AStoppedUndoNeitherRepeatsNorSkips) {
  std::map<std::string, std::string> states[3];  // before both updates, after one, after two
  auto prepare = [&](const TempDir& dir) {
    WriteFile(dir / "BASEWRD1.txt", "CAT 1\r\n");
    WriteFile(dir / "BASEWRD2.txt", "DOG 1\r\n");
    WriteFile(dir / "t.txt", "cat dog\n");
    states[0] = ListsOf(dir.path());
    for (int i = 1; i <= 2; ++i) {
      ASSERT_EQ(RunIn(dir.path(), DURAD_CLI, {"run", "--yes", "-n", "2", "--update-basewords", "-o", "r", "t.txt"}).status, 0);
      states[i] = ListsOf(dir.path());
    }
  };
  auto undo = [](durad::RunContext& run) { durad::UndoLastListChange(run.lists(), [](const std::string&) { return true; }); };
  const int checked = EveryStop(prepare, undo, [&](const TempDir& dir) {
    const auto now = ListsOf(dir.path());
    ASSERT_TRUE(now == states[2] || now == states[1]) << "the lists are neither as before the undo nor after it";
    const bool done = now == states[1];
    ASSERT_EQ(RunIn(dir.path(), DURAD_CLI, {"undo", "--yes"}).status, 0);
    EXPECT_EQ(ListsOf(dir.path()), states[done ? 0 : 1]) << (done ? "the next undo repeated the stopped one"
                                                                     : "the next undo skipped a change");
  });
  EXPECT_GT(checked, 5);
}

// make-lists stopped dead at any moment leaves the folder's whole earlier set
// or the whole new one, never some of each.
TEST(OneCommit, AStoppedMakeListsLeavesOneSet) {
  auto prepare = [](const TempDir& dir) {
    for (int n = 1; n <= 5; ++n) WriteFile(dir / ("BASEWRD" + std::to_string(n) + ".txt"), "OLD" + std::to_string(n) + " 0\r\n");
    WriteFile(dir / "corpus.txt", "the cat sat on the mat and the dog sat too\n");
  };
  TempDir reference;
  prepare(reference);
  const auto old = ListsOf(reference.path());
  durad::MakeListsRequest request;
  request.from = {"corpus.txt"};
  request.size = 2;
  request.bands = 2;
  request.date = "2027-01-01";
  auto make = [&](durad::RunContext& run) { durad::MakeListsFromCorpus(request, run.classes, [](const std::string&) {}); };
  StoppedJob(reference.path(), make, Op::Write, 0);
  const auto made = ListsOf(reference.path());
  ASSERT_EQ(made.size(), 3u) << "two lists and the README";
  const int checked = EveryStop(prepare, make, [&](const TempDir& dir) {
    const auto now = ListsOf(dir.path());
    EXPECT_TRUE(now == old || now == made) << "a mixed set of " << now.size() << " files";
  });
  EXPECT_GT(checked, 5);
}

// make-lists waits for the lists' lock that another change of the folder holds.
TEST(MakeLists, WaitsForTheListsLock) {
  TempDir dir;
  WriteFile(dir / "BASEWRD1.txt", "OLD 0\r\n");
  WriteFile(dir / "corpus.txt", "the cat sat\n");
  vp::FileLock held;
  held.Acquire(dir / durad::kListsLockFile, [] {});
  const auto started = testutil::StartIn(dir.path(), DURAD_CLI, {"make-lists", "--yes", "--from", "corpus.txt", "--to", "."});
  ::usleep(300 * 1000);
  EXPECT_EQ(ReadFile(dir / "BASEWRD1.txt"), "OLD 0\r\n");  // however slowly it started, it has not gone past the lock
  held.Release();
  const auto done = testutil::Wait(started);
  EXPECT_EQ(done.status, 0) << done.err;
  EXPECT_EQ(ReadFile(dir / "BASEWRD1.txt"), "CAT 1\r\nSAT 1\r\nTHE 1\r\n");
}

// Backups made by root in a folder of another user's take that folder's
// owner, group and mode without write for others, so its owner can undo the
// change (root can too) and nobody else can change what an undo would do.
TEST(Undo, BackupsTakeTheListsFolderOwnerGroupAndMode) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root, to give files away";
  TempDir dir;
  ::mkdir((dir / "lists").c_str(), 0770);
  ASSERT_EQ(::chmod((dir / "lists").c_str(), 0770), 0);
  ASSERT_EQ(::chown((dir / "lists").c_str(), 1234, 4321), 0);
  WriteFile(dir / "lists/BASEWRD1.txt", "CAT 1\r\n");
  WriteFile(dir / "lists/t.txt", "cat\n");
  ASSERT_EQ(RunIn(dir / "lists", DURAD_CLI, {"run", "--yes", "-n", "1", "--update-basewords", "-o", "r", "t.txt"}).status, 0);
  const std::string backups = dir / ("lists/" + std::string(vp::kBackupFolder));
  std::vector<std::string> checked = {backups};
  for (const std::string& backup : testutil::ListDir(backups)) {
    checked.push_back(backups + "/" + backup);
    for (const std::string& file : testutil::ListDir(backups + "/" + backup)) checked.push_back(backups + "/" + backup + "/" + file);
  }
  ASSERT_EQ(checked.size(), 4u) << "the folder, one backup, its manifest and one copy";
  for (const std::string& path : checked) {
    struct stat st;
    ASSERT_EQ(::lstat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 1234u) << path;
    EXPECT_EQ(st.st_gid, 4321u) << path;
    // The folder's mode, but that no one else may write a backup: its manifest says what an undo writes.
    EXPECT_EQ(st.st_mode & 0777, S_ISDIR(st.st_mode) ? 0750u : 0640u) << path;
  }
  const auto undo = RunIn(dir / "lists", DURAD_CLI, {"undo", "--yes"});
  EXPECT_EQ(undo.status, 0) << undo.err;
  EXPECT_EQ(ReadFile(dir / "lists/BASEWRD1.txt"), "CAT 1\r\n");
}

// make-lists's exit statuses: a usage error (2) is found before anything is
// read or asked; a corpus or lemma file that is not there, or a corpus that
// makes no lists, is a failure (1) that writes nothing.
TEST(MakeLists, ExitStatusesSayWhatHappened) {
  TempDir dir;
  WriteFile(dir / "BASEWRD1.txt", "OLD 0\r\n");
  WriteFile(dir / "corpus.txt", "the cat sat\n");
  ::mkdir((dir / "empty").c_str(), 0777);
  const struct {
    std::vector<std::string> args;
    int status;
  } cases[] = {
      {{"--from", "corpus.txt", "--bands", "65"}, 2},
      {{"--from", "corpus.txt", "--size", "0"}, 2},
      {{"--from", "nocorpus.txt"}, 1},
      {{"--from", "empty"}, 1},
      {{"--from", "corpus.txt", "--lemmas", "nolemmas.txt"}, 1},
      {{"--from", "corpus.txt", "--min-range", "2"}, 1},  // no family in two texts
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"make-lists", "--yes", "--to", "."};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const auto r = RunIn(dir.path(), DURAD_CLI, args);
    EXPECT_EQ(r.status, c.status) << c.args.back() << "\n" << r.err;
    EXPECT_EQ(r.err.find("Replace"), std::string::npos) << "asked before it refused: " << r.err;
    EXPECT_EQ(ReadFile(dir / "BASEWRD1.txt"), "OLD 0\r\n");
  }
}

// SIGTERM at any rename of an undo: 0 once the undo is committed (the lists
// as before the change), 143 only when nothing changed.
TEST(OneCommit, ASignalDuringAnUndoExitsAsCommitted) {
  auto prepare = [](const TempDir& dir) {
    WriteFile(dir / "BASEWRD1.txt", "CAT 1\r\n");
    WriteFile(dir / "t.txt", "cat\n");
    ASSERT_EQ(RunIn(dir.path(), DURAD_CLI, {"run", "--yes", "-n", "1", "--update-basewords", "-o", "r", "t.txt"}).status, 0);
  };
  auto undo = [](durad::RunContext& run) { durad::UndoLastListChange(run.lists(), [](const std::string&) { return true; }); };
  TempDir reference;
  prepare(reference);
  const int renames = StoppedJob(reference.path(), undo, Op::Rename, 0);
  ASSERT_GT(renames, 0);
  int committed = 0;
  for (int at = 1; at <= renames; ++at) {
    SCOPED_TRACE("SIGTERM at rename " + std::to_string(at));
    TempDir dir;
    prepare(dir);
    int status = -1;
    StoppedJob(dir.path(), undo, Op::Rename, at, true, &status);
    const std::string lists = ReadFile(dir / "BASEWRD1.txt");
    if (status == 0) {
      ++committed;
      EXPECT_EQ(lists, "CAT 1\r\n");
    } else {
      EXPECT_EQ(status, 128 + SIGTERM);
      EXPECT_EQ(lists, "CAT 2\r\n");
    }
  }
  EXPECT_GT(committed, 0);
}

namespace {

// Fails every rename onto a journal's name: a change that fails just before
// its commit point.
class NoCommit : public vp::FileSystem {
 public:
  NoCommit() { vp::UseFileSystem(this); }
  ~NoCommit() override { vp::UseFileSystem(nullptr); }
  int Rename(const char* from, const char* to) override {
    if (vp::NamePart(to).rfind(".durad-journal-", 0) == 0) {
      errno = EIO;
      return -1;
    }
    return vp::FileSystem::Rename(from, to);
  }
};

// Renames a backup's folder as asked, then puts another user's link to
// `victim` in its place: what a racing user may do in a shared folder.
class SwapsInALink : public vp::FileSystem {
 public:
  explicit SwapsInALink(std::string victim) : victim_(std::move(victim)) { vp::UseFileSystem(this); }
  ~SwapsInALink() override { vp::UseFileSystem(nullptr); }
  int Rename(const char* from, const char* to) override {
    const int rc = vp::FileSystem::Rename(from, to);
    if (rc == 0 && vp::NamePart(to).rfind(".removing-", 0) == 0) {
      ::rename(to, (std::string(to) + ".moved").c_str());
      if (::symlink(victim_.c_str(), to) == 0) ::lchown(to, 1234, 1234);
    }
    return rc;
  }

 private:
  std::string victim_;
};

}  // namespace

// A change that fails before its commit point leaves no backup to undo: the
// next undo does not "undo" a change that never happened.
TEST(OneCommit, AChangeThatNeverCommittedLeavesNoBackupToUndo) {
  TempDir dir;
  WriteFile(dir / "BASEWRD1.txt", "CAT 1\r\n");
  WriteFile(dir / "t.txt", "cat\n");
  testutil::FakeView window;
  {
    testutil::InDir in(dir.path());
    durad::RunRequest request;
    request.listCount = 1;
    request.resultsFile = "r_durad.txt";
    request.settings.updateBasewords = true;
    durad::SettleSettings(request.settings);
    request.inputs = {"t.txt"};
    NoCommit files;
    EXPECT_EQ(durad::RunProfile(request, window).outcome.kind, durad::RunOutcome::Kind::Failed);
  }
  EXPECT_EQ(ReadFile(dir / "BASEWRD1.txt"), "CAT 1\r\n");
  EXPECT_FALSE(testutil::FileExists(dir / "r_durad.txt"));
  const auto undo = RunIn(dir.path(), DURAD_CLI, {"undo", "--yes"});
  EXPECT_EQ(undo.status, 1);
  EXPECT_NE(undo.err.find("No change of the lists"), std::string::npos) << undo.err;
  EXPECT_TRUE(testutil::LeftBehind(dir.path()).empty());
}

// Removing a backup never follows a link that another user swapped in for
// its folder meanwhile: the folder it points to keeps every file.
TEST(PlantedFiles, RemovingABackupNeverFollowsALinkSwappedIn) {
  TempDir dir;
  ::mkdir((dir / "home").c_str(), 0700);
  ::mkdir((dir / "home/sub").c_str(), 0700);
  WriteFile(dir / "home/file1", "mine\n");
  WriteFile(dir / "home/sub/file2", "mine too\n");
  ::mkdir((dir / "lists").c_str(), 0777);
  WriteFile(dir / "lists/BASEWRD1.txt", "CAT 1\r\n");
  WriteFile(dir / "lists/t.txt", "cat\n");
  ASSERT_EQ(RunIn(dir / "lists", DURAD_CLI, {"run", "--yes", "-n", "1", "--update-basewords", "-o", "r", "t.txt"}).status, 0);
  {
    testutil::InDir in(dir / "lists");
    testutil::FakeView window;
    durad::RunContext run(window);
    durad::Initialise(run);
    SwapsInALink files(dir / "home");
    EXPECT_TRUE(durad::UndoLastListChange(run.lists(), [](const std::string&) { return true; }));
  }
  EXPECT_EQ(ReadFile(dir / "lists/BASEWRD1.txt"), "CAT 1\r\n");
  EXPECT_EQ(ReadFile(dir / "home/file1"), "mine\n");
  EXPECT_EQ(ReadFile(dir / "home/sub/file2"), "mine too\n");
}

// Links and pipes that another user planted where the programs write: a list
// that is another user's link is not updated (nor copied into a backup), a
// results file that is one is replaced as the link itself, and a lock file
// that is a link or a pipe is refused at once, creating nothing.
TEST(PlantedFiles, AnotherUsersLinksAreNotFollowed) {
  TempDir dir;
  ::mkdir((dir / "private").c_str(), 0700);
  WriteFile(dir / "private/secret", "root:$6$salt$hash\n");
  WriteFile(dir / "private/p3", "precious\n");
  WriteFile(dir / "BASEWRD1.txt", "CAT 1\r\n");
  WriteFile(dir / "t.txt", "cat\n");
  auto plant = [&](const std::string& link, const std::string& to) {
    ::unlink((dir / link).c_str());
    ASSERT_EQ(::symlink(to.c_str(), (dir / link).c_str()), 0);
    ASSERT_EQ(::lchown((dir / link).c_str(), 1234, 1234), 0);
  };
  plant("BASEWRD2.txt", dir / "private/secret");
  plant("r_durad.txt", dir / "private/p3");
  const auto r = RunIn(dir.path(), DURAD_CLI, {"run", "--yes", "-n", "2", "--update-basewords", "-o", "r", "t.txt"});
  EXPECT_EQ(r.status, 3) << r.err;
  EXPECT_NE(r.err.find("BASEWRD2.txt is another user's link, not updated"), std::string::npos) << r.err;
  EXPECT_EQ(ReadFile(dir / "private/secret"), "root:$6$salt$hash\n");
  EXPECT_EQ(ReadFile(dir / "private/p3"), "precious\n");
  struct stat st;
  ASSERT_EQ(::lstat((dir / "r_durad.txt").c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_FALSE(testutil::FileExists(dir / "durad-backups"));  // nothing was updated, nothing copied

  plant(".durad-lists.lock", dir / "private/created");
  const auto linked = RunIn(dir.path(), DURAD_CLI, {"recover"});
  EXPECT_EQ(linked.status, 1);
  EXPECT_FALSE(testutil::FileExists(dir / "private/created"));
  ::unlink((dir / ".durad-lists.lock").c_str());
  ASSERT_EQ(::mkfifo((dir / ".durad-lists.lock").c_str(), 0666), 0);
  EXPECT_EQ(RunIn(dir.path(), DURAD_CLI, {"recover"}).status, 1);  // refused, not waiting on the pipe
}

namespace {

// Just before a finished temporary is given its owner and mode, swaps its
// name for another user's link to `victim`: the race a shared folder allows.
class SwapsTheTemporary : public vp::FileSystem {
 public:
  explicit SwapsTheTemporary(std::string victim) : victim_(std::move(victim)) { vp::UseFileSystem(this); }
  ~SwapsTheTemporary() override { vp::UseFileSystem(nullptr); }
  int Open(const char* path, int flags, mode_t mode) override {
    const std::string name = vp::NamePart(path);
    if (!swapped_ && vp::TemporaryOwner(name) > 0 && (flags & O_ACCMODE) == O_RDONLY && (flags & O_NOFOLLOW)) {
      swapped_ = true;
      ::rename(path, (std::string(path) + ".moved").c_str());
      if (::symlink(victim_.c_str(), path) == 0 && ::lchown(path, 1234, 1234) != 0) {
      }
    }
    return vp::FileSystem::Open(path, flags, mode);
  }

 private:
  std::string victim_;
  bool swapped_ = false;
};

}  // namespace

// A temporary swapped for a link is refused, not followed: the file it
// points to keeps its owner, its mode and its bytes, and the target stays.
TEST(PlantedFiles, ASwappedTemporaryIsRefused) {
  TempDir dir;
  WriteFile(dir / "private", "root's own\n");
  ASSERT_EQ(::chmod((dir / "private").c_str(), 0600), 0);
  WriteFile(dir / "list.txt", "CAT 1\r\n");
  ASSERT_EQ(::chmod((dir / "list.txt").c_str(), 0666), 0);
  std::string error;
  {
    SwapsTheTemporary files(dir / "private");
    try {
      vp::ReplacementFile f;
      f.Begin(dir / "list.txt");
      f.Line("CAT 2");
      f.Commit();
    } catch (const vp::IoError& e) {
      error = e.what();
    }
  }
  EXPECT_NE(error.find("list.txt: its temporary file was replaced by another user"), std::string::npos) << error;
  struct stat st;
  ASSERT_EQ(::stat((dir / "private").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(ReadFile(dir / "private"), "root's own\n");
  EXPECT_EQ(ReadFile(dir / "list.txt"), "CAT 1\r\n");
}
