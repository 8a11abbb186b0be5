/*
 * Passes bytes to a descriptor through Files() and gives each open descriptor one owner, with -1
 * for none.
 */
#include "common/writablefile.h"

#include <cerrno>

#include "common/filesystem.h"

namespace vp {

bool WriteAll(int fd, const void* data, std::size_t size) {
  const char* at = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t n = Files().Write(fd, at, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {  // no progress and no error: a full device that says nothing
      errno = ENOSPC;
      return false;
    }
    // After a short write only the rest is offered again: 4 of 10 bytes taken leaves 6.
    at += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

WritableFile::~WritableFile() {
  if (fd_ >= 0) Files().Close(fd_);
}

WritableFile& WritableFile::operator=(WritableFile&& other) noexcept {
  if (this != &other) {
    // The descriptor held so far would leak if it were overwritten unclosed.
    if (fd_ >= 0) Files().Close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

bool WritableFile::Append(const void* data, std::size_t size) { return WriteAll(fd_, data, size); }

bool WritableFile::Sync() { return Files().Sync(fd_) == 0; }

bool WritableFile::Close() {
  const int fd = fd_;
  // Cleared before closing, so that even after a failure neither the destructor nor a second
  // Close, which returns true, closes that number again.
  fd_ = -1;
  return fd < 0 || Files().Close(fd) == 0;
}

}  // namespace vp
