#include "common/scratch.h"

#include <fcntl.h>

#include <cerrno>
#include <stdlib.h>
#include <unistd.h>

#include "common/files.h"
#include "common/filesystem.h"
#include "common/ownfiles.h"
#include "common/textio.h"

namespace vp {

std::string ScratchFolder() {
  if (::access(".", W_OK | X_OK) == 0) return {};
  const char* tmp = std::getenv("TMPDIR");
  return WithTrailingSlash(tmp && *tmp ? tmp : "/tmp");
}

int CreateScratchFile(const std::string& purpose) {
  // A file with no name at all, where the file system has them; else a
  // private name, unlinked at once.
  const std::string folder = ScratchFolder();
  const int unnamed = Files().Open(folder.empty() ? "." : folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (unnamed >= 0) return unnamed;
  if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) throw IoErrorFromErrno("Cannot create", purpose);
  // The name carries the run's mark, so that a file left by a process that
  // died before the unlink is known for a leftover of this program.
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string name = NewTemporaryName(folder + "vp-scratch");
    const int fd = Files().Open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) break;
    // Should the unlink fail, the file still works; its marked name lets the
    // next run that cleans the folder remove it.
    Files().Unlink(name.c_str());
    return fd;
  }
  throw IoErrorFromErrno("Cannot create", purpose);
}

}  // namespace vp
