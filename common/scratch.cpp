#include "common/scratch.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <vector>

#include "common/files.h"
#include "common/textio.h"

namespace vp {

std::string ScratchFolder() {
  if (::access(".", W_OK | X_OK) == 0) return {};
  const char* tmp = std::getenv("TMPDIR");
  return WithTrailingSlash(tmp && *tmp ? tmp : "/tmp");
}

int CreateScratchFile(const std::string& purpose) {
  std::string templ = ScratchFolder() + ".vp-scratch.XXXXXX";
  std::vector<char> name(templ.begin(), templ.end());
  name.push_back('\0');
  const int fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) throw IoErrorFromErrno("Cannot create", purpose);
  ::unlink(name.data());
  return fd;
}

}  // namespace vp
