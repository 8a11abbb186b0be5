#include "common/scratch.h"

#include <fcntl.h>

#include <cerrno>
#include <stdlib.h>
#include <unistd.h>

#include <vector>

#include "common/files.h"
#include "common/filesystem.h"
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
  std::string templ = folder + ".vp-scratch.XXXXXX";
  std::vector<char> name(templ.begin(), templ.end());
  name.push_back('\0');
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) throw IoErrorFromErrno("Cannot create", purpose);
  ::unlink(name.data());
  return fd;
}

}  // namespace vp
