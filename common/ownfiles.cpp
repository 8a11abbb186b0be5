#include "common/ownfiles.h"

#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "common/files.h"

namespace vp {
namespace {

constexpr const char* kMark = ".durad-";
constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";

std::string RandomLetters(std::size_t n) {
  unsigned char bytes[32];
  if (n > sizeof bytes) n = sizeof bytes;
  std::size_t got = 0;
  while (got < n) {
    const ssize_t r = ::getrandom(bytes + got, n - got, 0);
    if (r > 0) {
      got += static_cast<std::size_t>(r);
    } else if (errno != EINTR) {
      // No random source: the time and the address of a local still differ between runs.
      unsigned long seed = static_cast<unsigned long>(std::time(nullptr)) ^ reinterpret_cast<unsigned long>(&got);
      for (std::size_t i = got; i < n; ++i) bytes[i] = static_cast<unsigned char>((seed = seed * 6364136223846793005UL + 1) >> 33);
      break;
    }
  }
  std::string text;
  for (std::size_t i = 0; i < n; ++i) text += kLetters[bytes[i] % (sizeof kLetters - 1)];
  return text;
}

bool AllOf(const std::string& s, std::size_t from, std::size_t to, const char* set) {
  if (from >= to) return false;
  for (std::size_t i = from; i < to; ++i) {
    bool in = false;
    for (const char* c = set; *c; ++c) in = in || s[i] == *c;
    if (!in) return false;
  }
  return true;
}

uid_t FolderOwner(const std::string& path) {
  struct stat st;
  const std::string dir = DirPart(path).empty() ? "." : DirPart(path);
  return ::stat(dir.c_str(), &st) == 0 ? st.st_uid : ::geteuid();
}

}  // namespace

const std::string& RunMark() {
  // Made anew in a child of fork(), which is a run of its own.
  static pid_t owner = 0;
  static std::string mark;
  if (owner != ::getpid()) {
    owner = ::getpid();
    mark = std::to_string(owner) + "-" + RandomLetters(8);
  }
  return mark;
}

std::string NewTemporaryName(const std::string& path) {
  return DirPart(path) + "." + NamePart(path) + kMark + RunMark() + "." + RandomLetters(6);
}

long TemporaryOwner(const std::string& name) {
  // "." NAME ".durad-" PID "-" 8 letters "." 6 letters
  if (name.size() < 1 + 1 + 7 + 1 + 1 + 8 + 1 + 6 || name[0] != '.' || !IsBareName(name)) return 0;
  const std::size_t dot = name.size() - 7;
  if (name[dot] != '.' || !AllOf(name, dot + 1, name.size(), kLetters)) return 0;
  const std::size_t dash = dot - 9;
  if (name[dash] != '-' || !AllOf(name, dash + 1, dot, kLetters)) return 0;
  const std::size_t mark = name.rfind(kMark, dash);
  if (mark == std::string::npos || mark < 2) return 0;
  const std::size_t pid = mark + std::string(kMark).size();
  if (dash - pid > 9 || !AllOf(name, pid, dash, "0123456789")) return 0;
  return std::stol(name.substr(pid, dash - pid));
}

bool IsBareName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

bool TrustedOwner(uid_t owner, uid_t folderOwner) {
  const uid_t me = ::geteuid();
  return owner == me || owner == 0 || (me == 0 && owner == folderOwner);
}

std::string OwnFileProblem(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return "does not exist";
  if (S_ISLNK(st.st_mode)) return "is a link";
  if (!S_ISREG(st.st_mode)) return "is not a plain file";
  if (st.st_nlink != 1) return "has other names";
  if (!TrustedOwner(st.st_uid, FolderOwner(path))) return "belongs to another user";
  return {};
}

std::string OwnFolderProblem(const std::string& path) {
  struct stat st;
  std::string p = path;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  if (::lstat(p.c_str(), &st) != 0) return "does not exist";
  if (S_ISLNK(st.st_mode)) return "is a link";
  if (!S_ISDIR(st.st_mode)) return "is not a folder";
  if (!TrustedOwner(st.st_uid, FolderOwner(p))) return "belongs to another user";
  return {};
}

}  // namespace vp
