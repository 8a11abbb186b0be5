// The file operations whose failure the programs must survive, behind one
// interface, so that a test can make any of them fail (as LevelDB's Env or
// ninja's DiskInterface): writing, syncing, renaming and closing the files
// that replace results, marked texts and lists. Each returns what the system
// call returns and sets errno as it does.
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace vp {

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual ssize_t Write(int fd, const void* data, std::size_t size);
  virtual int Sync(int fd);
  virtual int Rename(const char* from, const char* to);
  virtual int Close(int fd);
};

// The file system in use: the system's, unless a test has set another.
FileSystem& Files();
// Makes `files` the one in use (nullptr: the system's again). Not thread-safe:
// a test sets it before the work it watches.
void UseFileSystem(FileSystem* files);

}  // namespace vp
