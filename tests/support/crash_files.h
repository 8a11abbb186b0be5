// A file system that loses power, as SQLite's crash test VFS does: at the
// k-th operation of a chosen kind it puts the files back as a disk would
// hold them after a power cut and ends the process at once (_exit(137), as
// kill -9 would), so that a test of what the next process finds fails when a
// sync is missing, not a user.
//
// What it models, for every file and folder changed through the seam:
// - Data: the bytes a file holds at its last successful Sync (or when this
//   file system first saw it written or truncated) are on disk; every write
//   since is lost. With seed 0 all of them are dropped (the file truncated
//   back to what it held at its last sync); with any other seed the writes
//   are kept in order up to a point the seed chooses, the last one kept
//   cut inside (a torn write), or all kept.
// - Names: a file created, a rename, an unlink, a mkdir or an rmdir is on
//   disk once a descriptor opened on its folder (each folder, for a rename
//   between two) has been synced after it (common/files.h, SyncFolderOf).
//   Until then the crash undoes it: a rename is reverted and the file it
//   replaced put back, an unlinked file restored, a created file or folder
//   removed, a removed folder made again. With seed 0 every such change is
//   undone; with another seed each is undone or kept at random, except that
//   a change is kept whenever a later change of the same name (or of a name
//   inside a folder it made) is kept, as no disk could show the later
//   without the earlier.
// To put back what a rename replaced or an unlink removed, the file is first
// hard-linked into `keepDir`, which must lie on the same file system as the
// files and outside every folder the program reads.
//
// What it does not model: writes that reach the disk out of order, sectors
// of garbage, a file's size or data changed by a mapping or by Allocate,
// metadata (mode, owner, times), and the fsync of a file making its own new
// name durable (some file systems do; POSIX does not promise it). Files
// without a name (O_TMPFILE, unlinked scratch files) are not followed: they
// vanish with the process anyway. Made for tests: it holds the synced bytes
// of each file it follows in memory.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "common/filesystem.h"

namespace testutil {

// The operations at which power may fail: each changes what a disk holds.
enum class CrashOp { Write, Sync, Rename, Unlink, Mkdir, Rmdir, Create };
const char* Name(CrashOp op);

class CrashFiles : public vp::FileSystem {
 public:
  // Becomes the file system in use; power fails just before the `at`-th
  // operation of kind `op` (0: never, but Crash() may still be called).
  CrashFiles(std::string keepDir, CrashOp op, int at, unsigned seed);
  ~CrashFiles() override;
  CrashFiles(const CrashFiles&) = delete;
  CrashFiles& operator=(const CrashFiles&) = delete;

  int Open(const char* path, int flags, mode_t mode) override;
  int Close(int fd) override;
  ssize_t Write(int fd, const void* data, std::size_t size) override;
  int Sync(int fd) override;
  int Rename(const char* from, const char* to) override;
  int Unlink(const char* path) override;
  int Mkdir(const char* path, mode_t mode) override;
  int Rmdir(const char* path) override;
  // As Unlink, or Rmdir with AT_REMOVEDIR, of the folder's entry by its path.
  int UnlinkAt(int dirFd, const char* name, int flags) override;

  // How many operations of kind `op` were made so far.
  int count(CrashOp op) const;
  // Loses power now: puts the disk as it would be after the cut and ends
  // the process with status 137.
  [[noreturn]] void Crash();

 private:
  using Id = std::pair<std::uint64_t, std::uint64_t>;  // device, inode
  struct Written {
    off_t at;           // where the bytes went; for a truncation, the size it left
    std::string bytes;
    bool truncate;
  };
  // A file whose bytes changed since its last sync.
  struct Unsynced {
    int fd = -1;            // a descriptor of this file system's own, to put it back through
    std::string durable;    // what it held at its last sync
    std::vector<Written> writes;  // since, in order
    int order = 0;                // when it was first followed: the seed's draws go by it, not by inode
  };
  enum class Change { Create, Rename, Unlink, Mkdir, Rmdir };
  // A change of names not yet on disk.
  struct Pending {
    Pending(Change c, std::string to, std::string old = {}) : change(c), path(std::move(to)), from(std::move(old)) {}
    Change change;
    std::string path;        // absolute: the name made, removed, or renamed to
    std::string from;        // a rename's old name
    std::string kept;        // in keepDir: what the rename replaced, or the unlinked file
    bool replacedFolder = false;  // a rename over an (empty) folder
    mode_t mode = 0;         // of a removed or replaced folder
    std::vector<Id> folders;  // to sync before it is on disk
  };

  void Step(CrashOp op, const std::string& what);
  // The file open as `fd`, followed from now on (`before`: what it held
  // before a truncation); nullptr for what is not followed.
  Unsynced* Follow(int fd, const std::string* before = nullptr);
  std::string KeepAside(const std::string& path);
  void Record(Pending pending);
  // The outcome `rc` of a rename or unlink: recorded when it changed a name, else what it kept aside dropped.
  int Settle(int rc, Pending pending);
  void FolderSynced(const Id& folder);
  void PutBackData();
  void UndoNames();

  std::string keepDir_;
  CrashOp op_;
  int at_;
  unsigned seed_;
  std::mt19937 random_;
  std::map<CrashOp, int> counts_;
  std::set<int> opened_;  // descriptors opened through this file system, the only ones followed
  std::map<Id, Unsynced> unsynced_;
  std::vector<Pending> pending_;
  int kept_ = 0;      // names used in keepDir
  int followed_ = 0;  // files followed so far
  bool trace_;    // CRASH_FILES_TRACE set: each operation told on stderr, to follow a failure
};

}  // namespace testutil
