#include "words/wordstream.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "common/textio.h"

namespace words {

WordStream::WordStream(const std::string& path) : path_(path) {
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) throw vp::IoErrorFromErrno("Cannot open", path);
  ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
}

WordStream::~WordStream() {
  if (fd_ >= 0) ::close(fd_);
}

std::size_t WordStream::Read(char* into, std::size_t size) {
  for (;;) {
    const ssize_t n = ::read(fd_, into, size);
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno != EINTR) throw vp::IoErrorFromErrno("Cannot read", path_);
  }
}

}  // namespace words
