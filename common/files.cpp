/*
 * Answers questions about paths and makes changes on disk. Opening, reading, syncing, renaming,
 * removing and making folders go through Files(), so a substituted file system sees them, while
 * stat, realpath, opendir, access and getcwd ask the operating system directly. Paths are split
 * after their last '/'. Whether two paths mean one file is settled by device and inode where both
 * exist, and otherwise by the path with its folder resolved. What must succeed (reading, syncing,
 * replacing, making folders) throws IoError; the other functions answer with their return value.
 */
#include "common/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <vector>

#include "common/filesystem.h"
#include "common/textio.h"

namespace vp {

// Reads until a read returns 0 instead of asking for the size first, so a file that grows
// meanwhile is still read to its end.
std::string ReadFileBytes(const std::string& path) {
  const int fd = Files().Open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw IoErrorFromErrno("Cannot read", path);
  std::string bytes;
  char buf[1 << 16];
  for (;;) {
    const ssize_t n = Files().Read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      // The error is built before Close, which may overwrite the errno it is made from.
      const IoError error = IoErrorFromErrno("Cannot read", path);
      Files().Close(fd);
      throw error;
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<std::size_t>(n));
  }
  Files().Close(fd);  // read whole: what the close says changes nothing of it
  return bytes;
}
namespace {

// Folds only A-Z, by adding 32; bytes of multi-byte UTF-8 characters must match exactly, so an
// accented capital differs from its small letter.
bool EqualIgnoringAsciiCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

// A folder that cannot be opened gives an empty list, just as an empty one does. The sort makes
// the callers' first match independent of the order readdir happens to give.
std::vector<std::string> SortedEntries(const std::string& dir) {
  std::vector<std::string> names;
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return names;
  while (const dirent* e = ::readdir(d)) {
    const std::string name = e->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(d);
  std::sort(names.begin(), names.end());  // std::string compares bytes as unsigned
  return names;
}

}  // namespace

bool Exists(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0;
}

bool IsFile(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string CurrentDirWithSlash() {
  std::vector<char> buf(PATH_MAX);
  if (!::getcwd(buf.data(), buf.size())) return "./";
  return WithTrailingSlash(buf.data());
}

std::string WithTrailingSlash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir.push_back('/');
  return dir;
}

// With "NOTES.txt" and "Notes.txt" in the folder, "notes.txt" finds "NOTES.txt", as 'O' sorts
// before 'o'; "Notes.txt" finds itself without a scan.
std::string FindInDir(const std::string& dir, const std::string& name) {
  if (Exists(dir + name)) return dir + name;
  for (const std::string& entry : SortedEntries(dir)) {
    if (EqualIgnoringAsciiCase(entry, name)) return dir + entry;
  }
  return {};
}

std::string FirstEntryWithPrefix(const std::string& dir, const std::string& prefix) {
  for (const std::string& entry : SortedEntries(dir)) {
    if (entry.size() >= prefix.size() && EqualIgnoringAsciiCase(entry.substr(0, prefix.size()), prefix)) {
      return entry;
    }
  }
  return {};
}

void SyncFolderOf(const std::string& path) {
  const std::string dir = DirPart(path).empty() ? "." : DirPart(path);
  const int fd = Files().Open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) throw IoErrorFromErrno("Cannot open", dir);
  const int rc = Files().Sync(fd);
  // Kept across Close, since the EINVAL test below and the error text both need the errno of the
  // sync.
  const int err = errno;
  Files().Close(fd);  // a folder read for its sync: nothing of it is written by closing
  errno = err;
  if (rc != 0 && errno != EINVAL) throw IoErrorFromErrno("Cannot write", dir);  // EINVAL: a file system without it
}

// Both paths must lie on one file system, as rename does not cross them. If the sync throws, the
// rename is already done and `target` has the new content.
void ReplaceFile(const std::string& temp, const std::string& target) {
  if (Files().Rename(temp.c_str(), target.c_str()) != 0) throw IoErrorFromErrno("Cannot rename " + temp + " to", target);
  // The new name is on disk, not only the new content.
  SyncFolderOf(target);
}

bool RemoveFile(const std::string& path) { return Files().Unlink(path.c_str()) == 0; }

void MakeFolders(const std::string& path) {
  // Starts at 1 to pass over a root slash: "/a/b" tries "/a", then, when no slash is left, the
  // whole path.
  for (std::size_t at = path.find('/', 1);; at = path.find('/', at + 1)) {
    const std::string part = path.substr(0, at);
    // EEXIST is let through because another process may make the folder between the look and the
    // Mkdir.
    if (!part.empty() && !IsDirectory(part) && Files().Mkdir(part.c_str(), 0777) != 0 && errno != EEXIST) {
      throw IoErrorFromErrno("Cannot create the folder", part);
    }
    if (at == std::string::npos) break;
  }
  // Catches a plain file at the path itself, whose EEXIST was let through above, and an empty
  // path.
  if (!IsDirectory(path)) throw IoError("Cannot create the folder " + path + ": it is not a folder");
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  // Inode numbers are unique only within one device, so both must agree.
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

std::string FolderProblem(const std::string& dir) {
  struct stat st;
  if (::stat(dir.c_str(), &st) != 0) return "does not exist";
  if (!S_ISDIR(st.st_mode)) return "is not a folder";
  if (::access(dir.c_str(), W_OK | X_OK) != 0) return "is not writable";
  return {};
}

bool IsDirectory(const std::string& path) {
  struct stat st;
  return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Only the folder is resolved, so the file need not exist and a link keeps its own name. A folder
// that cannot be resolved leaves the path as written.
std::string ResolvedPath(const std::string& path) {
  const std::string dir = DirPart(path);
  char resolved[PATH_MAX];
  if (!::realpath(dir.empty() ? "." : dir.c_str(), resolved)) return path;
  return WithTrailingSlash(resolved) + NamePart(path);
}

FilePlace PlaceOf(const std::string& path) {
  FilePlace place;
  place.path = ResolvedPath(path);
  struct stat st;
  if (::stat(path.c_str(), &st) == 0) {
    place.exists = true;
    place.device = static_cast<std::uint64_t>(st.st_dev);
    place.inode = static_cast<std::uint64_t>(st.st_ino);
  }
  return place;
}

// emplace keeps an entry already there, so the first owner of a file stays its owner.
void FilePlaces::Add(const std::string& path, const std::string& owner) {
  const FilePlace place = PlaceOf(path);
  byPath_.emplace(place.path, owner);
  if (place.exists) byInode_.emplace(std::make_pair(place.device, place.inode), owner);
}

// The inode is tried first, which finds a file under another hard link or through a symbolic one.
// The path then still finds a file that did not exist when it was added. The pointer is into the
// map and lives as long as this object.
const std::string* FilePlaces::OwnerOf(const std::string& path) const {
  const FilePlace place = PlaceOf(path);
  if (place.exists) {
    const auto found = byInode_.find({place.device, place.inode});
    if (found != byInode_.end()) return &found->second;
  }
  const auto found = byPath_.find(place.path);
  return found == byPath_.end() ? nullptr : &found->second;
}

bool SamePath(const std::string& a, const std::string& b) {
  if (a == b || SameFile(a, b)) return true;
  // Two existing files that SameFile told apart are different; only a missing one leaves the
  // question to the paths.
  if (Exists(a) && Exists(b)) return false;
  return ResolvedPath(a) == ResolvedPath(b);
}

std::string DirPart(const std::string& path) {
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NamePart(const std::string& path) { return path.substr(DirPart(path).size()); }

// The dot is sought in the name alone: "run.1/out" with ".csv" becomes "run.1/out.csv". A leading
// dot counts too, so ".profile" with ".txt" becomes ".txt".
std::string ChangeExtension(const std::string& path, const std::string& ext) {
  const std::string dir = DirPart(path);
  std::string name = path.substr(dir.size());
  const auto dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  return dir + name + ext;
}

std::string ReplaceDotsInName(const std::string& path, const std::string& with) {
  const std::string dir = DirPart(path);
  std::string out = dir;
  for (char c : path.substr(dir.size())) {
    if (c == '.') {
      out += with;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace vp
