/*
 * Passes each file operation straight to its system or library call, and keeps one global pointer
 * to the object that performs them. Files() hands that object out, so a subclass set through
 * UseFileSystem receives the later calls made through Files().
 */
#include "common/filesystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace vp {
namespace {

FileSystem systemFiles;
FileSystem* inUse = &systemFiles;

}  // namespace

int FileSystem::Open(const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); }
ssize_t FileSystem::Read(int fd, void* data, std::size_t size) { return ::read(fd, data, size); }
int FileSystem::Allocate(int fd, off_t offset, off_t length) { return ::posix_fallocate(fd, offset, length); }
ssize_t FileSystem::Write(int fd, const void* data, std::size_t size) { return ::write(fd, data, size); }
int FileSystem::Sync(int fd) { return ::fsync(fd); }
int FileSystem::Rename(const char* from, const char* to) { return std::rename(from, to); }
int FileSystem::Close(int fd) { return ::close(fd); }
int FileSystem::Unlink(const char* path) { return ::unlink(path); }
int FileSystem::Mkdir(const char* path, mode_t mode) { return ::mkdir(path, mode); }
int FileSystem::Rmdir(const char* path) { return ::rmdir(path); }
int FileSystem::UnlinkAt(int dirFd, const char* name, int flags) { return ::unlinkat(dirFd, name, flags); }

FileSystem& Files() { return *inUse; }

// The object is only pointed to, not owned: it must live until another call here replaces it.
void UseFileSystem(FileSystem* files) { inUse = files ? files : &systemFiles; }

}  // namespace vp
