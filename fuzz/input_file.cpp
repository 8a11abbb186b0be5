/*
 * Holds the input in an anonymous memory file, whose path under /proc/self/fd is good only until
 * the destructor closes the descriptor.
 */
#include <sys/mman.h>
#include <unistd.h>

#include "fuzz/fuzz_target.h"

namespace vpfuzz {

InputFile::InputFile(const std::uint8_t* data, std::size_t size) {
  fd_ = ::memfd_create("fuzz-input", MFD_CLOEXEC);
  if (fd_ < 0) Fail("memfd_create");
  // One write may take fewer bytes than asked.
  for (std::size_t done = 0; done < size;) {
    const ssize_t n = ::write(fd_, data + done, size - done);
    if (n <= 0) Fail("write");
    done += static_cast<std::size_t>(n);
  }
  path_ = "/proc/self/fd/" + std::to_string(fd_);
}

InputFile::~InputFile() { ::close(fd_); }

}  // namespace vpfuzz
