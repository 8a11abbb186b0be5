#include "common/filelock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "common/textio.h"

namespace vp {

void FileLock::Acquire(const std::string& path, const std::function<void()>& waiting) {
  Release();
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) throw IoErrorFromErrno("Cannot create", path);
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK) {
      ::close(fd);
      throw IoErrorFromErrno("Cannot lock", path);
    }
    if (waiting) waiting();
    while (::flock(fd, LOCK_EX) != 0) {
      if (errno != EINTR) {
        ::close(fd);
        throw IoErrorFromErrno("Cannot lock", path);
      }
    }
  }
  fd_ = fd;
}

void FileLock::Release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace vp
