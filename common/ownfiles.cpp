/*
 * Makes names for temporaries that tell which run made them, reads those names back, and judges by
 * type, link count and owner whether a file or folder may be acted on. RunMark joins the process
 * id, Place and random letters; NewTemporaryName builds on it, and TemporaryOwner and GoneRunOf
 * take such text apart, so the layouts must change together. The checks on files share ProblemOf,
 * whether the status comes from a path or from an open descriptor. They return a phrase for the
 * user, empty when nothing is wrong.
 */
#include "common/ownfiles.h"

#include <signal.h>
#include <sys/random.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <ctime>

#include "common/files.h"
#include "common/filesystem.h"

namespace vp {
namespace {

constexpr const char* kMark = ".durad-";
constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";

// Gives at most 32 letters, however many are asked for. Each byte is reduced modulo 36, so 255
// gives index 3, the letter 'd'.
std::string RandomLetters(std::size_t n) {
  unsigned char bytes[32];
  if (n > sizeof bytes) n = sizeof bytes;
  std::size_t got = 0;
  // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop goes
  // on from what it has.
  while (got < n) {
    const ssize_t r = ::getrandom(bytes + got, n - got, 0);
    if (r > 0) {
      got += static_cast<std::size_t>(r);
    } else if (errno != EINTR) {
      // No random source: the time and the address of a local still differ between runs.
      unsigned long seed = static_cast<unsigned long>(std::time(nullptr)) ^ reinterpret_cast<unsigned long>(&got);
      // Fills only the bytes still lacking, from the upper bits of the product, since the low bits
      // of such a generator repeat after short cycles.
      for (std::size_t i = got; i < n; ++i) bytes[i] = static_cast<unsigned char>((seed = seed * 6364136223846793005UL + 1) >> 33);
      break;
    }
  }
  std::string text;
  for (std::size_t i = 0; i < n; ++i) text += kLetters[bytes[i] % (sizeof kLetters - 1)];
  return text;
}

// An empty range counts as a failure, so a mark without digits is refused before std::stol could
// throw on it.
bool AllOf(const std::string& s, std::size_t from, std::size_t to, const char* set) {
  if (from >= to) return false;
  for (std::size_t i = from; i < to; ++i) {
    bool in = false;
    for (const char* c = set; *c; ++c) in = in || s[i] == *c;
    if (!in) return false;
  }
  return true;
}

// When the folder cannot be examined the answer is this process's own user, whom TrustedOwner
// accepts anyway, so a failure widens no trust.
uid_t FolderOwner(const std::string& path) {
  struct stat st;
  const std::string dir = DirPart(path).empty() ? "." : DirPart(path);
  return ::stat(dir.c_str(), &st) == 0 ? st.st_uid : ::geteuid();
}


// Four letters for the machine and the process-id space this process runs
// in: a process id says whether a run is gone only where it was given out.
std::string PlaceLetters() {
  std::string place;
  char host[256] = {};
  if (::gethostname(host, sizeof host - 1) == 0) place += host;
  char boot[64] = {};
  if (const int fd = ::open("/proc/sys/kernel/random/boot_id", O_RDONLY | O_CLOEXEC); fd >= 0) {
    if (::read(fd, boot, sizeof boot - 1) < 0) boot[0] = 0;
    ::close(fd);
  }
  place += boot;
  struct stat ns;
  if (::stat("/proc/self/ns/pid", &ns) == 0) place += std::to_string(ns.st_ino);
  // The hash must come out the same in every run at this place, because GoneRunOf compares these
  // letters with those of earlier runs.
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : place) h = (h ^ c) * 1099511628211ull;
  std::string letters;
  for (int i = 0; i < 4; ++i, h /= sizeof kLetters - 1) letters += kLetters[h % (sizeof kLetters - 1)];
  return letters;
}

const std::string& Place() {
  static const std::string place = PlaceLetters();
  return place;
}

}  // namespace

const std::string& RunMark() {
  // Made anew in a child of fork(), which is a run of its own.
  static pid_t owner = 0;
  static std::string mark;
  if (owner != ::getpid()) {
    owner = ::getpid();
    mark = std::to_string(owner) + "-" + Place() + RandomLetters(4);
  }
  return mark;
}

long GoneRunOf(const std::string& mark) {
  // PID "-" 8 letters, the first four of this place
  const std::size_t dash = mark.find('-');
  // At most nine digits keep the number within pid_t. For "4711-k3v9q2mz" the dash is at 4 and the
  // size is 13, just the 4 + 9 needed.
  if (dash == std::string::npos || dash == 0 || dash > 9 || mark.size() < dash + 9) return 0;
  if (!AllOf(mark, 0, dash, "0123456789") || mark.compare(dash + 1, 4, Place()) != 0) return 0;
  const long pid = std::stol(mark.substr(0, dash));
  // Only ESRCH proves the process gone; a refusal such as EPERM means it exists under another
  // user.
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH ? pid : 0;
}

std::string NewTemporaryName(const std::string& path) {
  return DirPart(path) + "." + NamePart(path) + kMark + RunMark() + "." + RandomLetters(6);
}

// Parsed from the end, since NAME may itself hold dots, dashes or the mark. In
// ".a.durad-4711-k3v9q2mz.abcdef", 29 long, dot is 22, dash 13, mark 2 and pid 9, giving 4711.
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
  // If the mark's own '-' is the one at dash, pid is dash + 1 and the unsigned difference wraps to
  // a huge value, which this test refuses too.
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

namespace {

std::string ProblemOf(const struct stat& st, const std::string& path) {
  if (S_ISLNK(st.st_mode)) return "is a link";
  if (!S_ISREG(st.st_mode)) return "is not a plain file";
  if (st.st_nlink != 1) return "has other names";
  if (!TrustedOwner(st.st_uid, FolderOwner(path))) return "belongs to another user";
  return {};
}

}  // namespace

std::string OwnFileProblem(const std::string& path) {
  struct stat st;
  if (::lstat(path.c_str(), &st) != 0) return "does not exist";
  return ProblemOf(st, path);
}

std::string ReadOwnFile(const std::string& path, std::string& bytes) {
  bytes.clear();
  // Checked on the very file read: no name another user swaps between a
  // look and the read, and never a link or a pipe.
  const int fd = Files().Open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  // With O_NOFOLLOW, opening a name that is itself a link fails with ELOOP.
  if (fd < 0) return errno == ENOENT ? "does not exist" : errno == ELOOP ? "is a link" : "cannot be read";
  struct stat st;
  std::string problem = ::fstat(fd, &st) == 0 ? ProblemOf(st, path) : "cannot be read";
  char buf[1 << 14];
  for (ssize_t n; problem.empty() && (n = Files().Read(fd, buf, sizeof buf)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) problem = "cannot be read";
    if (n > 0) bytes.append(buf, static_cast<std::size_t>(n));
  }
  Files().Close(fd);
  // A read that fails midway leaves no partial content with the caller.
  if (!problem.empty()) bytes.clear();
  return problem;
}

std::string OwnFolderProblem(const std::string& path) {
  struct stat st;
  // Trailing slashes go first, because lstat on "x/" would follow a link x and hide it; "/" itself
  // stays.
  std::string p = path;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  if (::lstat(p.c_str(), &st) != 0) return "does not exist";
  if (S_ISLNK(st.st_mode)) return "is a link";
  if (!S_ISDIR(st.st_mode)) return "is not a folder";
  if (!TrustedOwner(st.st_uid, FolderOwner(p))) return "belongs to another user";
  return {};
}

}  // namespace vp
