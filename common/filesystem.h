// The file operations whose failure the programs must survive, behind one
// interface, so that a test can make any of them fail (as LevelDB's Env or
// ninja's DiskInterface): opening and reading texts and lists, the lists'
// lock and the scratch files; writing, syncing, renaming, removing and
// closing the files that replace results, marked texts and lists; making and
// removing the backups' folders; and growing the node file. Each returns what
// the system call returns and sets errno as it does. Nothing else in the
// programs calls these system calls itself.
#pragma once

#include <sys/types.h>
#include <stdlib.h>

#include <cstddef>

namespace vp {

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual int Open(const char* path, int flags, mode_t mode = 0);
  virtual ssize_t Read(int fd, void* data, std::size_t size);
  virtual ssize_t Write(int fd, const void* data, std::size_t size);
  // posix_fallocate: returns 0 or the error number, and leaves errno alone.
  virtual int Allocate(int fd, off_t offset, off_t length);
  virtual int Sync(int fd);
  virtual int Rename(const char* from, const char* to);
  virtual int Close(int fd);
  virtual int Unlink(const char* path);
  virtual int Mkdir(const char* path, mode_t mode);
  virtual int Rmdir(const char* path);
  // unlinkat: an entry of an open folder, AT_REMOVEDIR for a folder.
  virtual int UnlinkAt(int dirFd, const char* name, int flags);
};

// The file system in use: the system's, unless a test has set another.
FileSystem& Files();
// Makes `files` the one in use (nullptr: the system's again). Not thread-safe:
// a test sets it before the work it watches.
void UseFileSystem(FileSystem* files);

}  // namespace vp
