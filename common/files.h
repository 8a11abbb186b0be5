// File-system helpers: existence, the start directory's name look-up, atomic replacement.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace vp {

bool Exists(const std::string& path);   // any kind of entry
bool IsFile(const std::string& path);   // a regular file (or a link to one)
// The bytes of a file as they are, through the file system in use. Throws IoError.
std::string ReadFileBytes(const std::string& path);

// The current directory, ending with '/'.
std::string CurrentDirWithSlash();
// `dir` with a trailing '/' added when missing ("" stays "").
std::string WithTrailingSlash(std::string dir);

// Looks `name` up in `dir` (which ends with '/'): the exact name when it exists,
// else the first entry in byte order whose name equals `name` ignoring ASCII case.
// Returns the full path found, or "" when there is none.
std::string FindInDir(const std::string& dir, const std::string& name);

// The first entry (byte order) of `dir` whose name starts with `prefix` ignoring
// ASCII case; returns the entry's name only, or "".
std::string FirstEntryWithPrefix(const std::string& dir, const std::string& prefix);

// Replaces `target` by `temp` in one step (rename), and puts the folder's new
// entry on disk. Throws IoError.
void ReplaceFile(const std::string& temp, const std::string& target);
// Puts the entries of the folder that holds `path` on disk. Throws IoError.
void SyncFolderOf(const std::string& path);

bool RemoveFile(const std::string& path);
// Makes the folder `path` and any folder above it that is missing, through
// the file system in use. Throws IoError.
void MakeFolders(const std::string& path);

// The same file (same device and inode), both existing.
bool SameFile(const std::string& a, const std::string& b);
// Where a file lies, however its path is written: the resolved path, and the
// device and inode when it exists. Two paths name one file when they share
// either; a set of them answers that for many paths at one look each.
struct FilePlace {
  std::string path;
  std::uint64_t device = 0, inode = 0;
  bool exists = false;
};
FilePlace PlaceOf(const std::string& path);

class FilePlaces {
 public:
  // Adds `path`, owned by `owner`.
  void Add(const std::string& path, const std::string& owner);
  // The owner of a path that names the same file as `path`, or nullptr.
  const std::string* OwnerOf(const std::string& path) const;

 private:
  std::map<std::string, std::string> byPath_;
  std::map<std::pair<std::uint64_t, std::uint64_t>, std::string> byInode_;
};

// `path` with its folder made absolute and free of links (the name itself kept).
std::string ResolvedPath(const std::string& path);
// The same file, or, where either does not exist yet, the same place once its
// folder's path is resolved ("./x" and "x", "dir/../x").
bool SamePath(const std::string& a, const std::string& b);
bool IsDirectory(const std::string& path);
// Why files cannot be made in folder `dir`: "does not exist", "is not a
// folder", "is not writable"; "" when they can.
std::string FolderProblem(const std::string& dir);

// The directory part of a path, up to and including the last '/' ("" if none).
std::string DirPart(const std::string& path);
std::string NamePart(const std::string& path);
// Replaces the extension of the file-name part (from its last '.') or appends one.
std::string ChangeExtension(const std::string& path, const std::string& ext);
// Replaces every '.' of the file-name part by `with`.
std::string ReplaceDotsInName(const std::string& path, const std::string& with);

}  // namespace vp
