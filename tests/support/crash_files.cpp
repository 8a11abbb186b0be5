/*
 * Carries out the program's file operations for real while noting which of them a power cut could
 * still lose, and at a chosen operation puts the disk back to such a state and ends the process.
 * Data is followed per file, by device and inode, from the first change until that file is synced;
 * changes of names wait in order until each folder they touch is synced. Each operation that can
 * be the crash point is counted before it is done, so the chosen one never happens. Seed 0 loses
 * everything unsynced, another seed a random part of it.
 */
#include "tests/support/crash_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace testutil {
namespace {

// A bare "a" gives "." and "/a" gives "/", so the result can always be passed to a system call as
// a folder.
std::string DirOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The path as it will still name the place after the process changes
// folder: its folder resolved now, the name kept.
std::string Absolute(const std::string& path) {
  char resolved[PATH_MAX];
  if (!::realpath(DirOf(path).c_str(), resolved)) return path;
  return std::string(resolved) + "/" + NameOf(path);
}

// The slash must follow the folder's name: "/a/bc" begins with "/a/b" but is not inside it. The
// size test comes first and keeps that index within the path.
bool Inside(const std::string& path, const std::string& folder) {
  return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/';
}

// An empty path is related to nothing, so changes that have no second name do not match each other
// through it.
bool Related(const std::string& a, const std::string& b) {
  return !a.empty() && !b.empty() && (a == b || Inside(a, b) || Inside(b, a));
}

// The bytes of the open file `fd`, read from its start.
std::string Contents(int fd) {
  std::string bytes;
  char buf[1 << 16];
  for (off_t at = 0;;) {
    const ssize_t n = ::pread(fd, buf, sizeof buf, at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    bytes.append(buf, static_cast<std::size_t>(n));
    at += n;
  }
  return bytes;
}

// pwrite may take only part of the data, so the rest is sent again from where it stopped.
void PutAt(int fd, const char* data, std::size_t size, off_t at) {
  while (size > 0) {
    const ssize_t n = ::pwrite(fd, data, size, at);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    data += n;
    size -= static_cast<std::size_t>(n);
    at += n;
  }
}

std::string PathOf(int fd) {
  char path[PATH_MAX];
  // readlink adds no closing zero; the length it returns marks the end of the path.
  const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), path, sizeof path - 1);
  return n > 0 ? std::string(path, static_cast<std::size_t>(n)) : std::string();
}

// A change this file system cannot follow would make it pass what it should
// fail: the test stops, loudly, with a status of its own.
[[noreturn]] void CannotModel(const char* what, const std::string& path) {
  std::fprintf(stderr, "crash file system: cannot %s %s\n", what, path.c_str());
  ::_exit(99);
}

}  // namespace

const char* Name(CrashOp op) {
  switch (op) {
    case CrashOp::Write: return "write";
    case CrashOp::Sync: return "sync";
    case CrashOp::Rename: return "rename";
    case CrashOp::Unlink: return "unlink";
    case CrashOp::Mkdir: return "mkdir";
    case CrashOp::Rmdir: return "rmdir";
    case CrashOp::Create: return "create";
  }
  return "";
}

// `at` counts from 1 among the operations of kind `op`; with 0 no count ever matches, and the
// files are followed without a crash.
CrashFiles::CrashFiles(std::string keepDir, CrashOp op, int at, unsigned seed)
    : keepDir_(std::move(keepDir)), op_(op), at_(at), seed_(seed), random_(seed), trace_(std::getenv("CRASH_FILES_TRACE")) {
  vp::UseFileSystem(this);
}

CrashFiles::~CrashFiles() {
  vp::UseFileSystem(nullptr);
  for (auto& [id, file] : unsynced_) ::close(file.fd);
}

int CrashFiles::count(CrashOp op) const {
  const auto it = counts_.find(op);
  return it == counts_.end() ? 0 : it->second;
}

// With `at` 3 and Write, two writes are carried out and the third call ends here, since callers
// come here before they act.
void CrashFiles::Step(CrashOp op, const std::string& what) {
  ++counts_[op];
  if (trace_) std::fprintf(stderr, "crash file system: %s %d %s\n", Name(op), counts_[op], what.c_str());
  if (counts_[op] == at_ && op == op_) Crash();
}

// Must be called before the data changes, or with the old bytes in `before`, because the first
// call since a sync takes the file's contents as what the disk holds. Gives null for a descriptor
// not opened through Open, for anything but a regular file, and for a file with no name left. The
// pointer holds until Sync drops the entry.
CrashFiles::Unsynced* CrashFiles::Follow(int fd, const std::string* before) {
  struct stat st;
  if (!opened_.count(fd) || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink == 0) return nullptr;
  const Id id{st.st_dev, st.st_ino};
  const auto found = unsynced_.find(id);
  if (found != unsynced_.end()) return &found->second;
  // A descriptor of its own, readable and writable whatever the program's is.
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  Unsynced file;
  file.fd = ::open(self.c_str(), O_RDWR | O_CLOEXEC);
  if (file.fd < 0) CannotModel("follow", self);
  file.durable = before ? *before : Contents(file.fd);
  file.order = ++followed_;
  return &unsynced_.emplace(id, std::move(file)).first->second;
}

// A second hard link keeps the old file alive when its name is replaced or removed. Links cannot
// cross file systems, so keepDir_ must be on the same one as the path.
std::string CrashFiles::KeepAside(const std::string& path) {
  const std::string kept = keepDir_ + "/" + std::to_string(++kept_);
  if (::link(path.c_str(), kept.c_str()) != 0) CannotModel("keep", path);
  return kept;
}

// Folders are known by device and inode, so a sync finds them whatever path they were opened by. A
// rename from a/x to b/y waits for both a and b; one within a single folder lists it once.
void CrashFiles::Record(Pending pending) {
  for (const std::string* name : {&pending.path, &pending.from}) {
    struct stat st;
    if (name->empty() || ::stat(DirOf(*name).c_str(), &st) != 0) continue;
    const Id folder{st.st_dev, st.st_ino};
    if (std::find(pending.folders.begin(), pending.folders.end(), folder) == pending.folders.end()) {
      pending.folders.push_back(folder);
    }
  }
  pending_.push_back(std::move(pending));
}

int CrashFiles::Open(const char* path, int flags, mode_t mode) {
  struct stat st;
  const bool existed = ::lstat(path, &st) == 0;
  const bool creating = (flags & O_CREAT) != 0 && !existed;
  if (creating) Step(CrashOp::Create, path);
  // A truncation is a change of the data like a write: what it cut away is
  // what the disk still holds until the next sync.
  std::string before;
  const bool truncating = (flags & O_TRUNC) != 0 && existed && S_ISREG(st.st_mode);
  if (truncating) {
    // The bytes are read now because the real open below cuts them away.
    const int in = ::open(path, O_RDONLY | O_CLOEXEC);
    if (in < 0) CannotModel("read", path);
    before = Contents(in);
    ::close(in);
  }
  const int fd = vp::FileSystem::Open(path, flags, mode);
  if (fd < 0) return fd;
  opened_.insert(fd);
  if (creating) Record(Pending(Change::Create, Absolute(path)));
  if (truncating) {
    // If the file is already followed, `before` goes unused: the older durable bytes stand, and
    // the truncation joins the writes made since.
    if (Unsynced* file = Follow(fd, &before)) file->writes.push_back({0, {}, true});
  }
  return fd;
}

int CrashFiles::Close(int fd) {
  // The number may be given out again for something not opened here. Unsynced data is still
  // followed after this, through the descriptor Follow opened.
  opened_.erase(fd);
  return vp::FileSystem::Close(fd);
}

ssize_t CrashFiles::Write(int fd, const void* data, std::size_t size) {
  Step(CrashOp::Write, trace_ ? PathOf(fd) : "");
  Unsynced* file = Follow(fd);
  const ssize_t n = vp::FileSystem::Write(fd, data, size);
  if (n > 0 && file) {
    // The offset after the write, less its length, is where it began: 10 after 4 bytes gives 6.
    // This holds for appending too, where the offset beforehand may not be the end of the file.
    const off_t end = ::lseek(fd, 0, SEEK_CUR);
    file->writes.push_back({end - n, std::string(static_cast<const char*>(data), static_cast<std::size_t>(n)), false});
  }
  return n;
}

int CrashFiles::Sync(int fd) {
  Step(CrashOp::Sync, trace_ ? PathOf(fd) : "");
  const int rc = vp::FileSystem::Sync(fd);
  struct stat st;
  // After a failed sync nothing counts as durable, so all that was followed stays so.
  if (rc != 0 || ::fstat(fd, &st) != 0) return rc;
  const Id id{st.st_dev, st.st_ino};
  if (S_ISDIR(st.st_mode)) {
    FolderSynced(id);
  } else if (const auto found = unsynced_.find(id); found != unsynced_.end()) {
    ::close(found->second.fd);
    // The next write then finds no entry, and Follow takes the synced contents as the new durable
    // ones.
    unsynced_.erase(found);
  }
  return rc;
}

int CrashFiles::Settle(int rc, Pending pending) {
  if (rc != 0) {
    // Nothing changed: what was kept aside to undo the change is not needed.
    const int err = errno;
    if (!pending.kept.empty()) ::unlink(pending.kept.c_str());
    errno = err;
    return rc;
  }
  Record(std::move(pending));
  return rc;
}

int CrashFiles::Rename(const char* from, const char* to) {
  Step(CrashOp::Rename, std::string(from) + " -> " + to);
  Pending pending(Change::Rename, Absolute(to), Absolute(from));
  struct stat old, moved;
  if (::lstat(to, &old) == 0) {
    if (::lstat(from, &moved) == 0 && moved.st_dev == old.st_dev && moved.st_ino == old.st_ino) {
      return vp::FileSystem::Rename(from, to);  // one file under both names: the rename does nothing
    }
    // A folder cannot be hard linked, but only an empty one can be replaced by a rename, so its
    // mode is enough to make it again.
    if (S_ISDIR(old.st_mode)) {
      pending.replacedFolder = true;
      pending.mode = old.st_mode & 07777;
    } else {
      pending.kept = KeepAside(to);
    }
  }
  return Settle(vp::FileSystem::Rename(from, to), std::move(pending));
}

int CrashFiles::Unlink(const char* path) {
  Step(CrashOp::Unlink, path);
  Pending pending(Change::Unlink, Absolute(path));
  struct stat st;
  if (::lstat(path, &st) == 0 && !S_ISDIR(st.st_mode)) pending.kept = KeepAside(path);
  return Settle(vp::FileSystem::Unlink(path), std::move(pending));
}

int CrashFiles::Mkdir(const char* path, mode_t mode) {
  Step(CrashOp::Mkdir, path);
  const int rc = vp::FileSystem::Mkdir(path, mode);
  if (rc == 0) Record(Pending(Change::Mkdir, Absolute(path)));
  return rc;
}

int CrashFiles::Rmdir(const char* path) {
  Step(CrashOp::Rmdir, path);
  Pending pending(Change::Rmdir, Absolute(path));
  struct stat st;
  // Read before the removal, as UndoNames needs the mode to make the folder again.
  if (::lstat(path, &st) == 0) pending.mode = st.st_mode & 07777;
  const int rc = vp::FileSystem::Rmdir(path);
  if (rc == 0) Record(std::move(pending));
  return rc;
}

// Turned into a full path and passed to Rmdir or Unlink, so that it is counted and can be undone
// like them: "b" under a descriptor of /t/a becomes /t/a/b.
int CrashFiles::UnlinkAt(int dirFd, const char* name, int flags) {
  std::string path = name;
  if (dirFd != AT_FDCWD && name[0] != '/') {
    const std::string folder = PathOf(dirFd);
    if (folder.empty()) CannotModel("name the folder of", name);
    path = folder + "/" + name;
  }
  return (flags & AT_REMOVEDIR) != 0 ? Rmdir(path.c_str()) : Unlink(path.c_str());
}

// The changes of names in `folder` before now are on disk, and so are those
// of every other folder they wait for, once those are synced too.
void CrashFiles::FolderSynced(const Id& folder) {
  // Keeps the order of what still waits, which UndoNames relies on.
  std::vector<Pending> still;
  for (Pending& pending : pending_) {
    pending.folders.erase(std::remove(pending.folders.begin(), pending.folders.end(), folder), pending.folders.end());
    if (!pending.folders.empty()) {
      still.push_back(std::move(pending));
    } else if (!pending.kept.empty()) {
      ::unlink(pending.kept.c_str());  // what it replaced is gone for good
    }
  }
  pending_ = std::move(still);
}

// The status is 128 + 9, the one InChild reports for a child ended by SIGKILL.
void CrashFiles::Crash() {
  vp::UseFileSystem(nullptr);
  PutBackData();
  UndoNames();
  ::_exit(137);
}

void CrashFiles::PutBackData() {
  std::vector<Unsynced*> files;
  for (auto& [id, file] : unsynced_) files.push_back(&file);
  // In the order they were first followed, not by inode, which may differ between runs: the same
  // seed then draws the same numbers for the same files.
  std::sort(files.begin(), files.end(), [](const Unsynced* a, const Unsynced* b) { return a->order < b->order; });
  for (Unsynced* followed : files) {
    Unsynced& file = *followed;
    // What of the writes since the last sync reached the disk: none, with
    // seed 0; else the writes in order up to a byte the seed chooses.
    std::size_t units = 0;
    // A truncation counts as one unit and each written byte as one. For a truncation and a write
    // of 5 bytes that makes 6; if 3 are reached, the file is cut and gets the first 2 bytes.
    for (const Written& w : file.writes) units += w.truncate ? 1 : w.bytes.size();
    std::size_t reached = seed_ == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, units)(random_);
    // Back to the durable bytes first, emptied so that no longer tail remains; the writes that
    // reached the disk are then replayed on top.
    if (::ftruncate(file.fd, 0) != 0) CannotModel("truncate", "a file");
    PutAt(file.fd, file.durable.data(), file.durable.size(), 0);
    for (const Written& w : file.writes) {
      if (reached == 0) break;
      if (w.truncate) {
        if (::ftruncate(file.fd, w.at) != 0) CannotModel("truncate", "a file");
        --reached;
        continue;
      }
      const std::size_t take = std::min(reached, w.bytes.size());
      PutAt(file.fd, w.bytes.data(), take, w.at);
      reached -= take;
    }
  }
}

// Latest first, so that each change is undone on the names as it left them.
void CrashFiles::UndoNames() {
  // Changes that stay on disk. An earlier change on the same path, or one above or below it, must
  // then stay too: if the creation of d/f is kept, so is the mkdir of d.
  std::vector<const Pending*> keptLater;
  for (auto it = pending_.rbegin(); it != pending_.rend(); ++it) {
    const Pending& p = *it;
    bool mustKeep = false;
    for (const Pending* later : keptLater) {
      for (const std::string* a : {&p.path, &p.from}) {
        for (const std::string* b : {&later->path, &later->from}) mustKeep = mustKeep || Related(*a, *b);
      }
    }
    // With seed 0 nothing is ever kept, so every pending change is undone; otherwise each one that
    // is free to go has an even chance.
    const bool undo = !mustKeep && (seed_ == 0 || std::bernoulli_distribution(0.5)(random_));
    if (!undo) {
      if (!p.kept.empty()) ::unlink(p.kept.c_str());
      keptLater.push_back(&p);
      continue;
    }
    std::error_code ec;
    switch (p.change) {
      case Change::Create:
        ::unlink(p.path.c_str());
        break;
      case Change::Rename:
        // The moved file must leave the name first, or putting back what it replaced would
        // overwrite it.
        if (::rename(p.path.c_str(), p.from.c_str()) != 0) CannotModel("revert the rename to", p.path);
        if (p.replacedFolder && ::mkdir(p.path.c_str(), p.mode) != 0) CannotModel("make again", p.path);
        if (!p.kept.empty() && ::rename(p.kept.c_str(), p.path.c_str()) != 0) CannotModel("put back", p.path);
        break;
      case Change::Unlink:
        if (!p.kept.empty() && ::rename(p.kept.c_str(), p.path.c_str()) != 0) CannotModel("restore", p.path);
        break;
      case Change::Mkdir:
        // Whatever is left inside goes too. No later change that was kept can be in there, or
        // mustKeep would have held the folder.
        std::filesystem::remove_all(p.path, ec);
        break;
      case Change::Rmdir:
        if (::mkdir(p.path.c_str(), p.mode) != 0) CannotModel("make again", p.path);
        break;
    }
  }
}

}  // namespace testutil
