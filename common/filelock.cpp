#include "common/filelock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "common/files.h"
#include "common/filesystem.h"
#include "common/textio.h"

namespace vp {
namespace {

// The lock file, opened for reading only: flock needs no more, and a lock file
// another user made in a shared folder can then be used by all. Never through
// a link, and only a plain file: a link or a pipe planted in its place must
// neither make a file elsewhere nor hang the run.
int OpenLockFile(const std::string& path) {
  int fd = Files().Open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0 && errno == ENOENT) {
    fd = Files().Open(path.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) fd = Files().Open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    struct stat folder;
    const std::string dir = DirPart(path).empty() ? "." : DirPart(path);
    // The folder's group, as the other users of a shared folder have it; failing is no error.
    if (fd >= 0 && ::stat(dir.c_str(), &folder) == 0 && ::fchown(fd, static_cast<uid_t>(-1), folder.st_gid) != 0) {
    }
  }
  if (fd < 0) return fd;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    Files().Close(fd);
    errno = EINVAL;  // "Invalid argument": not a lock file
    return -1;
  }
  return fd;
}

}  // namespace

void FileLock::Acquire(std::vector<std::string> paths, const std::function<void()>& waiting) {
  Release();
  // One order for all: by where the files lie, however their paths are written.
  for (std::string& p : paths) p = ResolvedPath(p);
  std::sort(paths.begin(), paths.end());
  paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
  bool told = false;
  for (const std::string& path : paths) {
    // The lock file is private: an error names the folder it guards.
    const std::string folder = DirPart(path).empty() ? "." : DirPart(path);
    const int fd = OpenLockFile(path);
    if (fd < 0) {
      const IoError error = IoErrorFromErrno("Cannot lock the folder", folder);
      Release();
      throw error;
    }
    fds_.push_back(fd);
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) continue;
    if (errno != EWOULDBLOCK) {
      const IoError error = IoErrorFromErrno("Cannot lock the folder", folder);
      Release();
      throw error;
    }
    if (waiting && !told) waiting();
    told = true;
    while (::flock(fd, LOCK_EX) != 0) {
      if (errno != EINTR) {
        const IoError error = IoErrorFromErrno("Cannot lock the folder", folder);
        Release();
        throw error;
      }
    }
  }
}

void FileLock::Release() {
  for (int fd : fds_) Files().Close(fd);
  fds_.clear();
}

}  // namespace vp
